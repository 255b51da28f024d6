/*
 * Checks how the feed's settings come together from a settings file, a kept PIN and the command
 * line, and what the feed does with them at start. The settings tests write a file into one
 * temporary folder, call readFeedSettings and compare its result; the PIN tests also compare the
 * files left behind, so an unwanted write shows as well as a wrong value. The last two tests go a
 * level up and build a ProgramFeed on a real local port, once taken and once free. The folder
 * outlives a single test, so init() clears the kept state first; otherwise one row's PIN would
 * decide the next.
 */
#include "board/board_state.h"
#include "feed/feed_server.h"
#include "feed/feed_settings.h"
#include "feed/pin_guard.h"
#include "feed/program_feed.h"
#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"
#include "support/feed_fixture.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// QTest keeps table values by their meta-type, so a column holding a list of problems needs the
// element type declared to that system.
Q_DECLARE_METATYPE(FeedSettingsProblem)

class TestFeedSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void reads_data();
    void reads();
    void makesAPinOnceAndKeepsIt_data();
    void makesAPinOnceAndKeepsIt();
    void operatorsPinWins_data();
    void operatorsPinWins();
    void writesNothingWhenOff();
    void keepsAPinItCannotWrite();
    void startsWithoutTheFeedWhenThePortIsTaken();
    void startsListeningWithThePin();

private:
    QString writeIni(const QByteArray &content);
    // The PIN's file in the state folder, for a settings file.
    StateFile pinFile(const QString &settingsPath) const
    {
        return StateFile(
            m_dir.filePath(QStringLiteral("state")), settingsPath, QStringLiteral("pin"));
    }
    // The marker keeps a file that cannot be opened apart from an empty one, so a comparison can
    // also demand that no file was made.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
#ifdef Q_OS_UNIX
    // Windows keeps the user's state folder his own by its access list, not by file modes.
    static unsigned modeOf(const QString &path)
    {
        // The mask drops the file type bits that stat() puts in the same field. A failed stat()
        // gives 0, which cannot pass for the 0600 the PIN test expects.
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
#endif
    QTemporaryDir m_dir;
};

void TestFeedSettings::init()
{
    QVERIFY(m_dir.isValid());
    // QTest runs init() before each data row too, so a row never finds the PIN a former one kept.
    // Settings files stay, and writeIni() truncates one that it meets again.
    QDir(m_dir.filePath(QStringLiteral("state"))).removeRecursively();
}

QString TestFeedSettings::writeIni(const QByteArray &content)
{
    // The row's name becomes the file's name, which gives rows of one test separate files. A test
    // without rows has an empty tag and gets plain ".ini".
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The bytes may still sit in QFile's buffer here; its destructor closes the file on return, so
    // the caller's IniFile finds them on disk.
    file.write(content);
    return path;
}

void TestFeedSettings::reads_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QList<FeedSettingsProblem>>("problems");

    // A well-formed PIN in the settings keeps these rows from depending on one being made in the
    // state folder.
    const QByteArray pin = "Pin=654321\r\n";
    const QList<FeedSettingsProblem> none;
    using Kind = FeedSettingsProblem::Kind;
    QTest::newRow("defaults") << QByteArray() << QStringList() << true << "127.0.0.1" << 8036
                              << none;
    QTest::newRow("own section") << "[Prenos]\r\nPort=9000\r\nAdresa=0.0.0.0\r\nZapnuto=1\r\n" + pin
                                 << QStringList() << true << "0.0.0.0" << 9000 << none;
    // Section and key are in lower case here and capitalised in the row above: their case must not
    // matter.
    QTest::newRow("switched off") << "[prenos]\r\nzapnuto=0\r\n"_qba << QStringList() << false
                                  << "127.0.0.1" << 8036 << none;
    // The command line wins over the file: 9100 is expected although the file says 9000. The next
    // two rows ask the same of the address and of the switch.
    QTest::newRow("port on the command line")
        << "[Prenos]\r\nPort=9000\r\n" + pin << QStringList { "--port", "9100" } << true
        << "127.0.0.1" << 9100 << none;
    QTest::newRow("lan on the command line")
        << "[Prenos]\r\nAdresa=127.0.0.1\r\n" + pin << QStringList { "--lan" } << true << "0.0.0.0"
        << 8036 << none;
    QTest::newRow("off on the command line")
        << "[Prenos]\r\nZapnuto=1\r\n" + pin << QStringList { "--bez-prenosu" } << false
        << "127.0.0.1" << 8036 << none;
    // 70000 does not fit 16 bits and would wrap to 4464 if merely cut down. The default port
    // stands instead, and the problem carries the text as the operator wrote it.
    QTest::newRow("port out of range")
        << "[Prenos]\r\nPort=70000\r\n" + pin << QStringList() << true << "127.0.0.1" << 8036
        << QList<FeedSettingsProblem> { { Kind::NoPort, "70000", {} } };
    // Zero fits 16 bits, but listening on it means "any free port", so it is refused as a setting
    // like a number that is too large.
    QTest::newRow("port zero") << "[Prenos]\r\nPort=0\r\n" + pin << QStringList() << true
                               << "127.0.0.1" << 8036
                               << QList<FeedSettingsProblem> { { Kind::NoPort, "0", {} } };
    QTest::newRow("no address") << "[Prenos]\r\nAdresa=the gym\r\n" + pin << QStringList() << true
                                << "127.0.0.1" << 8036
                                << QList<FeedSettingsProblem> { { Kind::NoAddress, "the gym",
                                       {} } };
    QTest::newRow("IPv6 loopback")
        << "[Prenos]\r\nAdresa=::1\r\n" + pin << QStringList() << true << "::1" << 8036 << none;
}

void TestFeedSettings::reads()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, arguments);
    QFETCH(bool, enabled);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QList<FeedSettingsProblem>, problems);

    const IniFile file(writeIni(ini));
    // The PIN is not compared here. A row without one, such as "defaults", still expects no
    // problem, since a missing PIN is made without a warning.
    const FeedSettings settings
        = readFeedSettings(file, pinFile(file.path()), parseCommandLine(arguments));
    QCOMPARE(settings.enabled, enabled);
    QCOMPARE(settings.address.toString(), address);
    QCOMPARE(int(settings.port), port);
    QCOMPARE(settings.problems, problems);
}

// The PIN is the program's own state: made once, kept in the state folder for the owner's
// eyes only, and never written into the settings file, which only a save changes.
void TestFeedSettings::makesAPinOnceAndKeepsIt_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no settings file
    QTest::addColumn<bool>("warned");
    QTest::newRow("settings file without a PIN")
        << QByteArray("; comment\r\n[Prenos]\r\nPort=9000\r\n[Jine]\r\nA=1\r\n") << false;
    QTest::newRow("malformed PIN written by hand")
        << QByteArray("[Prenos]\r\nPin=12ab\r\n") << true;
    QTest::newRow("no settings file") << QByteArray() << false;
}

void TestFeedSettings::makesAPinOnceAndKeepsIt()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, warned);
    // An empty column means a path where no file stands, not an empty file; the removal below
    // makes sure of that.
    const QString path = ini.isEmpty() ? m_dir.filePath(QStringLiteral("none.ini")) : writeIni(ini);
    QFile::remove(m_dir.filePath(QStringLiteral("none.ini")));
    const IniFile file(path);
    const StateFile kept = pinFile(path);

    // This first reading has no usable PIN to find, so it must make one and keep it.
    const FeedSettings first = readFeedSettings(file, kept, CommandLine());
    QVERIFY(PinGuard::wellFormed(first.pin));
    QCOMPARE(!first.problems.isEmpty(), warned);
    // A malformed PIN is reported with its text, yet the feed still gets a good one; a PIN that is
    // merely absent is not worth a warning.
    if (warned)
        QCOMPARE(first.problems,
            QList<FeedSettingsProblem>({ { FeedSettingsProblem::Kind::NoPin, "12ab", {} } }));
    QCOMPARE(readAll(path), ini.isEmpty() ? QByteArray("<missing>") : ini);
    // The kept file holds the digits and one line feed, nothing more.
    QCOMPARE(readAll(kept.path()), first.pin.toLatin1() + '\n');
#ifdef Q_OS_UNIX
    QCOMPARE(modeOf(kept.path()), 0600u);
#endif

    // The second reading must find the kept PIN. A new one made at each start would lock out
    // remotes that know the old one.
    QCOMPARE(readFeedSettings(file, kept, CommandLine()).pin, first.pin);
    QCOMPARE(readAll(path), ini.isEmpty() ? QByteArray("<missing>") : ini);
}

// A PIN the operator wrote into the settings file is the one that counts, and nothing is
// made or kept beside it.
void TestFeedSettings::operatorsPinWins_data()
{
    QTest::addColumn<QByteArray>("kept"); // in the state folder; empty: none
    QTest::newRow("nothing kept") << QByteArray();
    QTest::newRow("another kept") << QByteArray("111111\n");
}

void TestFeedSettings::operatorsPinWins()
{
    QFETCH(QByteArray, kept);
    const QByteArray ini = "[Prenos]\r\nPin=654321\r\n";
    const IniFile file(writeIni(ini));
    const StateFile state = pinFile(file.path());
    // write() returns the failure, if any, so an empty optional means that the PIN was kept.
    if (!kept.isEmpty())
        QVERIFY(!state.write(kept, FileAccess::OwnerOnly).has_value());
    const FeedSettings settings = readFeedSettings(file, state, CommandLine());
    QCOMPARE(settings.pin, QStringLiteral("654321"));
    QVERIFY(settings.problems.isEmpty());
    QCOMPARE(readAll(file.path()), ini);
    // The other PIN, 111111, must still be there: overruled by the settings, but neither
    // overwritten nor removed.
    QCOMPARE(readAll(state.path()), kept.isEmpty() ? QByteArray("<missing>") : kept);
}

void TestFeedSettings::writesNothingWhenOff()
{
    const QByteArray before = "[Prenos]\r\nZapnuto=0\r\n";
    const IniFile file(writeIni(before));
    readFeedSettings(file, pinFile(file.path()), CommandLine());
    QCOMPARE(readAll(file.path()), before);
    // init() removed the state folder, so its absence shows that a feed switched off makes no PIN
    // and not even the folder for one.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("state"))));
}

void TestFeedSettings::keepsAPinItCannotWrite()
{
    // A state folder that cannot be made, even by root: its parent is a file.
    const QString path = writeIni("[Prenos]\r\nPort=9000\r\n");
    const QString blocker = m_dir.filePath(QStringLiteral("a-file"));
    QFile made(blocker);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
    const StateFile state(blocker + QStringLiteral("/state"), path, QStringLiteral("pin"));
    const FeedSettings settings = readFeedSettings(IniFile(path), state, CommandLine());
    // The failure costs only the keeping: the PIN is still made and usable for this run.
    QVERIFY(PinGuard::wellFormed(settings.pin));
    const WriteFailure failure { WriteFailure::Step::MakeFolder, blocker + QStringLiteral("/state"),
        {} };
    QCOMPARE(settings.problems,
        QList<FeedSettingsProblem>({ { FeedSettingsProblem::Kind::PinNotKept, {}, failure } }));
    QCOMPARE(readAll(path), QByteArray("[Prenos]\r\nPort=9000\r\n"));
}

void TestFeedSettings::startsWithoutTheFeedWhenThePortIsTaken()
{
    QTcpServer holder;
    // Port 0 lets the system pick a free one, and the holder keeps it taken until the test ends.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const QString path = writeIni("[Prenos]\r\nPin=111111\r\n");
    // Board and target are declared before the feed, so they are destroyed after it; the feed is
    // given their addresses.
    BoardPublisher board;
    RecordingTarget target(board);
    const ProgramFeed feed(path, m_dir.filePath(QStringLiteral("state")),
        parseCommandLine({ "--port", QString::number(holder.serverPort()) }), &board, &target);
    QVERIFY(!feed.server());
    QCOMPARE(feed.menuText(),
        QStringLiteral("Přenos nedostupný: port %1 obsazen").arg(holder.serverPort()));
    QVERIFY(feed.failed());
    QCOMPARE(feed.copiedText(), QString());
}

void TestFeedSettings::startsListeningWithThePin()
{
    // A free port: take one from the system and give it back.
    quint16 port = 0;
    {
        // The inner block destroys the probe, which closes its socket and frees the port before
        // the feed asks for it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString path = writeIni("[Prenos]\r\nPin=222222\r\n");
    BoardPublisher board;
    RecordingTarget target(board);
    const ProgramFeed feed(path, m_dir.filePath(QStringLiteral("state")),
        parseCommandLine({ "--port", QString::number(port) }), &board, &target);
    QVERIFY(feed.server());
    QCOMPARE(feed.menuText(),
        QStringLiteral("Dálkové ovládání: http://127.0.0.1:%1/remote, PIN 222222").arg(port));
    QVERIFY(!feed.failed());
    // The text to copy is the address alone; the PIN appears in the menu text but not here.
    QCOMPARE(feed.copiedText(), QStringLiteral("http://127.0.0.1:%1/remote").arg(port));
    const QByteArray body = "{\"action\":\"home-score+1\",\"pin\":\"222222\"}";
    // A real request over the socket: Content-Length is counted from the body, since the server
    // learns from it where the body ends.
    const QByteArray answer = exchange(port,
        "POST /api/action HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QCOMPARE(statusOf(answer), 200);
    // The status alone could come from a server that ignored the action; the score shows that it
    // reached the board.
    QCOMPARE(board.state().home.score, 1);
}

// The guiless main gives the sockets a core application without needing a display. The moc file is
// included below because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestFeedSettings)
#include "tst_feed_settings.moc"
