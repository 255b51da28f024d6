<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name>BoardScreens</name>
    <message>
        <source> (hlavní)</source>
        <translation> (primary)</translation>
    </message>
    <message>
        <source>Tabule na monitoru</source>
        <translation>Board on monitor</translation>
    </message>
    <message>
        <source>Zavřít tabuli</source>
        <translation>Close the board</translation>
    </message>
    <message>
        <source>--tabule: monitor %1 není připojen</source>
        <translation>--tabule: monitor %1 is not connected</translation>
    </message>
    <message>
        <source>monitor tabule nelze zapamatovat: %1</source>
        <translation>the board&apos;s monitor cannot be remembered: %1</translation>
    </message>
</context>
<context>
    <name>BoardWindow</name>
    <message>
        <source>Velorina - tabule</source>
        <translation>Velorina - board</translation>
    </message>
</context>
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
    <name>DisplayCheck</name>
    <message>
        <source>není kde otevřít okno: proměnná DISPLAY je prázdná (program potřebuje grafické prostředí)</source>
        <translation>nowhere to open a window: the DISPLAY variable is empty (the program needs a graphical desktop)</translation>
    </message>
    <message>
        <source>k displeji %1 se nelze připojit, okno nelze otevřít</source>
        <translation>cannot connect to the display %1, no window can be opened</translation>
    </message>
</context>
<context>
    <name>Hotkeys</name>
    <message>
        <source>mezerník</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>[šipka nahoru]</source>
        <translation>[Up arrow]</translation>
    </message>
    <message>
        <source>[šipka dolů]</source>
        <translation>[Down arrow]</translation>
    </message>
    <message>
        <source>[šipka vlevo]</source>
        <translation>[Left arrow]</translation>
    </message>
    <message>
        <source>[šipka vpravo]</source>
        <translation>[Right arrow]</translation>
    </message>
    <message>
        <source>%1%2=%3: nečitelná kombinace kláves, platí výchozí %4</source>
        <translation>%1%2=%3: unreadable key combination, the default %4 applies</translation>
    </message>
    <message>
        <source>%1%2=%3: kombinace přepíná na textovou konzoli a žádný program ji nedostane, platí výchozí %4</source>
        <translation>%1%2=%3: the combination switches to a text console and no program gets it, the default %4 applies</translation>
    </message>
    <message>
        <source>%1%2=%3: kombinaci už má %4, platí výchozí %5</source>
        <translation>%1%2=%3: %4 already has this combination, the default %5 applies</translation>
    </message>
    <message>
        <source>%1%2: výchozí %3 má %4, akce zůstává bez klávesy</source>
        <translation>%1%2: %4 has the default %3, the action has no key</translation>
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
    <name>MatchLogView</name>
    <message>
        <source> (oprava, bylo %1)</source>
        <translation> (correction, was %1)</translation>
    </message>
    <message>
        <source>, hráč č. %1</source>
        <translation>, player #%1</translation>
    </message>
    <message>
        <source>Průběh zápasu, nejnovější nahoře</source>
        <translation>Match log, newest at the top</translation>
    </message>
    <message>
        <source>skóre</source>
        <translation>score</translation>
    </message>
    <message>
        <source>tresty/sety</source>
        <translation>fouls/sets</translation>
    </message>
    <message>
        <source>trest na čas</source>
        <translation>timed penalty</translation>
    </message>
    <message>
        <source>konec trestu</source>
        <translation>penalty over</translation>
    </message>
    <message>
        <source>trest ukončen předčasně</source>
        <translation>penalty ended early</translation>
    </message>
    <message>
        <source>timeouty</source>
        <translation>timeouts</translation>
    </message>
    <message>
        <source>Část utkání</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Druh času: </source>
        <translation>Clock mode: </translation>
    </message>
    <message>
        <source>%1  %2. část  %3 se jmenují %4</source>
        <translation>%1  period %2  %3 are now %4</translation>
    </message>
    <message>
        <source>Domácí</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Hosté</source>
        <translation>Guests</translation>
    </message>
    <message>
        <source>%1  %2. část  </source>
        <translation>%1  period %2  </translation>
    </message>
</context>
<context>
    <name>MatchWindow</name>
    <message>
        <source>  č. %1</source>
        <translation>  #%1</translation>
    </message>
    <message>
        <source>%1%2  %3  zbývá %4</source>
        <translation>%1%2  %3  %4 left</translation>
    </message>
    <message>
        <source>Týmy</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Jméno týmu - max. 40 znaků (Enter jej ukáže na tabuli)</source>
        <translation>Team name - max. 40 characters (Enter shows it on the board)</translation>
    </message>
    <message>
        <source>Do&amp;mácí:</source>
        <translation>Ho&amp;me:</translation>
    </message>
    <message>
        <source>Hos&amp;té:</source>
        <translation>G&amp;uests:</translation>
    </message>
    <message>
        <source>Trest na čas</source>
        <translation>Timed penalty</translation>
    </message>
    <message>
        <source>&amp;Domácí</source>
        <translation>&amp;Home</translation>
    </message>
    <message>
        <source>&amp;Hosté</source>
        <translation>&amp;Guests</translation>
    </message>
    <message>
        <source>Z&amp;amknout tým</source>
        <translation>&amp;Lock team</translation>
    </message>
    <message>
        <source>Tým zůstane vybraný i pro další tresty; jinak se po přidání trestu vrátí na Domácí</source>
        <translation>The team stays chosen for further penalties; otherwise it goes back to Home after each one</translation>
    </message>
    <message>
        <source>Tým:</source>
        <translation>Team:</translation>
    </message>
    <message>
        <source>Číslo hráče 1 až 99, nebo nic</source>
        <translation>Player number 1 to 99, or none</translation>
    </message>
    <message>
        <source>Čí&amp;slo hráče:</source>
        <translation>Player n&amp;o.:</translation>
    </message>
    <message>
        <source>Délka trestu MM:SS - max. 99:59</source>
        <translation>Penalty length MM:SS - max. 99:59</translation>
    </message>
    <message>
        <source>Dé&amp;lka:</source>
        <translation>Le&amp;ngth:</translation>
    </message>
    <message>
        <source>&amp;Přidat trest</source>
        <translation>&amp;Add penalty</translation>
    </message>
    <message>
        <source>Běžící tresty</source>
        <translation>Running penalties</translation>
    </message>
    <message>
        <source>Žádný trest neběží.</source>
        <translation>No penalty running.</translation>
    </message>
    <message>
        <source>Si&amp;réna</source>
        <translation>Ho&amp;rn</translation>
    </message>
    <message>
        <source>Průběh zápasu</source>
        <translation>Match log</translation>
    </message>
    <message>
        <source> - kombinace kláves: </source>
        <translation> - shortcut: </translation>
    </message>
    <message>
        <source>Siréna</source>
        <translation>Horn</translation>
    </message>
    <message>
        <source>Trest 2:00 bez čísla hráče DOMÁCÍ</source>
        <translation>2:00 penalty without a player number HOME</translation>
    </message>
    <message>
        <source>Trest 2:00 bez čísla hráče HOSTÉ</source>
        <translation>2:00 penalty without a player number GUESTS</translation>
    </message>
    <message>
        <source>Jméno týmu může mít nejvýš %1 znaků a žádné řídicí znaky.</source>
        <translation>A team name may have at most %1 characters and no control characters.</translation>
    </message>
    <message>
        <source>Jméno nelze použít: </source>
        <translation>The name cannot be used: </translation>
    </message>
    <message>
        <source>Číslo hráče musí být %1 až %2, nebo žádné.</source>
        <translation>The player number must be %1 to %2, or none.</translation>
    </message>
    <message>
        <source>Délka trestu se píše MM:SS (třeba 02:00), od 00:01 do 99:59.</source>
        <translation>Write the penalty length as MM:SS (e.g. 02:00), from 00:01 to 99:59.</translation>
    </message>
    <message>
        <source>Tým už má %1 trestů na čas; nejdřív některý ukončete.</source>
        <translation>The team already has %1 timed penalties; end one first.</translation>
    </message>
    <message>
        <source>Ukončit</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Ukončit trest (gól, nebo zadán omylem)</source>
        <translation>End the penalty (goal, or entered by mistake)</translation>
    </message>
    <message>
        <source>Velorina - zápas</source>
        <translation>Velorina - match</translation>
    </message>
</context>
<context>
    <name>ProblemNotice</name>
    <message>
        <source>další upozornění jsou jen na standardním chybovém výstupu</source>
        <translation>further notices go to the standard error output only</translation>
    </message>
</context>
<context>
    <name>ProblemTexts</name>
    <message>
        <source>složku %1 nelze vytvořit</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>průběh zápasu nelze zapisovat do %1: %2</source>
        <translation>cannot write the match journal to %1: %2</translation>
    </message>
    <message>
        <source>záznam zápasu nelze zapisovat do %1: %2</source>
        <translation>cannot write the match log to %1: %2</translation>
    </message>
    <message>
        <source>[Prenos] Port=%1 není číslo portu od 1 do 65535; platí %2</source>
        <translation>[Prenos] Port=%1 is not a port number from 1 to 65535; %2 applies</translation>
    </message>
    <message>
        <source>[Prenos] Adresa=%1 není adresa; platí %2</source>
        <translation>[Prenos] Adresa=%1 is not an address; %2 applies</translation>
    </message>
    <message>
        <source>[Prenos] Pin=%1 není PIN o šesti číslicích; platí PIN programu</source>
        <translation>[Prenos] Pin=%1 is not a six-digit PIN; the program&apos;s PIN applies</translation>
    </message>
    <message>
        <source>PIN nelze uložit (%1); platí jen do konce tohoto běhu</source>
        <translation>cannot save the PIN (%1); it holds only until the program ends</translation>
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
    <name>RecoveryWindow</name>
    <message>
        <source>(bez jména)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>Domácí</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Hosté</source>
        <translation>Guests</translation>
    </message>
    <message>
        <source>č. %1</source>
        <translation>#%1</translation>
    </message>
    <message>
        <source>bez čísla</source>
        <translation>(no number)</translation>
    </message>
    <message>
        <source>
%1 %2: zbývá %3</source>
        <translation>
%1 %2: %3 left</translation>
    </message>
    <message>
        <source> žádné</source>
        <translation> none</translation>
    </message>
    <message>
        <source>

Starší neobnovený zápas zůstal uložen v souboru %1.</source>
        <translation>

An older match that was not restored is kept in the file %1.</translation>
    </message>
    <message>
        <source>Program minule neskončil řádně. Zápas, jak byl zapsán %1:

%2
%3
Domácí %4 : %5 Hosté
Část utkání: %6
%7: %8
Tresty na čas:%9

Obnovit vrátí tento stav (čas zůstane zastavený), Zahodit začne od nuly.%10</source>
        <translation>The program did not end properly last time. The match as recorded on %1:

%2
%3
Home %4 : %5 Guests
Period: %6
%7: %8
Timed penalties:%9

Restore brings this back (the clock stays stopped), Discard starts from zero.%10</translation>
    </message>
    <message>
        <source>d. M. yyyy H:mm:ss</source>
        <extracomment>The time the match was written, as a QDateTime format.</extracomment>
        <translation>d MMM yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Zahodit</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Velorina - obnovení zápasu</source>
        <translation>Velorina - restore match</translation>
    </message>
</context>
<context>
    <name>ReportPanel</name>
    <message>
        <source>Složka pro protokoly zápasů</source>
        <translation>Folder for match reports</translation>
    </message>
    <message>
        <source>Protokol zápasu</source>
        <translation>Match report</translation>
    </message>
    <message>
        <source>Složka, do které se protokoly ukládají (Enter uloží CSV i PDF)</source>
        <translation>The folder the reports are saved to (Enter saves CSV and PDF)</translation>
    </message>
    <message>
        <source>&amp;Vybrat…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>Slož&amp;ka:</source>
        <translation>Fol&amp;der:</translation>
    </message>
    <message>
        <source>Tento zápas, nebo některý z minulých</source>
        <translation>This match, or one of the past ones</translation>
    </message>
    <message>
        <source>&amp;Zápas:</source>
        <translation>Ma&amp;tch:</translation>
    </message>
    <message>
        <source>&amp;Export CSV a PDF</source>
        <translation>&amp;Export CSV and PDF</translation>
    </message>
    <message>
        <source>Tento zápas</source>
        <translation>This match</translation>
    </message>
    <message>
        <source>zápas nelze načíst</source>
        <translation>the match cannot be read</translation>
    </message>
    <message>
        <source>Protokol nelze uložit: %1</source>
        <translation>The report cannot be saved: %1</translation>
    </message>
    <message>
        <source> (uloženo jen: %1)</source>
        <translation> (saved only: %1)</translation>
    </message>
    <message>
        <source>Uloženo do %1: %2</source>
        <translation>Saved to %1: %2</translation>
    </message>
    <message>
        <source>Uložit protokol zápasu (CSV a PDF) do složky &quot;%1&quot;?</source>
        <translation>Save the match report (CSV and PDF) to the folder &quot;%1&quot;?</translation>
    </message>
    <message>
        <source> - dotaz</source>
        <translation> - question</translation>
    </message>
    <message>
        <source>Protokol nelze uložit: %1

Zápas zůstává mezi minulými zápasy v okně &quot;%2&quot;, odkud jej lze uložit později.</source>
        <translation>The report cannot be saved: %1

The match stays among the past matches in the &quot;%2&quot; window, where it can be saved later.</translation>
    </message>
    <message>
        <source> - kritická chyba</source>
        <translation> - critical error</translation>
    </message>
    <message>
        <source>Jazyk protokolu (CSV a PDF)</source>
        <translation>The report&apos;s language (CSV and PDF)</translation>
    </message>
    <message>
        <source>&amp;Jazyk:</source>
        <translation>Re&amp;port in:</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>složku %1 nelze vytvořit</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>do %1 nelze zapisovat</source>
        <translation>cannot write to %1</translation>
    </message>
    <message>
        <source>zámek %1 nelze vytvořit</source>
        <translation>cannot create the lock %1</translation>
    </message>
    <message>
        <source>Velorina už běží se souborem nastavení %1; její okno je teď vpředu.</source>
        <translation>Velorina is already running with the settings file %1; its window is now in front.</translation>
    </message>
    <message>
        <source>Velorina už běží se souborem nastavení %1; její okno se nepodařilo přenést do popředí.</source>
        <translation>Velorina is already running with the settings file %1; its window could not be brought to the front.</translation>
    </message>
</context>
<context>
    <name>THlavniForm</name>
    <message>
        <source> TIMEOUTU</source>
        <extracomment>Added to &quot;KONEC&quot; in the notice when the kind of time runs out.</extracomment>
        <translation> TIMEOUT</translation>
    </message>
    <message>
        <source> HRY</source>
        <translation> GAME</translation>
    </message>
    <message>
        <source> PŘESTÁVKY</source>
        <translation> BREAK</translation>
    </message>
    <message>
        <source>Chcete opravdu aplikaci ukončit?</source>
        <translation>Do you really want to quit?</translation>
    </message>
    <message>
        <source>ukončení aplikace</source>
        <translation>quit</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>KONEC</source>
        <extracomment>The notice when a kind of time runs out; the kind&apos;s words follow.</extracomment>
        <translation>END OF</translation>
    </message>
    <message>
        <source>%1%2=%3: kombinaci nelze zaregistrovat (drží ji jiný program, nebo ji klávesnice nemá)</source>
        <translation>%1%2=%3: the combination cannot be registered (another program holds it, or the keyboard lacks it)</translation>
    </message>
    <message>
        <source>tyto klávesové zkratky v tomto okně nefungují, drží je jiný program (třeba další spuštěná Velorina) nebo je klávesnice nemá: %1</source>
        <translation>these shortcuts do not work in this window, another program holds them (another running Velorina, say) or the keyboard lacks them: %1</translation>
    </message>
    <message>
        <source>%1%2: výchozí %3 přepíná na textovou konzoli a náhradu za ni nelze zaregistrovat, akce zůstává bez klávesy</source>
        <translation>%1%2: the default %3 switches to a text console and its stand-in cannot be registered, the action has no key</translation>
    </message>
    <message>
        <source>Okno zápasu (jména, tresty na čas, siréna)</source>
        <translation>Match window (names, timed penalties, horn)</translation>
    </message>
    <message>
        <source>trest na čas nelze přidat: tým už má %1 trestů na čas</source>
        <translation>cannot add a timed penalty: the team already has %1 timed penalties</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Start čas</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Stop čas</source>
        <translation>Stop time</translation>
    </message>
    <message>
        <source>Pozpátku</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>DOMÁCÍ</source>
        <translation>HOME</translation>
    </message>
    <message>
        <source>Část</source>
        <translation>Per.</translation>
    </message>
    <message>
        <source>HOSTÉ</source>
        <translation>GUESTS</translation>
    </message>
    <message>
        <source>Timeouty</source>
        <translation>Timeouts</translation>
    </message>
    <message>
        <source>Tresty   Sety</source>
        <translation>Fouls   Sets</translation>
    </message>
    <message>
        <source>Skóre</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Velikost</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Číslice</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>Tresty  Sety</source>
        <translation>Fouls  Sets</translation>
    </message>
    <message>
        <source>Pozadí</source>
        <translation>Backgr.</translation>
    </message>
    <message>
        <source>Počáteční čas - max. 99:59.9 (při zastaveném čase lze měnit)</source>
        <translation>Start time - max. 99:59.9 (can be changed while the clock is stopped)</translation>
    </message>
    <message>
        <source>Konečný čas - max. 99:59.9 (po dosažení přehraje zvuk a zobrazí hlášku)</source>
        <translation>End time - max. 99:59.9 (when reached, plays a sound and shows a notice)</translation>
    </message>
    <message>
        <source>Timer - čas poběží pozpátku (při zastaveném čase lze měnit)</source>
        <translation>Timer - the clock counts down (can be changed while the clock is stopped)</translation>
    </message>
    <message>
        <source>Zapnout/Vypnout zobrazení trestů/setů</source>
        <translation>Show/Hide fouls/sets</translation>
    </message>
    <message>
        <source> - kombinace kláves: </source>
        <translation> - shortcut: </translation>
    </message>
    <message>
        <source>Schovat/Obnovit panel ovládání</source>
        <translation>Hide/Show the control panel</translation>
    </message>
    <message>
        <source>Typ času - Timeout</source>
        <translation>Clock mode - Timeout</translation>
    </message>
    <message>
        <source> (při zastaveném čase lze měnit)</source>
        <translation> (can be changed while the clock is stopped)</translation>
    </message>
    <message>
        <source>START/STOP</source>
        <translation>START/STOP</translation>
    </message>
    <message>
        <source> (přehraje zvuk)</source>
        <translation> (plays a sound)</translation>
    </message>
    <message>
        <source>Přidat/Odebrat branku/bod DOMÁCÍ</source>
        <translation>Add/Remove goal/point HOME</translation>
    </message>
    <message>
        <source> a </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Přidat/Odebrat trest/set DOMÁCÍ</source>
        <translation>Add/Remove foul/set HOME</translation>
    </message>
    <message>
        <source>Přidat/Odebrat timeout DOMÁCÍ</source>
        <translation>Add/Remove timeout HOME</translation>
    </message>
    <message>
        <source>Přidat/Odebrat branku/bod HOSTÉ</source>
        <translation>Add/Remove goal/point GUESTS</translation>
    </message>
    <message>
        <source>Přidat/Odebrat trest/set HOSTÉ</source>
        <translation>Add/Remove foul/set GUESTS</translation>
    </message>
    <message>
        <source>Přidat/Odebrat timeout HOSTÉ</source>
        <translation>Add/Remove timeout GUESTS</translation>
    </message>
    <message>
        <source>Zvětšit/Zmenšit velikost číslic</source>
        <translation>Larger/Smaller digits</translation>
    </message>
    <message>
        <source>Část utkání (polovina, třetina, čtvrtina...)</source>
        <translation>Period (half, third, quarter...)</translation>
    </message>
    <message>
        <source>d. M. yyyy H:mm</source>
        <extracomment>When a past match began, as a QDateTime format.</extracomment>
        <translation>d MMM yyyy HH:mm</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %2 – %3 · událostí: %n</source>
        <extracomment>A past match in the report&apos;s list: when it began, the teams, how many events.</extracomment>
        <translation>
            <numerusform>%1 · %2 – %3 · %n event</numerusform>
            <numerusform>%1 · %2 – %3 · %n events</numerusform>
        </translation>
    </message>
    <message>
        <source> (nenalezen)</source>
        <extracomment>After the settings file&apos;s name in the window&apos;s title, when there is no such file.</extracomment>
        <translation> (not found)</translation>
    </message>
    <message>
        <source>informace</source>
        <translation>information</translation>
    </message>
    <message>
        <source>Uložit aktuální časové hodnoty (hra, timeout, přestávka) a nastavení lze pouze při zastaveném čase!</source>
        <translation>The current times (game, timeout, break) and settings can only be saved while the clock is stopped!</translation>
    </message>
    <message>
        <source>Chcete opravdu uložit aktuální časové hodnoty (hra, timeout, přestávka) a nastavení?</source>
        <translation>Do you really want to save the current times (game, timeout, break) and settings?</translation>
    </message>
    <message>
        <source>dotaz</source>
        <translation>question</translation>
    </message>
    <message>
        <source>Chyba při ukládání do souboru: &quot;%1&quot;!

Chyba: %2 %3</source>
        <translation>Error saving to the file: &quot;%1&quot;!

Error: %2 %3</translation>
    </message>
    <message>
        <source>kritická chyba</source>
        <translation>critical error</translation>
    </message>
    <message>
        <source>Uloženo do souboru: &quot;%1&quot;</source>
        <translation>Saved to the file: &quot;%1&quot;</translation>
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
    <name>TimeKind</name>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Hra</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Přestávka</source>
        <translation>Break</translation>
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
