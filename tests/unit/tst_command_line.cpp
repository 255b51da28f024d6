/*
 * Checks how the program's arguments are read and how a monitor is picked from the choice given
 * there. Tables feed argument lists to parseCommandLine(), without the program's own name in
 * front, and compare the fields of the CommandLine it returns. Problems are collected in its
 * errors as Czech messages while the rest of the line is still read. Another test holds the help
 * text against the parser in both directions, and the last ones turn the text of a choice into an
 * index with boardScreenIndex().
 */
#include "settings/command_line.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

// Both optional types are used as test columns, which QTest stores by their metatype.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<std::optional<QString>>("board");
        QTest::addColumn<std::optional<int>>("port");
        QTest::addColumn<bool>("lan");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QStringList>("errors");

        // Typed empty values, because the type streamed into a row must match the type of its
        // column; a bare std::nullopt would not.
        const std::optional<QString> noBoard;
        const std::optional<int> noPort;
        const QStringList none;
        QTest::newRow("nothing") << none << none << noBoard << noPort << false << false << none;
        QTest::newRow("settings file only")
            << QStringList { "hala.ini" } << QStringList { "hala.ini" } << noBoard << noPort
            << false << false << none;
        // The value stays text even when it looks like a number. Choosing the monitor is left to
        // boardScreenIndex(), so a number and a name travel the same way.
        QTest::newRow("board by number")
            << QStringList { "--tabule", "2" } << none << std::optional<QString>("2") << noPort
            << false << false << none;
        // Options and the settings file may come in either order, as this row and the next one
        // show.
        QTest::newRow("board by name, after the settings file")
            << QStringList { "hala.ini", "--tabule", "HDMI-1" } << QStringList { "hala.ini" }
            << std::optional<QString>("HDMI-1") << noPort << false << false << none;
        QTest::newRow("board before the settings file")
            << QStringList { "--tabule", "1", "hala.ini" } << QStringList { "hala.ini" }
            << std::optional<QString>("1") << noPort << false << false << none;
        // A repeated option is no error; the later value replaces the earlier one.
        QTest::newRow("board given twice: the last counts")
            << QStringList { "--tabule", "1", "--tabule", "DP-2" } << none
            << std::optional<QString>("DP-2") << noPort << false << false << none;
        // An option that ends the line without its value leaves the field empty and adds one
        // error, and the settings file read before it is kept.
        QTest::newRow("board without a value")
            << QStringList { "hala.ini", "--tabule" } << QStringList { "hala.ini" } << noBoard
            << noPort << false << false << QStringList { "--tabule: chybí hodnota" };
        // An option with a value takes the next argument whatever it looks like, so --lan is used
        // up here and the lan flag stays false.
        QTest::newRow("board value that looks like an option is still its value")
            << QStringList { "--tabule", "--lan" } << none << std::optional<QString>("--lan")
            << noPort << false << false << none;
        QTest::newRow("every option")
            << QStringList { "--port", "8080", "--lan", "--bez-prenosu", "--tabule", "2", "x.ini" }
            << QStringList { "x.ini" } << std::optional<QString>("2") << std::optional<int>(8080)
            << true << true << none;
        // Ports from 1 to 65535 are accepted. A refused number leaves the port unset, neither cut
        // to the limit nor replaced by another, and the error repeats the text as given.
        QTest::newRow("port out of range")
            << QStringList { "--port", "65536" } << none << noBoard << noPort << false << false
            << QStringList { "--port: neplatné číslo portu: 65536" };
        QTest::newRow("port zero")
            << QStringList { "--port", "0" } << none << noBoard << noPort << false << false
            << QStringList { "--port: neplatné číslo portu: 0" };
        QTest::newRow("port not a number")
            << QStringList { "--port", "web" } << none << noBoard << noPort << false << false
            << QStringList { "--port: neplatné číslo portu: web" };
        QTest::newRow("highest port") << QStringList { "--port", "65535" } << none << noBoard
                                      << std::optional<int>(65535) << false << false << none;
        // An unknown option is skipped by itself: the error is noted and --lan after it still
        // counts.
        QTest::newRow("unknown option, the rest still read")
            << QStringList { "--okno", "--lan" } << none << noBoard << noPort << true << false
            << QStringList { "neznámá volba: --okno" };
        // There is room for one settings file. The first is kept, and a further one is reported as
        // superfluous and not used.
        QTest::newRow("second settings file")
            << QStringList { "a.ini", "b.ini" } << QStringList { "a.ini" } << noBoard << noPort
            << false << false << QStringList { "nadbytečný argument: b.ini" };
        // After "--" the arguments are file names even if they begin with dashes, and "--" itself
        // is not passed on.
        QTest::newRow("double dash ends the options")
            << QStringList { "--lan", "--", "--tabule" } << QStringList { "--tabule" } << noBoard
            << noPort << true << false << none;
        // A lone dash is neither an option nor the end of the options.
        QTest::newRow("a single dash is a file name")
            << QStringList { "-" } << QStringList { "-" } << noBoard << noPort << false << false
            << none;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, settings);
        QFETCH(std::optional<QString>, board);
        QFETCH(std::optional<int>, port);
        QFETCH(bool, lan);
        QFETCH(bool, off);
        QFETCH(QStringList, errors);

        // The fields are compared in every row, so an option that also changed a field of another
        // one would be noticed.
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.settingsArguments, settings);
        QCOMPARE(line.boardScreen, board);
        QCOMPARE(line.feedPort, port);
        QCOMPARE(line.feedLan, lan);
        QCOMPARE(line.feedOff, off);
        // The list is compared whole, with its wording and order; a changed message needs a change
        // in the rows above.
        QCOMPARE(line.errors, errors);
    }

    // Help and version are answers of their own: they win over everything else on the line
    // wherever they stand, but not after "--" or as an option's value, and "-h" is help,
    // never a settings file of that name.
    void helpAndVersion_data()
    {
        // The columns leave out the errors, since a row with help may also hold an unknown option.
        // helpAndVersion() checks them in its own way.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QStringList>("settings");

        const QStringList none;
        QTest::newRow("--help") << QStringList { "--help" } << true << false << none;
        QTest::newRow("-h") << QStringList { "-h" } << true << false << none;
        QTest::newRow("--version") << QStringList { "--version" } << false << true << none;
        // Help does not stop the reading or clear what was read: the settings file before it is
        // still reported.
        QTest::newRow("help after a settings file") << QStringList { "hala.ini", "--lan", "-h" }
                                                    << true << false << QStringList { "hala.ini" };
        QTest::newRow("help beside an unknown option")
            << QStringList { "--okno", "--help" } << true << false << none;
        // Both flags are set side by side. The parser does not choose between them, so that is up
        // to its caller.
        QTest::newRow("both") << QStringList { "--version", "--help" } << true << true << none;
        QTest::newRow("-h after -- is a settings file")
            << QStringList { "--", "-h" } << false << false << QStringList { "-h" };
        QTest::newRow("--help after -- is a settings file")
            << QStringList { "--", "--help" } << false << false << QStringList { "--help" };
        // The value rule goes before the help rule: --tabule has taken --help as its value, so no
        // help is asked for.
        QTest::newRow("--help as the board's value")
            << QStringList { "--tabule", "--help" } << false << false << none;
        // Just the exact text "-h" is the short option. A longer name beginning with a single dash
        // is a file.
        QTest::newRow("another single-dash name is still a file")
            << QStringList { "-hala" } << false << false << QStringList { "-hala" };
        QTest::newRow("a plain start")
            << QStringList { "hala.ini" } << false << false << QStringList { "hala.ini" };
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QStringList, settings);

        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.help, help);
        QCOMPARE(line.version, version);
        QCOMPARE(line.settingsArguments, settings);
        // Errors about other arguments are allowed, as for --okno above, but the help and version
        // options must never be reported as unknown.
        for (const QString &error : line.errors)
            QVERIFY2(!error.contains(QStringLiteral("--help"))
                    && !error.contains(QStringLiteral("--version")),
                qPrintable(error));
    }

    // The folder follows the same rules as the other values. In addition the column "missing"
    // tells whether --protokol itself stood without a folder, which an empty folder field alone
    // cannot say: that field is also empty when the option was not given.
    void reportFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<QString>>("folder");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("missing");
        const std::optional<QString> none;
        QTest::newRow("folder alone")
            << QStringList { "--protokol", "/tmp/protokoly" }
            << std::optional<QString>("/tmp/protokoly") << QStringList() << QStringList() << false;
        QTest::newRow("folder then the settings file")
            << QStringList { "--protokol", "out", "hala.ini" } << std::optional<QString>("out")
            << QStringList { "hala.ini" } << QStringList() << false;
        QTest::newRow("settings file then the folder")
            << QStringList { "hala.ini", "--protokol", "out" } << std::optional<QString>("out")
            << QStringList { "hala.ini" } << QStringList() << false;
        QTest::newRow("a folder named like an option")
            << QStringList { "--protokol", "--lan" } << std::optional<QString>("--lan")
            << QStringList() << QStringList() << false;
        // Three things must agree here: no folder, an error naming the option, and the flag set to
        // true.
        QTest::newRow("no folder")
            << QStringList { "hala.ini", "--protokol" } << none << QStringList { "hala.ini" }
            << QStringList { "--protokol: chybí hodnota" } << true;
        // The missing value belongs to --port, so there is an error but the flag of the folder
        // stays false and the folder is kept.
        QTest::newRow("another option's value missing")
            << QStringList { "--protokol", "out", "--port" } << std::optional<QString>("out")
            << QStringList() << QStringList { "--port: chybí hodnota" } << false;
        // Behind "--" the word is a file name, so it neither asks for a folder nor counts as one
        // left out.
        QTest::newRow("after -- it is a settings file")
            << QStringList { "--", "--protokol" } << none << QStringList { "--protokol" }
            << QStringList() << false;
    }
    void reportFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<QString>, folder);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, errors);
        QFETCH(bool, missing);
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.reportFolder, folder);
        QCOMPARE(line.settingsArguments, settings);
        QCOMPARE(line.errors, errors);
        // Checked apart from the errors, so a caller can learn of the missing folder without
        // searching through translated messages.
        QCOMPARE(line.reportFolderMissing, missing);
    }

    // The help names every option the program reads, and nothing it does not read.
    void helpListsTheOptions()
    {
        const QString help = helpText();
        QVERIFY(help.startsWith(QStringLiteral("Použití: velorina ")));
        // Finds one or two dashes followed by a small letter, at the start of the text or after
        // white space. A hyphen inside a word is not taken for an option, and --bez-prenosu is
        // caught whole. The brackets around the name make it the first capture.
        static const QRegularExpression option(QStringLiteral(R"((?:^|\s|, )(--?[a-z][a-z-]*))"));
        QStringList listed;
        for (const QRegularExpressionMatch &match : option.globalMatch(help))
            listed.append(match.captured(1));
        // An option may be mentioned more than once in the help, and one try of each is enough.
        listed.removeDuplicates();
        // Kept by hand: an option added to the parser must be added here too, otherwise nothing
        // notices that the help leaves it out.
        const QStringList expected { "--tabule", "--port", "--lan", "--bez-prenosu", "--protokol",
            "--jazyk", "-h", "--help", "--version" };
        // First direction: the expected options must be in the help. More options in the help do
        // not fail here but go through the loop below.
        for (const QString &name : expected)
            QVERIFY2(listed.contains(name), qPrintable(name));
        for (const QString &name : std::as_const(listed)) {
            // A value every option with one takes: a number, a folder, a monitor ... or a
            // language's code.
            const QString value = name == QLatin1String("--jazyk") ? QStringLiteral("en") : QStringLiteral("1");
            // An option that takes no value leaves the extra argument over, and it is then read as
            // the settings file, which is no error. So { "--lan", "1" } passes just as { "--port",
            // "1" } does.
            const CommandLine line = parseCommandLine({ name, value });
            QVERIFY2(
                line.errors.isEmpty(), qPrintable(name + QLatin1Char(' ') + line.errors.join(',')));
        }
    }

    // People count monitors from 1 and the list from 0, so "1" gives index 0 and "3" gives 2. The
    // answer -1 means that no monitor fits; there is no fallback to the first one.
    void boardScreenIndex_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<qsizetype>("index");
        // The same three names are written again in boardScreenIndex(), and the two lists must
        // stay alike for the indexes to be right.
        const QStringList names { "eDP-1", "HDMI-1", "DP-2" };
        QTest::newRow("first by number") << "1" << qsizetype(0);
        QTest::newRow("last by number") << "3" << qsizetype(2);
        QTest::newRow("number past the last") << "4" << qsizetype(-1);
        QTest::newRow("zero") << "0" << qsizetype(-1);
        QTest::newRow("negative") << "-1" << qsizetype(-1);
        // A number must consist of digits alone. QString::toInt() would take a sign or a blank in
        // front, so a conversion by itself is not enough to refuse this row and the next.
        QTest::newRow("signed number") << "+2" << qsizetype(-1);
        QTest::newRow("number with blanks") << " 2" << qsizetype(-1);
        QTest::newRow("by name") << "HDMI-1" << qsizetype(1);
        // Names are compared with their case, so the choice has to be written as the system
        // reports it.
        QTest::newRow("name in another case") << "hdmi-1" << qsizetype(-1);
        QTest::newRow("unknown name") << "VGA-1" << qsizetype(-1);
        QTest::newRow("empty") << "" << qsizetype(-1);
        // Too large even for 64 bits; it must give -1 and not wrap round to some valid index.
        QTest::newRow("huge number") << "99999999999999999999" << qsizetype(-1);
    }
    void boardScreenIndex()
    {
        QFETCH(QString, choice);
        QFETCH(qsizetype, index);
        // The leading :: is needed because the slot has the same name as the function and hides it
        // inside the class.
        QCOMPARE(::boardScreenIndex(choice, { "eDP-1", "HDMI-1", "DP-2" }), index);
    }

    void boardScreenIndexPrefersAName()
    {
        // A monitor may be called by digits; its name wins over the count.
        QCOMPARE(::boardScreenIndex("2", { "1", "2" }), qsizetype(1));
        // This is the line that tells the two rules apart: by name "1" is at index 1, by count it
        // would be 0. In the line before, both rules lead to 1.
        QCOMPARE(::boardScreenIndex("1", { "2", "1" }), qsizetype(1));
    }
};

// Parsing works on plain lists of strings, so no application object is created and the arguments
// of the test program itself play no part.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
