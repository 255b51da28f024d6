/*
 * Turns the program's arguments into a CommandLine, supplies the usage text and resolves a monitor
 * choice to an index. Parsing is one pass from left to right that shows nothing itself: what it
 * cannot accept becomes a translated line in errors, and the pass goes on with the next argument.
 * The monitor choice is kept as raw text, because only boardScreenIndex(), which gets the list of
 * screen names, can tell a number from a name.
 */
#include "settings/command_line.h"

#include "settings/language.h"

#include <QCoreApplication>

#include <algorithm>

// Takes the arguments without the program's own name: the loop starts at index 0, so a program
// path there would be taken for the settings file. A repeated option overwrites the earlier value,
// but a later one that is refused leaves the earlier in place: "--port 80 --port x" keeps 80 and
// adds an error.
CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Tested before the "--" check below, which would otherwise take "-h" for the settings
        // file. Other arguments with a single dash do end up there.
        if (!optionsEnded && argument == QLatin1String("-h")) {
            result.help = true;
            continue;
        }
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            if (result.settingsArguments.isEmpty())
                result.settingsArguments.append(argument);
            else
                result.errors.append(QCoreApplication::translate("CommandLine", "nadbytečný argument: %1").arg(argument));
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help")) {
            result.help = true;
        } else if (argument == QLatin1String("--version")) {
            result.version = true;
        } else if (argument == QLatin1String("--lan")) {
            result.feedLan = true;
        } else if (argument == QLatin1String("--bez-prenosu")) {
            result.feedOff = true;
        } else if (argument == QLatin1String("--tabule") || argument == QLatin1String("--port")
            || argument == QLatin1String("--protokol") || argument == QLatin1String("--jazyk")) {
            if (i + 1 >= arguments.size()) {
                result.errors.append(QCoreApplication::translate("CommandLine", "%1: chybí hodnota").arg(argument));
                // Stays false for the other three options, whose missing value is only an error.
                result.reportFolderMissing = argument == QLatin1String("--protokol");
                // The option was the last argument, so nothing is left to read.
                break;
            }
            // The next argument is the value whatever it looks like: "--port --lan" tries "--lan"
            // as a port and does not set feedLan. Advancing i keeps the loop from reading it
            // again.
            const QString value = arguments.at(++i);
            if (argument == QLatin1String("--tabule")) {
                result.boardScreen = value;
                continue;
            }
            if (argument == QLatin1String("--protokol")) {
                result.reportFolder = value;
                continue;
            }
            if (argument == QLatin1String("--jazyk")) {
                // Only checked here; the text is stored as typed, so whoever uses it has to run it
                // through languageFromCode() again.
                if (languageFromCode(value))
                    result.language = value;
                else
                    result.errors.append(
                        QCoreApplication::translate("CommandLine", "--jazyk: neznámý jazyk: %1 (cs nebo en)")
                            .arg(value));
                continue;
            }
            bool ok = false;
            const int port = value.toInt(&ok);
            // Text that is no number clears ok; 0 and 65536 convert but fall outside the range.
            if (ok && port > 0 && port <= 65535)
                result.feedPort = port;
            else
                result.errors.append(QCoreApplication::translate("CommandLine", "--port: neplatné číslo portu: %1").arg(value));
        } else {
            result.errors.append(QCoreApplication::translate("CommandLine", "neznámá volba: %1").arg(argument));
        }
    }
    return result;
}

QString helpText()
{
    // The whole text is one translation source, so changing any character here loses its match in
    // a catalogue until that is updated too.
    return QCoreApplication::translate("CommandLine",
        "Použití: velorina [volby] [soubor nastavení]\n"
        "Časomíra a výsledková tabule pro týmové sporty.\n"
        "\n"
        "  soubor nastavení   soubor INI: holé jméno je soubor vedle programu, jméno\n"
        "                     s \"/\", \"\\\" nebo \":\" je cesta; bez něj velorina.ini vedle\n"
        "                     programu, nebo ~/.config/Velorina/velorina.ini\n"
        "  --tabule N|jméno   otevře tabuli na monitoru N (od 1) nebo na monitoru toho jména\n"
        "  --port N           přenos na portu N (1 až 65535)\n"
        "  --lan              přenos pro místní síť (0.0.0.0), ne jen pro tento počítač\n"
        "  --bez-prenosu      bez přenosu\n"
        "  --jazyk cs|en      jazyk programu: česky (cs) nebo anglicky (en); bez volby\n"
        "                     [Velorina] Jazyk= v souboru nastavení, jinak jazyk systému\n"
        "  --protokol SLOŽKA  zapíše protokol posledního zápasu hraného s tímto souborem\n"
        "                     nastavení (CSV a PDF) do složky a skončí, bez okna\n"
        "  --                 konec voleb: co následuje, je soubor nastavení\n"
        "  -h, --help         vypíše tuto nápovědu\n"
        "  --version          vypíše verzi programu\n"
        "\n"
        "Se stejným souborem nastavení běží jen jedna kopie: další spuštění přenese\n"
        "okno běžící kopie do popředí a skončí s kódem 3. Bez displeje program skončí\n"
        "s kódem 1. S --protokol skončí s kódem 0, když protokol zapsal, a s kódem 1,\n"
        "když se žádný zápas nehrál nebo do složky nelze zapisovat.\n");
}

qsizetype boardScreenIndex(const QString &choice, const QStringList &screenNames)
{
    // Without this an empty choice would match a screen whose name is empty.
    if (choice.isEmpty())
        return -1;
    // Names go first, so a monitor called "2" is found by that name even when it is not the second
    // one.
    const qsizetype named = screenNames.indexOf(choice);
    if (named >= 0)
        return named;
    bool number = false;
    const qsizetype ordinal = choice.toLongLong(&number);
    // toLongLong() also accepts a sign and surrounding blanks; "+1" is meant to count as a name,
    // not as a number.
    const bool digitsOnly = !choice.isEmpty()
        && std::all_of(choice.begin(), choice.end(), [](QChar c) { return c.isDigit(); });
    // With three screens "3" gives 2, while "0" and "4" give -1. A number too long for
    // toLongLong() leaves number false.
    if (number && digitsOnly && ordinal >= 1 && ordinal <= screenNames.size())
        return ordinal - 1;
    return -1;
}
