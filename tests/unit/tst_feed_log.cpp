/*
 * Checks what the feed server answers for the match log (/api/log) and the printable report
 * (/report), over real local connections. init() builds a board, a recording target and a server,
 * and gives the server a callback that returns m_record, so a test changes what is served by
 * changing that record. Time comes from m_now, which moves only when a test moves it; the report's
 * one-second copy is tested this way without waiting. ask() sends one request and returns the raw
 * answer, which statusOf() and bodyOf() take apart. The server must be listening before ask(), and
 * it is destroyed before the board and target it points to.
 */
#include "board/board_state.h"
#include "feed/feed_limits.h"
#include "feed/feed_server.h"
#include "feed/log_json.h"
#include "support/feed_fixture.h"
#include "support/sample_match.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// The path goes in as given, query included. The Host field is needed because the server answers
// only for hosts it knows, as the 421 row below shows.
QByteArray getRequest(const QByteArray &path, const QByteArray &method = "GET")
{
    return method + ' ' + path + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
}

// Text that does not parse is logged, cut to 200 bytes, and gives an empty object. The caller's
// checks then fail on missing values, with the reason in the output above them.
QJsonObject objectOf(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString() << json.left(200);
    return document.object();
}

} // namespace

// The match log and the printable report as the feed serves them.
class TestFeedLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void servesEveryKindOfEvent_data();
    void servesEveryKindOfEvent();
    void servesTheLogInOrderWithTheNames();
    void followsTheRecord();
    void boundsTheLog();
    void servesTheReportPage();
    void servesTheReportInItsLanguage_data();
    void servesTheReportInItsLanguage();
    void makesThePageAgainAtMostOnceASecond();
    void boundsThePage();
    void refusesWhatIsNotAsked_data();
    void refusesWhatIsNotAsked();

private:
    QByteArray ask(const QByteArray &path, const QByteArray &method = "GET");

    // The server gets raw pointers to the board and the target, so both must outlive it. Declared
    // in this order, the members are also destroyed with the server first.
    std::unique_ptr<BoardPublisher> m_board;
    std::unique_ptr<RecordingTarget> m_target;
    std::unique_ptr<FeedServer> m_server;
    // The server's callback copies this on every call, so a change made here between two requests
    // is what the next call returns.
    MatchRecord m_record;
    // The server's clock in milliseconds, read through the lambda given in init().
    qint64 m_now = 0;
};

void TestFeedLog::init()
{
    m_now = 1'000'000;
    m_record = SampleMatch::record();
    m_board = std::make_unique<BoardPublisher>();
    m_target = std::make_unique<RecordingTarget>(*m_board);
    m_server = std::make_unique<FeedServer>(
        m_board.get(), m_target.get(), QStringLiteral("123456"), nullptr, [this] { return m_now; });
    m_server->routes().setMatchRecord([this] { return m_record; });
    // Port 0 lets the system choose a free one, so test programs can run side by side; requests
    // read the number back from m_server->port().
    QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
}

void TestFeedLog::cleanup()
{
    // The server goes first, while the objects it points to still exist.
    m_server.reset();
    m_target.reset();
    m_board.reset();
}

QByteArray TestFeedLog::ask(const QByteArray &path, const QByteArray &method)
{
    return exchange(m_server->port(), getRequest(path, method));
}

void TestFeedLog::servesEveryKindOfEvent_data()
{
    // The index picks an event of the sample record by position, so adding or moving an event
    // there shifts the rows below.
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("json");
    const QByteArray wall = "\"wall\":\"2026-03-14T18:";
    QTest::newRow("team name") << 0
                               << "{\"period\":1,\"clock\":\"20:00.0\"," + wall
            + "00:00+01:00\",\"game\":0,\"kind\":\"team-name\",\"team\":\"home\","
              "\"name\":\"HC Škoda Plzeň, \\\"B\\\"\"}";
    QTest::newRow("clock started") << 2
                                   << "{\"period\":1,\"clock\":\"20:00.0\"," + wall
            + "00:00+01:00\",\"game\":0,\"kind\":\"clock-started\"}";
    // The "game" field is play time in tenths of a second. The clock counts down from 20:00, so
    // 15:12.3 means 4:47.7 played, which is 287.7 s or 2877 tenths; the wall time shows the same
    // 04:47 after the start.
    QTest::newRow("goal") << 3
                          << "{\"period\":1,\"clock\":\"15:12.3\"," + wall
            + "04:47+01:00\",\"game\":2877,\"kind\":\"score\",\"team\":\"home\",\"value\":1,"
              "\"previous\":0,\"correction\":false}";
    QTest::newRow("penalty given") << 4
                                   << "{\"period\":1,\"clock\":\"12:00.0\"," + wall
            + "08:00+01:00\",\"game\":4800,\"kind\":\"penalty-started\",\"team\":\"guest\","
              "\"id\":1,\"player\":7,\"length\":\"02:00.0\"}";
    QTest::newRow("penalty ran out") << 6
                                     << "{\"period\":1,\"clock\":\"10:00.0\"," + wall
            + "10:00+01:00\",\"game\":6000,\"kind\":\"penalty-ended\",\"team\":\"guest\","
              "\"id\":1,\"player\":7}";
    QTest::newRow("timeout") << 7
                             << "{\"period\":1,\"clock\":\"08:30.0\"," + wall
            + "11:30+01:00\",\"game\":6900,\"kind\":\"timeouts\",\"team\":\"home\",\"value\":1,"
              "\"previous\":0,\"correction\":false}";
    QTest::newRow("kind of time") << 9
                                  << "{\"period\":1,\"clock\":\"00:00.0\"," + wall
            + "20:00+01:00\",\"game\":12000,\"kind\":\"kind\",\"time\":\"break\"}";
    // The break adds nothing to game time: the wall clock moves from 18:20 to 18:35, while "game"
    // stays at the 12000 tenths of the first period.
    QTest::newRow("period") << 10
                            << "{\"period\":2,\"clock\":\"20:00.0\"," + wall
            + "35:00+01:00\",\"game\":12000,\"kind\":\"period\",\"value\":2,\"previous\":1,"
              "\"correction\":false}";
    // A score going down, 2 to 1, is marked as a correction. Game time adds the whole first
    // period: 12000 tenths plus 20:00 minus 17:05, which is 175 s or 1750 tenths, gives 13750.
    QTest::newRow("goal taken back") << 14
                                     << "{\"period\":2,\"clock\":\"17:05.0\"," + wall
            + "37:55+01:00\",\"game\":13750,\"kind\":\"score\",\"team\":\"home\",\"value\":1,"
              "\"previous\":2,\"correction\":true}";
    // A penalty given without a player's number carries null, so the field is there in either
    // case.
    QTest::newRow("penalty without a player removed")
        << 17
        << "{\"period\":2,\"clock\":\"05:10.0\"," + wall
            + "49:50+01:00\",\"game\":20900,\"kind\":\"penalty-removed\",\"team\":\"home\","
              "\"id\":2,\"player\":null}";
    QTest::newRow("penalty counter") << 19
                                     << "{\"period\":2,\"clock\":\"02:02.0\"," + wall
            + "52:58+01:00\",\"game\":22780,\"kind\":\"penalty-count\",\"team\":\"guest\","
              "\"value\":1,\"previous\":0,\"correction\":false}";
}

void TestFeedLog::servesEveryKindOfEvent()
{
    QFETCH(int, index);
    QFETCH(QByteArray, json);
    // Compared byte for byte, so the order of the fields counts as well as their values. The next
    // line checks that the expected text is itself valid JSON, which catches a slip in the table.
    QCOMPARE(eventJson(m_record.events.at(index)), json);
    QVERIFY(!QJsonDocument::fromJson(json).isNull());
}

void TestFeedLog::servesTheLogInOrderWithTheNames()
{
    const QByteArray answer = ask("/api/log");
    QCOMPARE(statusOf(answer), 200);
    QVERIFY(answer.contains("\r\nContent-Type: application/json\r\n"));
    const QJsonObject log = objectOf(bodyOf(answer));
    QCOMPARE(log.value("v").toInt(), 1);
    QCOMPARE(log.value("home").toString(), m_record.homeName);
    QCOMPARE(log.value("guest").toString(), QStringLiteral("Ďáblové Čížkovice"));
    QCOMPARE(log.value("began").toString(), QStringLiteral("2026-03-14T18:00:00+01:00"));
    QCOMPARE(log.value("omitted").toInt(), 0);
    const QJsonArray events = log.value("events").toArray();
    // The sizes are compared before the loop, which indexes the record with the answer's
    // positions.
    QCOMPARE(events.size(), m_record.events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject event = events.at(i).toObject();
        QCOMPARE(event.value("clock").toString(), m_record.events[i].clock);
        QCOMPARE(event.value("period").toInt(), m_record.events[i].period);
        // The log writes wall times in whole seconds. The record's milliseconds are taken off
        // before comparing, so a time ending in .700 is expected as .000.
        QCOMPARE(QDateTime::fromString(event.value("wall").toString(), Qt::ISODate),
            m_record.events[i].wall.addMSecs(-m_record.events[i].wall.time().msec()));
    }
    // HEAD gives the same head without the body (the connection closed, as nothing follows
    // the head to tell where the answer ends).
    const QByteArray head = exchange(
        m_server->port(), "HEAD /api/log HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    QCOMPARE(statusOf(head), 200);
    QCOMPARE(bodyOf(head), QByteArray());
}

void TestFeedLog::followsTheRecord()
{
    const QByteArray first = bodyOf(ask("/api/log"));
    // With nothing changed, a second answer must be the same to the byte.
    QCOMPARE(bodyOf(ask("/api/log")), first);
    // The last two arguments are the value before and after, so this goal takes the guests from 2
    // to 3. The clock m_now stays still in this test, which shows that the log, unlike the report,
    // is not held back for a time.
    m_record.events.append(SampleMatch::count(2, "00:00.0", EventKind::Score, Team::Guest, 2, 3));
    const QJsonArray events = objectOf(bodyOf(ask("/api/log"))).value("events").toArray();
    QCOMPARE(events.size(), m_record.events.size());
    QCOMPARE(events.last().toObject().value("value").toInt(), 3);
    // A new log (the operator discarded the old match) is served at once.
    m_record = MatchRecord {};
    QCOMPARE(objectOf(bodyOf(ask("/api/log"))).value("events").toArray().size(), 0);
}

void TestFeedLog::boundsTheLog()
{
    for (int i = 0; i < 3000; ++i) {
        // JSON can write the character U+0001 only as a six-byte escape, so each 40-character name
        // takes 240 bytes. The 3000 names alone come to 720,000 bytes: the limit has to hold for
        // the escaped length, not for the count of characters.
        m_record.events.append(SampleMatch::named(Team::Home, QString(40, u'\x01')));
        m_record.events.append(SampleMatch::at(1, "10:00.0", EventKind::ClockStopped));
    }
    const QByteArray body = bodyOf(ask("/api/log"));
    QVERIFY2(body.size() <= FeedLimits::kLogBytes, QByteArray::number(body.size()));
    const QJsonObject log = objectOf(body);
    const QJsonArray events = log.value("events").toArray();
    // Guards against meeting the limit by dropping nearly everything.
    QVERIFY(events.size() > 100);
    // Every event is either sent or counted as omitted, so a reader can tell how much is missing.
    QCOMPARE(log.value("omitted").toInt() + events.size(), m_record.events.size());
    // The newest are kept.
    QCOMPARE(events.last().toObject().value("kind").toString(), QStringLiteral("clock-stopped"));
    // The loop appends a name and then a stop, so the last event but one must be a name, and it
    // must be whole and not cut at the limit.
    QCOMPARE(
        events.at(events.size() - 2).toObject().value("name").toString(), QString(40, u'\x01'));
}

void TestFeedLog::servesTheReportPage()
{
    // Set before the first request of this test, so no page made earlier can hide the change.
    m_record.guestName = QStringLiteral("<script>alert(1)</script> & spol.");
    const QByteArray answer = ask("/report");
    QCOMPARE(statusOf(answer), 200);
    QVERIFY(answer.contains("\r\nContent-Type: text/html; charset=utf-8\r\n"));
    // The policy forbids the page to load or run anything; only its inline style is let through.
    QVERIFY(answer.contains(
        "\r\nContent-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n"));
    const QString page = QString::fromUtf8(bodyOf(answer));
    QVERIFY(
        page.contains(QStringLiteral("<h1>HC Škoda Plzeň, &quot;B&quot; – &lt;script&gt;alert(1)"
                                     "&lt;/script&gt; &amp; spol.</h1>")));
    QVERIFY(!page.contains(QStringLiteral("<script")));
    QVERIFY(page.contains(QStringLiteral("<p class=\"final\">3 : 2</p>")));
    // The five goals that make up the final 3 : 2. The one taken back is checked for absence
    // below.
    for (const char *goal : { "15:12.3", "10:45.6", "09:09.9", "03:33.3", "01:01.0" })
        QVERIFY2(page.contains(QLatin1String(goal)), goal);
    QVERIFY(!page.contains(QStringLiteral("17:20.1"))); // taken back
    // One curve for each team, told apart by the two colours checked next.
    QCOMPARE(page.count(QStringLiteral("<polyline")), 2);
    QVERIFY(page.contains(QStringLiteral("stroke=\"#1565c0\"")));
    QVERIFY(page.contains(QStringLiteral("stroke=\"#d32f2f\"")));
    QCOMPARE(page.count(QStringLiteral("<line class=\"period\"")), 2);
    // Self-contained: its style inside, nothing fetched from elsewhere.
    QVERIFY(page.contains(QStringLiteral("@page")));
    QVERIFY(!page.contains(QStringLiteral(" src=")));
    QVERIFY(!page.contains(QStringLiteral("href=")));
    QVERIFY(!page.contains(QStringLiteral("@import")));
}

void TestFeedLog::servesTheReportInItsLanguage_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("heading");
    QTest::newRow("the program's")
        << QByteArray("/report") << QByteArray("cs") << QByteArray("<h2>Góly</h2>");
    QTest::newRow("English") << QByteArray("/report?lang=en") << QByteArray("en")
                             << QByteArray("<h2>Goals</h2>");
    QTest::newRow("Czech") << QByteArray("/report?lang=cs") << QByteArray("cs")
                           << QByteArray("<h2>Góly</h2>");
    QTest::newRow("unknown") << QByteArray("/report?lang=xx") << QByteArray("cs")
                             << QByteArray("<h2>Góly</h2>");
}

// Each language's page is its own: asking in one never serves the other's copy.
void TestFeedLog::servesTheReportInItsLanguage()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, heading);
    // Both languages are asked first, with the clock standing still, so a copy of each is fresh
    // when the row's own request comes. A server that kept a single copy would answer the English
    // row with the Czech page.
    QVERIFY(bodyOf(ask("/report?lang=en")).contains("<html lang=\"en\">"));
    QVERIFY(bodyOf(ask("/report?lang=cs")).contains("<html lang=\"cs\">"));
    const QByteArray page = bodyOf(ask(path));
    QVERIFY(page.contains("<html lang=\"" + lang + "\">"));
    QVERIFY(page.contains(heading));
}

void TestFeedLog::makesThePageAgainAtMostOnceASecond()
{
    const QByteArray first = bodyOf(ask("/report"));
    QVERIFY(first.contains("3 : 2"));
    m_record.events.append(SampleMatch::count(2, "00:00.0", EventKind::Score, Team::Guest, 2, 3));
    // One millisecond short of the limit the old page must still come back, although the record
    // has changed; at exactly kReportMs it is made again.
    m_now += FeedLimits::kReportMs - 1;
    QCOMPARE(bodyOf(ask("/report")), first);
    m_now += 1;
    QVERIFY(bodyOf(ask("/report")).contains("3 : 3"));
    // Asked again and again with nothing new, the page is not made again: were it made, a
    // change right after the last time would wait for the next second.
    for (int i = 0; i < 5; ++i) {
        m_now += FeedLimits::kReportMs;
        QVERIFY(bodyOf(ask("/report")).contains("3 : 3"));
    }
    // The page showing 3 : 3 was last made five whole intervals ago. The new goal therefore
    // appears after one millisecond, which would fail if the requests in the loop had restarted
    // the interval.
    m_record.events.append(SampleMatch::count(2, "00:00.0", EventKind::Score, Team::Guest, 3, 4));
    m_now += 1;
    QVERIFY(bodyOf(ask("/report")).contains("3 : 4"));
}

void TestFeedLog::boundsThePage()
{
    for (int i = 0; i < 3000; ++i) {
        // Spreads 3000 goals over periods 1 to 3. Within a period the minute falls from 19 to 3,
        // since 999 / 60 is 16, so the clock text never goes negative. Guests score on even steps
        // and home on odd ones: steps 0 and 1 both go 0 to 1, steps 2 and 3 both 1 to 2.
        const int period = 1 + i / 1000;
        m_record.events.append(SampleMatch::count(period,
            QStringLiteral("%1:00.0").arg(19 - i % 1000 / 60, 2, 10, QLatin1Char('0')),
            EventKind::Score, i % 2 ? Team::Home : Team::Guest, i / 2, i / 2 + 1));
    }
    const QByteArray page = bodyOf(ask("/report"));
    QVERIFY2(page.size() < 160 * 1024, QByteArray::number(page.size()));
    // The Czech words for "and more" must stand in for goals the page leaves out.
    QVERIFY(page.contains("… a dalších"));
    // Even with a list cut short, both teams keep their curve.
    QCOMPARE(page.count("<polyline"), 2);
}

void TestFeedLog::refusesWhatIsNotAsked_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // A known path with a method it does not take gives 405, an unknown path 404, and a Host that
    // is not the server's gives 421. The POST carries a valid body, so only its method is at
    // fault.
    QTest::newRow("POST on the log")
        << "POST /api/log HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
           "Content-Length: 2\r\n\r\n{}"_qba
        << 405;
    QTest::newRow("DELETE on the report") << getRequest("/report", "DELETE") << 405;
    QTest::newRow("below the report") << getRequest("/report/x") << 404;
    QTest::newRow("the style sheet alone") << getRequest("/report.css") << 404;
    QTest::newRow("a foreign host")
        << "GET /api/log HTTP/1.1\r\nHost: attacker.example\r\n\r\n"_qba << 421;
}

void TestFeedLog::refusesWhatIsNotAsked()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // Checked while the record is still set, so the 404 rows are refused for their path and not
    // for lack of a log.
    QCOMPARE(statusOf(exchange(m_server->port(), request)), status);

    // Without a record (a feed run with no match log) both routes are missing.
    m_server->routes().setMatchRecord({});
    QCOMPARE(statusOf(ask("/api/log")), 404);
    QCOMPARE(statusOf(ask("/report")), 404);
}

QTEST_GUILESS_MAIN(TestFeedLog)
#include "tst_feed_log.moc"
