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
    <name>Main</name>
    <message>
        <source>nelze ohlídat, že se souborem nastavení běží jen tato kopie: %1</source>
        <translation>cannot make sure that only this copy runs with the settings file: %1</translation>
    </message>
    <message>
        <source>další spuštění nebude moci přenést toto okno do popředí: %1</source>
        <translation>starting the program again will not be able to bring this window to the front: %1</translation>
    </message>
    <message>
        <source> - upozornění</source>
        <translation> - notices</translation>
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
<context>
    <name>feed</name>
    <message>
        <source>Dálkové ovládání: %1, PIN %2</source>
        <extracomment>The menu&apos;s line: the remote&apos;s address and its PIN</extracomment>
        <translation>Remote control: %1, PIN %2</translation>
    </message>
    <message>
        <source>Přenos nedostupný: port %1 obsazen</source>
        <translation>Live feed unavailable: port %1 is in use</translation>
    </message>
    <message>
        <source>Přenos nedostupný: %1</source>
        <extracomment>The live feed could not start: %1 says why</extracomment>
        <translation>Live feed unavailable: %1</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>skóre</source>
        <translation>score</translation>
    </message>
    <message>
        <source>počet trestů</source>
        <translation>penalty count</translation>
    </message>
    <message>
        <source>trest</source>
        <translation>penalty</translation>
    </message>
    <message>
        <source>konec trestu</source>
        <translation>penalty expired</translation>
    </message>
    <message>
        <source>trest zrušen</source>
        <translation>penalty ended early</translation>
    </message>
    <message>
        <source>timeouty</source>
        <translation>timeouts</translation>
    </message>
    <message>
        <source>část utkání</source>
        <translation>period</translation>
    </message>
    <message>
        <source>start</source>
        <extracomment>The game clock was started</extracomment>
        <translation>clock started</translation>
    </message>
    <message>
        <source>stop</source>
        <extracomment>The game clock was stopped</extracomment>
        <translation>clock stopped</translation>
    </message>
    <message>
        <source>druh času</source>
        <extracomment>The clock switched between game time, a timeout and a break</extracomment>
        <translation>clock mode</translation>
    </message>
    <message>
        <source>jméno týmu</source>
        <translation>team name</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Hra</source>
        <extracomment>The clock counts game time</extracomment>
        <translation>Game</translation>
    </message>
    <message>
        <source>Přestávka</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>zapas</source>
        <extracomment>A file&apos;s name when the match has no date: plain letters, no blank</extracomment>
        <translation>match</translation>
    </message>
    <message>
        <source>Datum a čas</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Část</source>
        <extracomment>The period of the match</extracomment>
        <translation>Period</translation>
    </message>
    <message>
        <source>Čas hry</source>
        <translation>Game clock</translation>
    </message>
    <message>
        <source>Událost</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Tým</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Hodnota</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Předchozí</source>
        <extracomment>The value before the event</extracomment>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Oprava</source>
        <extracomment>Whether the event corrected an earlier one</extracomment>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Trest</source>
        <translation>Penalty</translation>
    </message>
    <message>
        <source>Hráč</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Délka</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>ano</source>
        <extracomment>In the CSV&apos;s correction column</extracomment>
        <translation>yes</translation>
    </message>
    <message>
        <source>%1. část</source>
        <extracomment>A period of the match by its number: &quot;1. část&quot;</extracomment>
        <translation>Period %1</translation>
    </message>
    <message>
        <source>se souborem nastavení %1 se zatím nehrál žádný zápas; protokol nebyl zapsán</source>
        <translation>no match has been played with the settings file %1 yet; no report was written</translation>
    </message>
    <message>
        <source>protokol nelze zapsat: %1</source>
        <extracomment>Before why the files could not be written</extracomment>
        <translation>cannot write the report: %1</translation>
    </message>
    <message>
        <source>není zadána složka</source>
        <translation>no folder given</translation>
    </message>
    <message>
        <source>%1 není složka</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>složku %1 nelze vytvořit</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>do složky %1 nelze zapisovat (nemáte oprávnění)</source>
        <translation>cannot write to the folder %1 (permission denied)</translation>
    </message>
    <message>
        <source>soubor %1 nelze zapsat: %2</source>
        <extracomment>A file of the export that was not written: its path, and why</extracomment>
        <translation>cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>Protokol zápasu</source>
        <translation>Match report</translation>
    </message>
    <message>
        <source>d. M. yyyy</source>
        <extracomment>The match&apos;s day, a QDate format</extracomment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>H:mm</source>
        <extracomment>The time of day a match began and ended, a QTime format</extracomment>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>č. %1</source>
        <extracomment>The player&apos;s number on the shirt</extracomment>
        <translation>#%1</translation>
    </message>
    <message>
        <source>ukončen %1 %2</source>
        <extracomment>A penalty the timekeeper ended before its time: the period, the game clock</extracomment>
        <translation>ended early, %1 %2</translation>
    </message>
    <message>
        <source>neskončil</source>
        <extracomment>A penalty still running when the record ended</extracomment>
        <translation>still running</translation>
    </message>
    <message>
        <source>Počítadlo trestů: %1 %2, %3 %4</source>
        <extracomment>The display&apos;s penalty counters as the match ended: a team and its count, twice</extracomment>
        <translation>Penalty count: %1 %2, %3 %4</translation>
    </message>
    <message>
        <source>… a dalších %1</source>
        <extracomment>A list cut short: how many lines were left out</extracomment>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Góly</source>
        <translation>Goals</translation>
    </message>
    <message>
        <source>Tresty</source>
        <translation>Penalties</translation>
    </message>
    <message>
        <source>Timeouty</source>
        <translation>Timeouts</translation>
    </message>
    <message>
        <source>žádné</source>
        <extracomment>What an empty list of goals, penalties or timeouts says</extracomment>
        <translation>none</translation>
    </message>
    <message>
        <source>Vývoj skóre</source>
        <translation>Score progression</translation>
    </message>
    <message>
        <source>minuty hry</source>
        <translation>game minutes</translation>
    </message>
</context>
<context>
    <name>web</name>
    <message>
        <source>Velorina – tabule</source>
        <extracomment>The board page&apos;s title, in the browser&apos;s tab</extracomment>
        <translation>Velorina – board</translation>
    </message>
    <message>
        <source>Velorina – překryv</source>
        <extracomment>The stream overlay page&apos;s title</extracomment>
        <translation>Velorina – overlay</translation>
    </message>
    <message>
        <source>Velorina – dálkové ovládání</source>
        <extracomment>The phone remote page&apos;s title</extracomment>
        <translation>Velorina – remote</translation>
    </message>
    <message>
        <source>bez spojení</source>
        <extracomment>The page has lost its connection to the program</extracomment>
        <translation>no connection</translation>
    </message>
    <message>
        <source>Perioda</source>
        <extracomment>Before the period&apos;s number at the top of the remote</extracomment>
        <translation>Period</translation>
    </message>
    <message>
        <source>Start / Stop</source>
        <extracomment>The button that starts or stops the game clock</extracomment>
        <translation>Start / Stop</translation>
    </message>
    <message>
        <source>Time-out</source>
        <extracomment>The button that starts a timeout</extracomment>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Perioda −</source>
        <extracomment>The button that goes back one period</extracomment>
        <translation>Period −</translation>
    </message>
    <message>
        <source>Perioda +</source>
        <extracomment>The button that goes on one period</extracomment>
        <translation>Period +</translation>
    </message>
    <message>
        <source>Názvy týmů</source>
        <translation>Team names</translation>
    </message>
    <message>
        <source>Název domácích</source>
        <extracomment>The field for the home team&apos;s name, for a screen reader</extracomment>
        <translation>Home team name</translation>
    </message>
    <message>
        <source>Název hostů</source>
        <extracomment>The field for the guest team&apos;s name, for a screen reader</extracomment>
        <translation>Guest team name</translation>
    </message>
    <message>
        <source>Nastavit</source>
        <extracomment>The button that sets a team&apos;s name</extracomment>
        <translation>Set</translation>
    </message>
    <message>
        <source>Trest na čas</source>
        <extracomment>The heading of the controls that give a timed penalty</extracomment>
        <translation>Timed penalty</translation>
    </message>
    <message>
        <source>Tým</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Domácí</source>
        <extracomment>The home team, in a list to choose from and in the running penalties</extracomment>
        <translation>Home</translation>
    </message>
    <message>
        <source>Hosté</source>
        <extracomment>The guest team, in a list to choose from and in the running penalties</extracomment>
        <translation>Guests</translation>
    </message>
    <message>
        <source>Hráč</source>
        <extracomment>The player field&apos;s placeholder: a short hint</extracomment>
        <translation>Player</translation>
    </message>
    <message>
        <source>Číslo hráče</source>
        <translation>Player number</translation>
    </message>
    <message>
        <source>Jiná délka trestu</source>
        <translation>Other penalty length</translation>
    </message>
    <message>
        <source>Jiná délka</source>
        <extracomment>The button that gives a penalty of the length typed</extracomment>
        <translation>Other length</translation>
    </message>
    <message>
        <source>Běžící trest</source>
        <extracomment>The list of running penalties, for a screen reader</extracomment>
        <translation>Running penalty</translation>
    </message>
    <message>
        <source>Ukončit trest</source>
        <extracomment>The button that ends the chosen penalty early</extracomment>
        <translation>End penalty</translation>
    </message>
    <message>
        <source>Siréna</source>
        <extracomment>The button that sounds the horn</extracomment>
        <translation>Horn</translation>
    </message>
    <message>
        <source>Skóre</source>
        <extracomment>A row of counters on the remote</extracomment>
        <translation>Score</translation>
    </message>
    <message>
        <source>Tresty / sety</source>
        <extracomment>A row of counters on the remote: the penalty counter, which some sports use for sets</extracomment>
        <translation>Penalties / sets</translation>
    </message>
    <message>
        <source>Oddechy</source>
        <extracomment>A row of counters on the remote</extracomment>
        <translation>Timeouts</translation>
    </message>
    <message>
        <source>Neznámý povel</source>
        <extracomment>The program refused what the remote asked</extracomment>
        <translation>Unknown command</translation>
    </message>
    <message>
        <source>Špatný PIN</source>
        <translation>Wrong PIN</translation>
    </message>
    <message>
        <source>Příliš mnoho špatných PINů, počkejte minutu</source>
        <translation>Too many wrong PINs, wait a minute</translation>
    </message>
    <message>
        <source>Chyba %1</source>
        <extracomment>An answer of the program the remote has no words for: %1 is its HTTP status</extracomment>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>Zadejte PIN</source>
        <translation>Enter the PIN</translation>
    </message>
    <message>
        <source>Bez spojení</source>
        <extracomment>The remote could not reach the program</extracomment>
        <translation>No connection</translation>
    </message>
    <message>
        <source>Neplatná hodnota</source>
        <extracomment>The program refused a name, a penalty or its end</extracomment>
        <translation>Invalid value</translation>
    </message>
    <message>
        <source>Číslo hráče 1 až 99</source>
        <translation>Player number 1 to 99</translation>
    </message>
    <message>
        <source>Délka MM:SS</source>
        <extracomment>A penalty&apos;s length was typed wrong: minutes and seconds</extracomment>
        <translation>Length as MM:SS</translation>
    </message>
    <message>
        <source>Žádný běžící trest</source>
        <translation>No running penalty</translation>
    </message>
</context>
</TS>
