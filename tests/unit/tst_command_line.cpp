#include "settings/command_line.h"

#include <QTest>

#include <optional>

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

        const std::optional<QString> noBoard;
        const std::optional<int> noPort;
        const QStringList none;
        QTest::newRow("nothing") << none << none << noBoard << noPort << false << false << none;
        QTest::newRow("settings file only")
            << QStringList { "hala.ini" } << QStringList { "hala.ini" } << noBoard << noPort
            << false << false << none;
        QTest::newRow("board by number")
            << QStringList { "--tabule", "2" } << none << std::optional<QString>("2") << noPort
            << false << false << none;
        QTest::newRow("board by name, after the settings file")
            << QStringList { "hala.ini", "--tabule", "HDMI-1" } << QStringList { "hala.ini" }
            << std::optional<QString>("HDMI-1") << noPort << false << false << none;
        QTest::newRow("board before the settings file")
            << QStringList { "--tabule", "1", "hala.ini" } << QStringList { "hala.ini" }
            << std::optional<QString>("1") << noPort << false << false << none;
        QTest::newRow("board given twice: the last counts")
            << QStringList { "--tabule", "1", "--tabule", "DP-2" } << none
            << std::optional<QString>("DP-2") << noPort << false << false << none;
        QTest::newRow("board without a value")
            << QStringList { "hala.ini", "--tabule" } << QStringList { "hala.ini" } << noBoard
            << noPort << false << false << QStringList { "--tabule: chybí hodnota" };
        QTest::newRow("board value that looks like an option is still its value")
            << QStringList { "--tabule", "--lan" } << none << std::optional<QString>("--lan")
            << noPort << false << false << none;
        QTest::newRow("every option")
            << QStringList { "--port", "8080", "--lan", "--bez-prenosu", "--tabule", "2", "x.ini" }
            << QStringList { "x.ini" } << std::optional<QString>("2") << std::optional<int>(8080)
            << true << true << none;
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
        QTest::newRow("unknown option, the rest still read")
            << QStringList { "--okno", "--lan" } << none << noBoard << noPort << true << false
            << QStringList { "neznámá volba: --okno" };
        QTest::newRow("second settings file")
            << QStringList { "a.ini", "b.ini" } << QStringList { "a.ini" } << noBoard << noPort
            << false << false << QStringList { "nadbytečný argument: b.ini" };
        QTest::newRow("double dash ends the options")
            << QStringList { "--lan", "--", "--tabule" } << QStringList { "--tabule" } << noBoard
            << noPort << true << false << none;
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

        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.settingsArguments, settings);
        QCOMPARE(line.boardScreen, board);
        QCOMPARE(line.feedPort, port);
        QCOMPARE(line.feedLan, lan);
        QCOMPARE(line.feedOff, off);
        QCOMPARE(line.errors, errors);
    }

    void boardScreenIndex_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<qsizetype>("index");
        const QStringList names { "eDP-1", "HDMI-1", "DP-2" };
        QTest::newRow("first by number") << "1" << qsizetype(0);
        QTest::newRow("last by number") << "3" << qsizetype(2);
        QTest::newRow("number past the last") << "4" << qsizetype(-1);
        QTest::newRow("zero") << "0" << qsizetype(-1);
        QTest::newRow("negative") << "-1" << qsizetype(-1);
        QTest::newRow("signed number") << "+2" << qsizetype(-1);
        QTest::newRow("number with blanks") << " 2" << qsizetype(-1);
        QTest::newRow("by name") << "HDMI-1" << qsizetype(1);
        QTest::newRow("name in another case") << "hdmi-1" << qsizetype(-1);
        QTest::newRow("unknown name") << "VGA-1" << qsizetype(-1);
        QTest::newRow("empty") << "" << qsizetype(-1);
        QTest::newRow("huge number") << "99999999999999999999" << qsizetype(-1);
    }
    void boardScreenIndex()
    {
        QFETCH(QString, choice);
        QFETCH(qsizetype, index);
        QCOMPARE(::boardScreenIndex(choice, { "eDP-1", "HDMI-1", "DP-2" }), index);
    }

    void boardScreenIndexPrefersAName()
    {
        // A monitor may be called by digits; its name wins over the count.
        QCOMPARE(::boardScreenIndex("2", { "1", "2" }), qsizetype(1));
        QCOMPARE(::boardScreenIndex("1", { "2", "1" }), qsizetype(1));
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
