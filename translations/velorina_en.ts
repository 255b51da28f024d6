<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name>CommandLine</name>
    <message>
        <source>nadbytečný argument: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>%1: chybí hodnota</source>
        <translation>%1: value missing</translation>
    </message>
    <message>
        <source>--jazyk: neznámý jazyk: %1 (cs nebo en)</source>
        <translation>--jazyk: unknown language: %1 (cs or en)</translation>
    </message>
    <message>
        <source>--port: neplatné číslo portu: %1</source>
        <translation>--port: not a valid port number: %1</translation>
    </message>
    <message>
        <source>neznámá volba: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>Použití: velorina [volby] [soubor nastavení]
Časomíra a výsledková tabule pro týmové sporty.

  soubor nastavení   soubor INI: holé jméno je soubor vedle programu, jméno
                     s &quot;/&quot;, &quot;\&quot; nebo &quot;:&quot; je cesta; bez něj velorina.ini vedle
                     programu, nebo ~/.config/Velorina/velorina.ini
  --tabule N|jméno   otevře tabuli na monitoru N (od 1) nebo na monitoru toho jména
  --port N           přenos na portu N (1 až 65535)
  --lan              přenos pro místní síť (0.0.0.0), ne jen pro tento počítač
  --bez-prenosu      bez přenosu
  --jazyk cs|en      jazyk programu: česky (cs) nebo anglicky (en); bez volby
                     [Velorina] Jazyk= v souboru nastavení, jinak jazyk systému
  --protokol SLOŽKA  zapíše protokol posledního zápasu hraného s tímto souborem
                     nastavení (CSV a PDF) do složky a skončí, bez okna
  --                 konec voleb: co následuje, je soubor nastavení
  -h, --help         vypíše tuto nápovědu
  --version          vypíše verzi programu

Se stejným souborem nastavení běží jen jedna kopie: další spuštění přenese
okno běžící kopie do popředí a skončí s kódem 3. Bez displeje program skončí
s kódem 1. S --protokol skončí s kódem 0, když protokol zapsal, a s kódem 1,
když se žádný zápas nehrál nebo do složky nelze zapisovat.
</source>
        <translation>Usage: velorina [options] [settings file]
Game clock and scoreboard for team sports.

  settings file      an INI file: a bare name is a file beside the program, a name
                     with &quot;/&quot;, &quot;\&quot; or &quot;:&quot; is a path; without one, velorina.ini beside
                     the program, or ~/.config/Velorina/velorina.ini
  --tabule N|name    opens the board on monitor N (from 1) or on the monitor so named
  --port N           serves the feed on port N (1 to 65535)
  --lan              serves the feed to the local network (0.0.0.0), not just this computer
  --bez-prenosu      no feed
  --jazyk cs|en      the program&apos;s language: Czech (cs) or English (en); without it
                     [Velorina] Jazyk= in the settings file, else the system&apos;s language
  --protokol FOLDER  writes the match record of the last match played with this settings
                     file (CSV and PDF) into the folder and exits, without a window
  --                 end of options: what follows is the settings file
  -h, --help         prints this help
  --version          prints the program&apos;s version

Only one copy runs with the same settings file: starting another brings the running
copy&apos;s window to the front and exits with status 3. Without a display the program exits
with status 1. With --protokol it exits with status 0 when it wrote the record, and with
status 1 when no match was played or the folder cannot be written.
</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>chybí překlady %1; texty zůstanou v jiném jazyce</source>
        <translation>translations missing: %1; some texts will stay in another language</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No space left on device</translation>
    </message>
</context>
<context>
    <name>Team</name>
    <message>
        <source>DOMÁCÍ</source>
        <translation>HOME</translation>
    </message>
    <message>
        <source>HOSTÉ</source>
        <translation>GUESTS</translation>
    </message>
</context>
</TS>
