#include "board/board_state.h"
#include "feed/feed_server.h"
#include "feed/feed_settings.h"
#include "feed/pin_guard.h"
#include "feed/program_feed.h"
#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "support/feed_fixture.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

class TestFeedSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void reads_data();
    void reads();
    void makesAPinOnceAndKeepsIt();
    void writesNothingWhenOff();
    void keepsAPinItCannotWrite();
    void createsNoSettingsFile();
    void startsWithoutTheFeedWhenThePortIsTaken();
    void startsListeningWithThePin();

private:
    QString writeIni(const QByteArray &content);
    QTemporaryDir m_dir;
};

void TestFeedSettings::init()
{
    QVERIFY(m_dir.isValid());
}

QString TestFeedSettings::writeIni(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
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
    QTest::addColumn<bool>("warned");

    const QByteArray pin = "Pin=654321\r\n";
    QTest::newRow("defaults") << QByteArray() << QStringList() << true << "127.0.0.1" << 8036
                              << false;
    QTest::newRow("own section") << "[Prenos]\r\nPort=9000\r\nAdresa=0.0.0.0\r\nZapnuto=1\r\n" + pin
                                 << QStringList() << true << "0.0.0.0" << 9000 << false;
    QTest::newRow("switched off") << "[prenos]\r\nzapnuto=0\r\n"_qba << QStringList() << false
                                  << "127.0.0.1" << 8036 << false;
    QTest::newRow("port on the command line")
        << "[Prenos]\r\nPort=9000\r\n" + pin << QStringList { "--port", "9100" } << true
        << "127.0.0.1" << 9100 << false;
    QTest::newRow("lan on the command line")
        << "[Prenos]\r\nAdresa=127.0.0.1\r\n" + pin << QStringList { "--lan" } << true << "0.0.0.0"
        << 8036 << false;
    QTest::newRow("off on the command line")
        << "[Prenos]\r\nZapnuto=1\r\n" + pin << QStringList { "--bez-prenosu" } << false
        << "127.0.0.1" << 8036 << false;
    QTest::newRow("port out of range") << "[Prenos]\r\nPort=70000\r\n" + pin << QStringList()
                                       << true << "127.0.0.1" << 8036 << true;
    QTest::newRow("port zero") << "[Prenos]\r\nPort=0\r\n" + pin << QStringList() << true
                               << "127.0.0.1" << 8036 << true;
    QTest::newRow("no address") << "[Prenos]\r\nAdresa=the gym\r\n" + pin << QStringList() << true
                                << "127.0.0.1" << 8036 << true;
    QTest::newRow("IPv6 loopback")
        << "[Prenos]\r\nAdresa=::1\r\n" + pin << QStringList() << true << "::1" << 8036 << false;
}

void TestFeedSettings::reads()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, arguments);
    QFETCH(bool, enabled);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, warned);

    IniFile file(writeIni(ini));
    const FeedSettings settings = readFeedSettings(file, parseCommandLine(arguments));
    QCOMPARE(settings.enabled, enabled);
    QCOMPARE(settings.address.toString(), address);
    QCOMPARE(int(settings.port), port);
    QCOMPARE(!settings.warnings.isEmpty(), warned);
}

void TestFeedSettings::makesAPinOnceAndKeepsIt()
{
    const QByteArray before = "; comment\r\n[Prenos]\r\nPort=9000\r\nPin=12ab\r\n[Jine]\r\nA=1\r\n";
    IniFile file(writeIni(before));
    const FeedSettings first = readFeedSettings(file, CommandLine());
    QVERIFY(PinGuard::wellFormed(first.pin));
    QCOMPARE(file.readString("Prenos", "Pin", QString()), first.pin);
    // Only the PIN's line changed.
    QFile raw(file.path());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), QByteArray(before).replace("Pin=12ab", "Pin=" + first.pin.toLatin1()));
    raw.close();

    QCOMPARE(readFeedSettings(file, CommandLine()).pin, first.pin);
}

void TestFeedSettings::writesNothingWhenOff()
{
    const QByteArray before = "[Prenos]\r\nZapnuto=0\r\n";
    IniFile file(writeIni(before));
    readFeedSettings(file, CommandLine());
    QFile raw(file.path());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), before);
}

void TestFeedSettings::keepsAPinItCannotWrite()
{
    // A file that is there and refuses every write, even to root.
    IniFile file(QStringLiteral("/proc/version"));
    const FeedSettings settings = readFeedSettings(file, CommandLine());
    QVERIFY(PinGuard::wellFormed(settings.pin));
    QVERIFY(!settings.warnings.isEmpty());
}

void TestFeedSettings::createsNoSettingsFile()
{
    const QString path = m_dir.filePath(QStringLiteral("none.ini"));
    IniFile file(path);
    const FeedSettings settings = readFeedSettings(file, CommandLine());
    QVERIFY(PinGuard::wellFormed(settings.pin));
    QVERIFY(settings.warnings.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestFeedSettings::startsWithoutTheFeedWhenThePortIsTaken()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const QString path = writeIni("[Prenos]\r\nPin=111111\r\n");
    BoardPublisher board;
    RecordingTarget target(board);
    const ProgramFeed feed(path,
        parseCommandLine({ "--port", QString::number(holder.serverPort()) }), &board, &target);
    QVERIFY(!feed.server());
    QCOMPARE(feed.menuText(),
        QStringLiteral("Přenos nedostupný: port %1 obsazen").arg(holder.serverPort()));
}

void TestFeedSettings::startsListeningWithThePin()
{
    // A free port: take one from the system and give it back.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString path = writeIni("[Prenos]\r\nPin=222222\r\n");
    BoardPublisher board;
    RecordingTarget target(board);
    const ProgramFeed feed(
        path, parseCommandLine({ "--port", QString::number(port) }), &board, &target);
    QVERIFY(feed.server());
    QCOMPARE(feed.menuText(),
        QStringLiteral("Dálkové ovládání: http://127.0.0.1:%1/remote, PIN 222222").arg(port));
    const QByteArray body = "{\"action\":\"home-score+1\",\"pin\":\"222222\"}";
    const QByteArray answer = exchange(port,
        "POST /api/action HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QCOMPARE(statusOf(answer), 200);
    QCOMPARE(board.state().home.score, 1);
}

QTEST_GUILESS_MAIN(TestFeedSettings)
#include "tst_feed_settings.moc"
