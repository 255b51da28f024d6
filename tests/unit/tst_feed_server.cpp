/*
 * Tests the feed server from outside, over real sockets: its state JSON, its pages in two
 * languages, the HTTP parser's refusals, remote actions guarded by a PIN or token, and the live
 * WebSocket stream. init() builds a publisher holding the board state, a target that records the
 * actions it is given, and a server listening on a free port. A test changes the board or sends a
 * request, then checks the answer, the recorded actions and the board's revision. PIN lockouts run
 * on m_now, which tests move by hand, while connection deadlines pass in real time, so those tests
 * shorten the limits instead. Waits go through QTRY macros or qWait, because socket events arrive
 * only while the event loop runs.
 */
#include "board/board_state.h"
#include "feed/feed_server.h"
#include "feed/feed_settings.h"
#include "feed/state_json.h"
#include "support/feed_fixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// The PIN every server here is built with. Several tests write 123456 straight into JSON text, so
// changing it here means changing it there too.
const QString kPin = QStringLiteral("123456");

// Puts the strings in as they are, without JSON escaping, so they must hold no quotes or
// backslashes. Both go in through one arg() call, so a percent sign in the first is not taken for
// a place marker.
QByteArray actionBody(const QString &action, const QString &pin)
{
    return QStringLiteral("{\"action\":\"%1\",\"pin\":\"%2\"}").arg(action, pin).toUtf8();
}

// The length is counted from the body, so the request is well formed whatever the body holds.
// Tests can then send a bad body, type or size and know that nothing else is wrong with the
// request.
QByteArray post(const QByteArray &body, const QByteArray &type = "application/json")
{
    return "POST /api/action HTTP/1.1\r\nHost: localhost\r\nContent-Type: " + type
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
} // namespace

class TestFeedServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void stateJsonKeepsItsOrder();
    void stateJsonSaysWhichPenaltiesShow();
    void stateJsonCarriesExtremeValues_data();
    void stateJsonCarriesExtremeValues();
    void stateJsonMarksAnOfferedMatch_data();
    void stateJsonMarksAnOfferedMatch();
    void servesTheState();
    void servesThePagesWhole_data();
    void servesThePagesWhole();
    void servesThePagesInTheirLanguage_data();
    void servesThePagesInTheirLanguage();
    void pagesTakeEveryTextFromTheProgram_data();
    void pagesTakeEveryTextFromTheProgram();
    void refusesBadRequests_data();
    void refusesBadRequests();
    void answersSeveralRequestsOnOneConnection();
    void endsTheStreamAfterTheLastAnswer();
    void refusesASlowSender();
    void answersAPipelineAsItIsRead();
    void runsEveryAction();
    void refusesBadActions_data();
    void refusesBadActions();
    void runsMatchActions();
    void refusesBadMatchValues_data();
    void refusesBadMatchValues();
    void locksOutAGuesser();
    void forgetsOldWrongPins();
    void comparesPins_data();
    void comparesPins();
    void liveSendsTheStateThenChanges();
    void liveCoalescesOnePassIntoOneMessage();
    void liveRunsActions();
    void liveClosesOnAnOversizedMessage();
    void liveRefusesConnectionsOverTheLimit();
    void liveGivesASlowReaderTheNewestState();
    void reportsAPortTaken();
    void capsEachAddress_data();
    void capsEachAddress();
    void keepsDeadlines_data();
    void keepsDeadlines();
    void boundsWhatALiveClientCosts_data();
    void boundsWhatALiveClientCosts();
    void limitsWrongPinsInTotal();
    void locksOutAGuesserOverTheSocket();
    void pairsARemote();
    void screensHostAndOrigin_data();
    void screensHostAndOrigin();

private:
    QNetworkReply *get(const QString &path);
    // The body of a page answered 200, empty otherwise.
    QByteArray page(const QString &path);
    FeedLimits shortLimits() const;
    std::unique_ptr<LiveClient> openLive(
        const QByteArray &extraFields = {}, const QHostAddress &from = QHostAddress::LocalHost);

    // The server holds raw pointers to the board and the target, so this order of declaration,
    // like the resets in cleanup(), has the server destroyed first.
    std::unique_ptr<BoardPublisher> m_board;
    std::unique_ptr<RecordingTarget> m_target;
    std::unique_ptr<FeedServer> m_server;
    // The server's clock in milliseconds. It stands still unless a test moves it, so all wrong
    // PINs of a test fall at the same moment.
    qint64 m_now = 0;
    QNetworkAccessManager m_network;
};

void TestFeedServer::init()
{
    m_now = 1'000'000;
    m_board = std::make_unique<BoardPublisher>();
    m_target = std::make_unique<RecordingTarget>(*m_board);
    m_server = std::make_unique<FeedServer>(
        m_board.get(), m_target.get(), kPin, nullptr, [this] { return m_now; });
    FeedLimits limits;
    limits.spacingMs = 0;
    // Tests that need other limits copy m_server->limits() and change a few fields, so they keep
    // the zero spacing set here.
    m_server->setLimits(limits);
    QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
}

void TestFeedServer::cleanup()
{
    // The server must go before the board and the target it points to.
    m_server.reset();
    m_target.reset();
    m_board.reset();
}

QNetworkReply *TestFeedServer::get(const QString &path)
{
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path)));
    QNetworkReply *reply = m_network.get(request);
    // The test object takes the reply over from the network manager and deletes it at its own end,
    // so callers may simply drop the pointer.
    reply->setParent(this);
    return reply;
}

std::unique_ptr<LiveClient> TestFeedServer::openLive(
    const QByteArray &extraFields, const QHostAddress &from)
{
    return std::make_unique<LiveClient>(m_server->port(), extraFields, from);
}

void TestFeedServer::stateJsonKeepsItsOrder()
{
    BoardState state;
    state.revision = 7;
    state.home = { 3, 2, 1 };
    state.guest = { 12, 0, 3 };
    state.clockText = QStringLiteral("12:34");
    state.clockFull = QStringLiteral("12:34.5");
    state.running = true;
    state.countdown = true;
    state.stopText = QStringLiteral("30:00.0");
    state.periodColor = 0x00ff00;
    state.digitsColor = 0xff0000;
    state.penaltiesColor = 0xffff00;
    state.timeoutsColor = 0x0000ff;
    state.backgroundColor = 0x010203;
    state.guestTeam.name = QString::fromUtf8("Sokol \"Žďár\"");
    // A timed penalty holds its id, player, length and start, both times in tenths of game time.
    // At game time 1268 the first has served 1268 - 100 = 1168 of its 1200 tenths, so 32 remain,
    // written 00:03.2. The second starts at 1300, still ahead, so it shows its full 05:00.0; its
    // player 0 means none and becomes null.
    state.homeTeam.timedPenalties = { { 3, 7, 1200, 100 }, { 5, 0, 3000, 1300 } };
    state.gameTenths = 1268;
    // Compared as bytes, so the order of the fields is fixed too. In the default home name the
    // letter C is written \x43, because a plain C after \x81 would be read as one more hex digit
    // of that escape.
    QCOMPARE(stateJson(state),
        QByteArray("{\"v\":1,\"rev\":7,\"home\":{\"score\":3,\"penalties\":2,\"timeouts\":1,"
                   "\"name\":\"DOM\xc3\x81\x43\xc3\x8d\",\"named\":false,\"timedPenalties\":["
                   "{\"id\":3,\"player\":7,\"length\":\"02:00.0\",\"remaining\":\"00:03.2\"},"
                   "{\"id\":5,\"player\":null,\"length\":\"05:00.0\",\"remaining\":\"05:00.0\"}],"
                   "\"shownPenalties\":{\"lines\":[\"7 00:03\",\"05:00\"],\"more\":\"\"}},"
                   "\"guest\":{\"score\":12,\"penalties\":0,\"timeouts\":3,"
                   "\"name\":\"Sokol \\\"\xc5\xbd\xc4\x8f\xc3\xa1r\\\"\",\"named\":true,"
                   "\"timedPenalties\":[],"
                   "\"shownPenalties\":{\"lines\":[],\"more\":\"\"}},"
                   "\"period\":1,"
                   "\"periodShown\":true,\"penaltiesShown\":true,\"clock\":{\"text\":\"12:34\","
                   "\"full\":\"12:34.5\",\"running\":true,\"countdown\":true,\"kind\":\"game\","
                   "\"stop\":\"30:00.0\"},\"colors\":{\"period\":\"#00ff00\",\"digits\":"
                   "\"#ff0000\",\"penalties\":\"#ffff00\",\"timeouts\":\"#0000ff\","
                   "\"background\":\"#010203\"},\"size\":30,\"panelHidden\":false}"));
}

// The pages draw what the state says a view shows, as the board window does: the two with
// least time left, on a tie the one given first, and "+N" for the rest.
void TestFeedServer::stateJsonSaysWhichPenaltiesShow()
{
    BoardState state;
    state.gameTenths = 600;
    // At game time 600 these have 2400, 600, 600 and 6000 tenths left; the last starts only at
    // 600. The two with 600 tie and keep the order they were given, 12 before 7, and the other two
    // become "+2".
    state.guestTeam.timedPenalties
        = { { 1, 0, 3000, 0 }, { 2, 12, 1200, 0 }, { 3, 7, 1200, 0 }, { 4, 9, 6000, 600 } };
    const QJsonObject root = QJsonDocument::fromJson(stateJson(state)).object();
    const QJsonObject guest = root.value("guest").toObject().value("shownPenalties").toObject();
    QCOMPARE(guest.value("lines").toArray(), (QJsonArray { "12 01:00", "7 01:00" }));
    QCOMPARE(guest.value("more").toString(), QStringLiteral("+2"));
    // With no penalties both fields are still there, with no lines and no text, so a page needs no
    // special case.
    const QJsonObject home = root.value("home").toObject().value("shownPenalties").toObject();
    QCOMPARE(home.value("lines").toArray(), QJsonArray());
    QCOMPARE(home.value("more").toString(), QString());
}

void TestFeedServer::stateJsonCarriesExtremeValues_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("clockText");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint64>("revision");

    QTest::newRow("lowest") << std::numeric_limits<int>::min() << QString() << 0 << 0u
                            << quint64(0);
    // The revision is 2^53 - 1, the end of the range in which a double holds every integer
    // exactly. Scripts read JSON numbers as doubles, so a larger one could be rounded on the way.
    QTest::newRow("highest") << std::numeric_limits<int>::max() << QStringLiteral("99:59") << 2
                             << 0xffffffu << quint64(9007199254740991);
    QTest::newRow("quotes and controls")
        << -5 << QStringLiteral("\"\\\n\t\x01<>") << 1 << 0x123456u << quint64(1);
    QTest::newRow("beyond ASCII") << 1000 << QStringLiteral("Čas ♥ 𝄞") << 1 << 0xabcdefu
                                  << quint64(42);
    // Only the low 24 bits are a colour: 0xff00ff00 must come out as #00ff00, with no trace of the
    // top byte.
    QTest::newRow("colour bits above 24")
        << 0 << QStringLiteral("00:00") << 0 << 0xff00ff00u << quint64(2);
}

void TestFeedServer::stateJsonCarriesExtremeValues()
{
    QFETCH(int, score);
    QFETCH(QString, clockText);
    QFETCH(int, kind);
    QFETCH(quint32, color);
    QFETCH(quint64, revision);

    BoardState state;
    state.revision = revision;
    // The same number goes into four fields, so one row tries the extreme in each place where the
    // JSON writes such a value.
    state.home.score = score;
    state.guest.penalties = score;
    state.period = score;
    state.digitSize = score;
    state.clockText = clockText;
    state.kind = TimeKind(kind);
    state.digitsColor = color;

    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(stateJson(state), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.value("rev").toInteger(), qint64(revision));
    QCOMPARE(json.value("home").toObject().value("score").toInteger(), qint64(score));
    QCOMPARE(json.value("guest").toObject().value("penalties").toInteger(), qint64(score));
    QCOMPARE(json.value("period").toInteger(), qint64(score));
    QCOMPARE(json.value("size").toInteger(), qint64(score));
    const QJsonObject clock = json.value("clock").toObject();
    QCOMPARE(clock.value("text").toString(), clockText);
    // Indexed by the row's kind, so the order must follow the numbers of TimeKind and the rows
    // must stay within 0 to 2.
    const char *kinds[] = { "timeout", "game", "break" };
    QCOMPARE(clock.value("kind").toString(), QString::fromLatin1(kinds[kind]));
    // Six lower-case hex digits, padded with zeros, so a colour such as 0x000001 does not come out
    // short.
    QCOMPARE(json.value("colors").toObject().value("digits").toString(),
        QStringLiteral("#%1").arg(color & 0xffffff, 6, 16, QLatin1Char('0')));
}

void TestFeedServer::stateJsonMarksAnOfferedMatch_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QByteArray>("end");
    // The recovery field is left out altogether for a normal match, not written as false. Checking
    // the end of the text also fixes its place as the last field.
    QTest::newRow("the match played") << false << QByteArray(",\"panelHidden\":false}");
    QTest::newRow("a match offered for restore")
        << true << QByteArray(",\"panelHidden\":false,\"recovery\":\"offered\"}");
}

void TestFeedServer::stateJsonMarksAnOfferedMatch()
{
    QFETCH(bool, offered);
    QFETCH(QByteArray, end);
    BoardState state;
    state.recoveryOffered = offered;
    const QByteArray json = stateJson(state);
    QVERIFY2(json.endsWith(end), json.constData());
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.contains("recovery"), offered);
    // Only the mark differs: a publisher must not take the two for the same state.
    BoardState other = state;
    other.recoveryOffered = !offered;
    // If the comparison ignored the mark, a change in it alone would look like no change, and
    // viewers would not be told.
    QVERIFY(!state.sameContent(other));
}

void TestFeedServer::servesTheState()
{
    // The score is changed before asking, so the answer has to be the current state and not the
    // one the server was built with.
    m_board->update([](BoardState &state) { state.home.score = 5; });
    QNetworkReply *reply = get(QStringLiteral("/api/state"));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
        QStringLiteral("application/json"));
    QCOMPARE(reply->readAll(), stateJson(m_board->state()));
}

void TestFeedServer::servesThePagesWhole_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("marker");
    // QTest turns a plain literal into a QString, which suits the path column; the marker column
    // holds a QByteArray, so its values need the type written out.
    QTest::newRow("overlay") << "/overlay" << QByteArray("data-page=\"overlay\"");
    // The query must not change which page is found: the path alone selects it.
    QTest::newRow("overlay as a bar")
        << "/overlay?layout=bar" << QByteArray("data-page=\"overlay\"");
    QTest::newRow("board") << "/board" << QByteArray("data-page=\"board\"");
    QTest::newRow("remote") << "/remote" << QByteArray("data-page=\"remote\"");
}

void TestFeedServer::servesThePagesWhole()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, marker);
    QNetworkReply *reply = get(path);
    // Spins the event loop until the reply is done; nothing would arrive while this thread merely
    // blocked.
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/html"));
    const QByteArray page = reply->readAll();
    QVERIFY(page.contains(marker));
    // Self-contained: the live script is inside, nothing is fetched from elsewhere.
    QVERIFY(page.contains("new WebSocket"));
    // The leading space makes this match an attribute of an element. Script code that sets a
    // property, such as x.src=, does not trip it.
    QVERIFY(!page.contains(" src="));
    QVERIFY(!page.contains("href=\"http"));
    QVERIFY(!page.contains("@import"));
    QVERIFY(!page.contains("url(http"));
}

namespace {

// The texts a page gives its scripts, read as a browser reads them.
QJsonObject pageTexts(const QByteArray &page)
{
    static const QByteArray open = "<script type=\"application/json\" id=\"texts\">";
    // The opening tag is matched to the letter. If it is missing, the result below is an empty
    // object, which the callers' checks then report.
    const qsizetype start = page.indexOf(open);
    const qsizetype end = page.indexOf("</script>", start);
    if (start < 0 || end < 0)
        return {};
    // Takes just what lies between the tags. The opening tag is 43 bytes long, so with start at
    // 100 and end at 200 this reads 57 bytes from position 143.
    return QJsonDocument::fromJson(page.mid(start + open.size(), end - start - open.size()))
        .object();
}

} // namespace

// The program's language (Czech in the tests) unless the query asks for another it speaks.
void TestFeedServer::servesThePagesInTheirLanguage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("text"); // in the markup, as served
    QTest::addColumn<QString>("home"); // the default name the scripts get
    QTest::addColumn<QString>("wrongPin"); // a message the remote's script shows

    QTest::newRow("board, the program's language") << "/board"
                                                   << "cs"
                                                   << "<title>Velorina – tabule</title>"
                                                   << "DOMÁCÍ"
                                                   << "Špatný PIN";
    QTest::newRow("board in English") << "/board?lang=en"
                                      << "en"
                                      << "<title>Velorina – board</title>"
                                      << "HOME"
                                      << "Wrong PIN";
    QTest::newRow("overlay in Czech asked for") << "/overlay?layout=corner&lang=cs"
                                                << "cs"
                                                << "<div id=\"offline\">bez spojení</div>"
                                                << "DOMÁCÍ"
                                                << "Špatný PIN";
    QTest::newRow("overlay in English") << "/overlay?layout=corner&lang=en"
                                        << "en"
                                        << "<div id=\"offline\">no connection</div>"
                                        << "HOME"
                                        << "Wrong PIN";
    QTest::newRow("remote in English") << "/remote?lang=en"
                                       << "en"
                                       << "placeholder=\"Player\" aria-label=\"Player number\""
                                       << "HOME"
                                       << "Wrong PIN";
    // An unknown language falls back to the program's own instead of being refused.
    QTest::newRow("a language it does not speak")
        << "/remote?lang=de"
        << "cs"
        << "<button id=\"horn\" class=\"wide\">Siréna</button>"
        << "DOMÁCÍ"
        << "Špatný PIN";
    // Language codes are compared without regard to case.
    QTest::newRow("a code in capitals") << "/board?lang=EN"
                                        << "en"
                                        << "<title>Velorina – board</title>"
                                        << "HOME"
                                        << "Wrong PIN";
}

void TestFeedServer::servesThePagesInTheirLanguage()
{
    QFETCH(QString, path);
    QFETCH(QString, lang);
    QFETCH(QString, text);
    QFETCH(QString, home);
    QFETCH(QString, wrongPin);
    // page() gives an empty array for anything but a 200 answer, so the check below catches a
    // refused page before its text is searched.
    const QString body = QString::fromUtf8(page(path));
    QVERIFY2(!body.isEmpty(), qPrintable(path));
    QVERIFY(body.contains(QStringLiteral("<html lang=\"%1\" data-page=").arg(lang)));
    QVERIFY2(body.contains(text), qPrintable(text));
    // The texts object is read from the same body as the markup, so both halves of the page must
    // agree on the language.
    const QJsonObject texts = pageTexts(body.toUtf8());
    QCOMPARE(texts.value(QLatin1String("home")).toString(), home);
    QCOMPARE(texts.value(QLatin1String("wrongPin")).toString(), wrongPin);
    // No default name is written in the markup: the script puts the texts' one in.
    QVERIFY(!body.contains(QStringLiteral(">DOMÁCÍ<")));
    QVERIFY(!body.contains(QStringLiteral(">HOSTÉ<")));
}

// Every word a page shows is one the program declares: no marker is left unknown, every
// text a script reads is given, and the English page has not one Czech word left.
void TestFeedServer::pagesTakeEveryTextFromTheProgram_data()
{
    QTest::addColumn<QString>("path");
    // Three pages in two languages make six rows, each named by its own path, so a failure says at
    // once which page to open.
    for (const char *name : { "board", "overlay", "remote" }) {
        for (const char *lang : { "cs", "en" }) {
            const QString path
                = QStringLiteral("/%1?lang=%2").arg(QLatin1String(name), QLatin1String(lang));
            QTest::newRow(qPrintable(path)) << path;
        }
    }
}

void TestFeedServer::pagesTakeEveryTextFromTheProgram()
{
    QFETCH(QString, path);
    const QByteArray body = page(path);
    QVERIFY(!body.isEmpty());
    // Two opening braces start a marker the server should have filled in. The message shows 60
    // bytes from the first one left, enough to read its name.
    QVERIFY2(!body.contains("{{"), body.mid(body.indexOf("{{"), 60).constData());
    const QJsonObject texts = pageTexts(body);
    QVERIFY(!texts.isEmpty());
    // Finds where scripts read a text. "velorinaTexts.wrongPin" captures wrongPin, which must then
    // be a key of the texts; "texts[" matches too but captures nothing, since the key is worked
    // out only when the script runs, and the loop passes over it.
    static const QRegularExpression read(
        QStringLiteral("(?:velorinaTexts|texts)(?:\\.(\\w+)|\\[)"));
    for (const QRegularExpressionMatch &match : read.globalMatch(QString::fromUtf8(body))) {
        if (!match.captured(1).isEmpty())
            QVERIFY2(texts.contains(match.captured(1)), qPrintable(match.captured(0)));
    }
    // A read through brackets gives the loop above no key to look up, so the two default team
    // names are checked here by name, and for being filled in as well as present.
    for (const char *key : { "home", "guest" })
        QVERIFY2(!texts.value(QLatin1String(key)).toString().isEmpty(), key);
    // A name a page reads through data-empty is one of the texts.
    static const QRegularExpression empty(QStringLiteral("data-empty=\"(\\w+)\""));
    for (const QRegularExpressionMatch &match : empty.globalMatch(QString::fromUtf8(body)))
        QVERIFY2(texts.contains(match.captured(1)), qPrintable(match.captured(0)));
    if (path.endsWith(QLatin1String("=en"))) {
        // Czech is recognised by its accented letters, which the English texts must not contain at
        // all.
        static const QRegularExpression czech(QStringLiteral("[ěščřžýáíéůúňťďóĚŠČŘŽÝÁÍÉŮÚŇŤĎÓ]"));
        const QRegularExpressionMatch found = czech.match(QString::fromUtf8(body));
        // Shows 80 characters around the first find, starting 40 before it but never before the
        // page's start. The type is spelled out because std::max needs both arguments alike, and a
        // plain 0 is an int.
        QVERIFY2(!found.hasMatch(),
            qPrintable(QString::fromUtf8(body).mid(
                std::max<qsizetype>(0, found.capturedStart() - 40), 80)));
    }
}

void TestFeedServer::refusesBadRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");

    // A host the server accepts, so a row that uses it is refused for the fault it is named after
    // and not for its Host.
    const QByteArray host = "Host: localhost\r\n";
    QTest::newRow("unknown path") << "GET /nothing HTTP/1.1\r\n" + host + "\r\n" << 404;
    QTest::newRow("path below a page") << "GET /overlay/x HTTP/1.1\r\n" + host + "\r\n" << 404;
    QTest::newRow("DELETE on the state") << "DELETE /api/state HTTP/1.1\r\n" + host + "\r\n" << 405;
    // Builds a complete POST and then swaps the path, so the method is all that is wrong with it.
    QTest::newRow("POST on a page") << post("{}").replace("/api/action", "/overlay") << 405;
    QTest::newRow("GET on the action") << "GET /api/action HTTP/1.1\r\n" + host + "\r\n" << 405;
    QTest::newRow("OPTIONS on the action") << "OPTIONS /api/action HTTP/1.1\r\n" + host + "\r\n"
                                           << 405;
    QTest::newRow("live without an upgrade") << "GET /api/live HTTP/1.1\r\n" + host + "\r\n" << 426;
    // One byte more than 4096, so the row sits right at the limit.
    QTest::newRow("body over 4 KiB") << post(QByteArray(4097, 'x')) << 413;
    // Twenty nines do not fit in 64 bits. The length must be refused as too large, not wrap round
    // to a small number, and refused from the head alone, since no body follows.
    QTest::newRow("length far over 4 KiB")
        << "POST /api/action HTTP/1.1\r\nHost: localhost\r\nContent-Length: 99999999999999999999\r\n\r\n"_qba
        << 413;
    QTest::newRow("head over 8 KiB") << "GET /api/state HTTP/1.1\r\nX-Big: " + QByteArray(8200, 'a')
            + "\r\n\r\n" << 431;
    // Unlike the row above, this head never ends with an empty line. The server must refuse it
    // while it is still arriving, not wait for an end that never comes.
    QTest::newRow("endless head") << "GET /api/state HTTP/1.1\r\nX-Big: " + QByteArray(50000, 'a')
                                  << 431;
    QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << 400;
    QTest::newRow("HTTP/2 start line") << QByteArray("GET /api/state HTTP/2\r\n\r\n") << 400;
    QTest::newRow("absolute target")
        << QByteArray("GET http://x/api/state HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("field without a colon")
        << "GET /api/state HTTP/1.1\r\nHost: localhost\r\nbroken\r\n\r\n"_qba << 400;
    // A line that begins with a space continues the field before it in old HTTP. It is refused
    // instead of being joined.
    QTest::newRow("folded field")
        << "GET /api/state HTTP/1.1\r\nHost: localhost\r\nA: b\r\n c\r\n\r\n"_qba << 400;
    // Two lengths that disagree leave it open where the body ends and the next request begins, so
    // neither is picked.
    QTest::newRow("two lengths")
        << "POST /api/action HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n"
           "Content-Length: 3\r\n\r\n{}"_qba
        << 400;
    QTest::newRow("signed length")
        << "POST /api/action HTTP/1.1\r\nHost: localhost\r\nContent-Length: -1\r\n\r\n"_qba << 400;
    // Only bodies of a stated length are taken, so a chunked one gets 411, "length required".
    QTest::newRow("chunked body")
        << "POST /api/action HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked"
           "\r\n\r\n0\r\n\r\n"_qba
        << 411;
    // The action and the PIN are both right, so only the content type stands between this request
    // and a changed score. A page on another site can post a form without the browser asking
    // first, but not JSON.
    QTest::newRow("action as a form")
        << post(actionBody("home-score+1", kPin), "application/x-www-form-urlencoded") << 415;
    QTest::newRow("action as text") << post(actionBody("home-score+1", kPin), "text/plain") << 415;
}

void TestFeedServer::refusesBadRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const BoardState before = m_board->state();
    const QByteArray answer = exchange(m_server->port(), request);
    QCOMPARE(statusOf(answer), status);
    // Every refusal, even of something that is not HTTP, carries its reason as JSON.
    QVERIFY(bodyOf(answer).startsWith("{\"error\":"));
    // HTTP requires a 405 answer to list the methods that would do.
    if (status == 405)
        QVERIFY(answer.contains("\r\nAllow: "));
    // A refused request must leave no trace: nothing reached the target, and the board's revision
    // has not moved.
    QVERIFY(m_target->actions.isEmpty());
    QCOMPARE(m_board->state().revision, before.revision);
}

void TestFeedServer::answersSeveralRequestsOnOneConnection()
{
    const QByteArray one = "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n";
    QTcpSocket socket;
    QByteArray answers;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answers += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    // Four requests go out in one write, so the server has to split them itself. The last one asks
    // for the state after the action, and the score of 1 below comes from there.
    socket.write(one + one + post(actionBody("home-score+1", kPin)) + one);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count("HTTP/1.1 200 OK"), 4, 10000);
    QVERIFY(answers.contains("\"score\":1"));
    // Without a Connection: close field the connection has to stay open after the answers.
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
}

void TestFeedServer::endsTheStreamAfterTheLastAnswer()
{
    // A client that reads to the end of the stream has its answer whole at once, not when
    // the server stops waiting for the client's own close.
    FeedLimits limits = m_server->limits();
    // Both waits are set to 60 s, far over the 10 s allowed below. If the server ended the stream
    // only when one of them ran out, the test would fail.
    limits.closingMs = 60'000;
    limits.lingerMs = 60'000;
    m_server->setLimits(limits);
    QTcpSocket socket;
    QByteArray answer;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.write("GET /api/state HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10000);
    QVERIFY(answer.startsWith("HTTP/1.1 200 OK"));
    // The body is one JSON object, so a closing brace at the end means the answer was not cut off
    // by the close.
    QVERIFY(answer.endsWith('}'));
}

void TestFeedServer::answersAPipelineAsItIsRead()
{
    // Far more answers than the server holds for one client: it answers as they are read,
    // every one of them, in order.
    const int requests = 300;
    QByteArray pipeline;
    for (int i = 0; i < requests; ++i)
        pipeline
            += "GET /overlay?n=" + QByteArray::number(i) + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
    pipeline += "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n";
    QTcpSocket socket;
    QByteArray answers;
    // With a read buffer of one byte Qt takes almost nothing from the system, so the answers pile
    // up on the way and then in the server.
    socket.setReadBufferSize(1);
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.write(pipeline);
    QTest::qWait(300); // the client reads nothing meanwhile
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answers += socket.readAll(); });
    // The slot is connected before the limit is lifted, so no signal is missed from here on. The
    // readAll() after it fetches what had already arrived, for which readyRead may not be sent
    // again.
    socket.setReadBufferSize(0);
    answers += socket.readAll();
    // The last request asks for the state and not a page, so finding its body at the end proves
    // the whole pipeline has been answered in order.
    QTRY_VERIFY_WITH_TIMEOUT(answers.endsWith(stateJson(m_board->state())), 30000);
    QCOMPARE(answers.count("HTTP/1.1 200 OK"), requests + 1);
}

void TestFeedServer::refusesASlowSender()
{
    FeedLimits limits = m_server->limits();
    limits.requestMs = 200;
    m_server->setLimits(limits);
    // The request stops in the middle of a field's name and nothing follows, so the server's 200
    // ms deadline is the only thing that can bring an answer.
    const QByteArray answer = exchange(m_server->port(), "GET /api/state HTTP/1.1\r\nHo");
    QCOMPARE(statusOf(answer), 408);
}

void TestFeedServer::runsEveryAction()
{
    for (const BoardAction action : allActions()) {
        const QByteArray answer
            = exchange(m_server->port(), post(actionBody(actionName(action), kPin)));
        // Each action goes over a connection of its own and is checked straight away, so a failure
        // shows which action it was.
        QCOMPARE(statusOf(answer), 200);
        QCOMPARE(m_target->actions.last(), action);
        const QJsonObject json = QJsonDocument::fromJson(bodyOf(answer)).object();
        // The answer names the revision the action led to, so a remote can tell when the state it
        // receives already includes its own action.
        QCOMPARE(json.value("rev").toInteger(), qint64(m_board->state().revision));
    }
    // Each action ran exactly once and in order. The checks inside the loop look only at the last
    // one and would miss a double run.
    QCOMPARE(m_target->actions, allActions());
}

void TestFeedServer::runsMatchActions()
{
    const auto send = [this](const QByteArray &json) {
        // Drops the closing brace and puts the PIN in before a new one: {"action":"horn"} becomes
        // {"action":"horn","pin":"123456"}. The text must therefore end with its brace and hold at
        // least one field.
        const QByteArray body = json.chopped(1) + ",\"pin\":\"123456\"}";
        return exchange(m_server->port(), post(body));
    };
    QByteArray answer
        = send("{\"action\":\"team-name\",\"team\":\"home\",\"name\":\"Sokol Brno\"}");
    QCOMPARE(statusOf(answer), 200);
    QCOMPARE(QJsonDocument::fromJson(bodyOf(answer)).object().value("rev").toInteger(),
        qint64(m_board->state().revision));
    // A penalty starts at the current game time, so this one starts at 500. When the time is moved
    // to 668 below it has served 168 of its 1200 tenths; 1032 remain, which the state shows as
    // 01:43.2.
    m_board->update([](BoardState &s) { s.gameTenths = 500; });
    answer = send("{\"action\":\"penalty\",\"team\":\"guest\",\"player\":7,\"length\":\"02:00\"}");
    QCOMPARE(statusOf(answer), 200);
    m_board->update([](BoardState &s) { s.gameTenths = 668; });
    // Given at 668 and read at 668, so the full five minutes remain. "5:00" is accepted without
    // the leading zero and comes back as 05:00.0.
    QCOMPARE(
        statusOf(send("{\"action\":\"penalty\",\"team\":\"guest\",\"length\":\"5:00\"}")), 200);
    QCOMPARE(statusOf(send("{\"action\":\"horn\"}")), 200);

    const QJsonObject state = QJsonDocument::fromJson(
        bodyOf(exchange(m_server->port(), "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n")))
                                  .object();
    QCOMPARE(state.value("home").toObject().value("name").toString(), QStringLiteral("Sokol Brno"));
    // A team nobody has named is served under the program's default name.
    QCOMPARE(state.value("guest").toObject().value("name").toString(), QString::fromUtf8("HOSTÉ"));
    const QJsonArray penalties = state.value("guest").toObject().value("timedPenalties").toArray();
    QCOMPARE(penalties.size(), 2);
    QCOMPARE(penalties[0].toObject(),
        (QJsonObject {
            { "id", 1 }, { "player", 7 }, { "length", "02:00.0" }, { "remaining", "01:43.2" } }));
    QCOMPARE(penalties[1].toObject(),
        (QJsonObject { { "id", 2 }, { "player", QJsonValue::Null }, { "length", "05:00.0" },
            { "remaining", "05:00.0" } }));

    QCOMPARE(statusOf(send("{\"action\":\"penalty-end\",\"id\":1}")), 200);
    QCOMPARE(m_board->state().guestTeam.timedPenalties.size(), 1);
    // The five are the name, two penalties, the horn and the penalty's end, so index 3 is the
    // horn. QCOMPARE wants both sides of one type, hence the cast.
    QCOMPARE(m_target->matchActions.size(), std::size_t(5));
    QCOMPARE(m_target->matchActions[3], MatchAction(HornAction {}));
}

void TestFeedServer::refusesBadMatchValues_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    // One character over the limit of 40. The error texts are compared word for word, so rewording
    // a message in the server means changing it here.
    QTest::newRow("name too long")
        << "{\"action\":\"team-name\",\"team\":\"home\",\"pin\":\"123456\",\"name\":\""
            + QByteArray(41, 'x') + "\"}"
        << 400 << "name longer than 40 characters";
    QTest::newRow("player 100") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\","
        "\"player\":100,\"length\":\"02:00\",\"pin\":\"123456\"}")
                                << 400 << "player must be a number from 1 to 99, or null";
    QTest::newRow("length 2 minutes")
        << QByteArray("{\"action\":\"penalty\",\"team\":\"home\",\"length\":\"2 min\","
                      "\"pin\":\"123456\"}")
        << 400 << "length must be MM:SS or MM:SS.T, more than zero, at most 99:59";
    QTest::newRow("no such penalty")
        << QByteArray("{\"action\":\"penalty-end\",\"id\":42,\"pin\":\"123456\"}") << 400
        << "no penalty with that id";
    // The PIN is judged before the values: a guesser learns nothing of them.
    QTest::newRow("bad value, wrong PIN")
        << QByteArray("{\"action\":\"penalty-end\",\"id\":0,\"pin\":\"000000\"}") << 403
        << "wrong PIN";
}

void TestFeedServer::refusesBadMatchValues()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, error);
    const quint64 revision = m_board->state().revision;
    const QByteArray answer = exchange(m_server->port(), post(body));
    QCOMPARE(statusOf(answer), status);
    QCOMPARE(QJsonDocument::fromJson(bodyOf(answer)).object().value("error").toString(), error);
    QVERIFY(m_target->actions.isEmpty());
    QCOMPARE(m_board->state().revision, revision);
    // Besides the revision, the home team must still equal that of a fresh board, so a
    // half-applied name or penalty would show.
    QCOMPARE(m_board->state().homeTeam, BoardState().homeTeam);
}

void TestFeedServer::refusesBadActions_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // A body that cannot be read, or that names no known action, gives 400 even with the right
    // PIN; a well-formed one with a wrong or missing PIN gives 403.
    QTest::newRow("empty") << QByteArray() << 400;
    QTest::newRow("not JSON") << QByteArray("action=home-score+1") << 400;
    QTest::newRow("an array") << QByteArray("[\"home-score+1\"]") << 400;
    QTest::newRow("action a number") << QByteArray("{\"action\":3,\"pin\":\"123456\"}") << 400;
    QTest::newRow("truncated") << QByteArray("{\"action\":\"home-score+1\",\"pin\":\"1234") << 400;
    QTest::newRow("unknown action") << actionBody("home-score+2", kPin) << 400;
    QTest::newRow("action in other case") << actionBody("HOME-SCORE+1", kPin) << 400;
    QTest::newRow("wrong PIN") << actionBody("home-score+1", "123457") << 403;
    QTest::newRow("PIN with more digits") << actionBody("home-score+1", "1234560") << 403;
    QTest::newRow("PIN cut short") << actionBody("home-score+1", "12345") << 403;
    QTest::newRow("no PIN") << QByteArray("{\"action\":\"home-score+1\"}") << 403;
    // The digits are right but the type is not: a PIN sent as a JSON number does not count as
    // given.
    QTest::newRow("PIN as a number")
        << QByteArray("{\"action\":\"home-score+1\",\"pin\":123456}") << 403;
}

void TestFeedServer::refusesBadActions()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const quint64 revision = m_board->state().revision;
    QCOMPARE(statusOf(exchange(m_server->port(), post(body))), status);
    // The target is checked as well as the status, since an answer of refusal would be worth
    // little if the action had run first.
    QVERIFY(m_target->actions.isEmpty());
    QCOMPARE(m_board->state().revision, revision);
}

void TestFeedServer::locksOutAGuesser()
{
    for (int i = 0; i < PinGuard::kAttempts; ++i)
        QCOMPARE(statusOf(exchange(m_server->port(), post(actionBody("panel", "000000")))), 403);
    const QByteArray right = post(actionBody("home-score+1", kPin));
    // Each of the kAttempts wrong tries, the last one included, was answered 403. The lock shows
    // from the next request on, and then even the right PIN gets 429.
    QCOMPARE(statusOf(exchange(m_server->port(), right)), 429);
    m_now += PinGuard::kLockMs - 1;
    QCOMPARE(statusOf(exchange(m_server->port(), right)), 429);
    QVERIFY(m_target->actions.isEmpty());
    // Together with the step above, exactly kLockMs have passed. The tries made during the lock
    // did not lengthen it, or this one would still be refused.
    m_now += 1;
    QCOMPARE(statusOf(exchange(m_server->port(), right)), 200);
    QCOMPARE(m_target->actions, QList<BoardAction> { BoardAction::HomeScoreUp });
}

void TestFeedServer::forgetsOldWrongPins()
{
    const QByteArray wrong = post(actionBody("panel", "999999"));
    for (int i = 0; i < PinGuard::kAttempts - 1; ++i)
        QCOMPARE(statusOf(exchange(m_server->port(), wrong)), 403);
    // The first kAttempts - 1 tries now lie a full window back. If they still counted, the very
    // first try of the next loop would lock the address and the rest would get 429.
    m_now += PinGuard::kWindowMs;
    for (int i = 0; i < PinGuard::kAttempts - 1; ++i)
        QCOMPARE(statusOf(exchange(m_server->port(), wrong)), 403);
    // The right PIN is accepted but does not clear the count. The wrong try below is then the last
    // one allowed within the window, so the right PIN after it meets the lock.
    QCOMPARE(statusOf(exchange(m_server->port(), post(actionBody("panel", kPin)))), 200);
    // The fifth within one minute locks.
    QCOMPARE(statusOf(exchange(m_server->port(), wrong)), 403);
    QCOMPARE(statusOf(exchange(m_server->port(), post(actionBody("panel", kPin)))), 429);
}

void TestFeedServer::comparesPins_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "123456"
                          << "123456" << true;
    QTest::newRow("last digit") << "123456"
                                << "123450" << false;
    QTest::newRow("first digit") << "123456"
                                 << "023456" << false;
    QTest::newRow("prefix") << "123456"
                            << "12345" << false;
    QTest::newRow("longer") << "123456"
                            << "1234567" << false;
    QTest::newRow("empty candidate") << "123456"
                                     << "" << false;
    // With no PIN set nothing may match, not even an equally empty candidate; otherwise a request
    // without one would be let in.
    QTest::newRow("no PIN at all") << ""
                                   << "" << false;
    // These are full-width digits, which Unicode also counts as decimal digits. The comparison
    // goes by the characters and not by their numeric value.
    QTest::newRow("other digits") << "123456"
                                  << "１２３４５６" << false;
}

void TestFeedServer::comparesPins()
{
    QFETCH(QString, pin);
    QFETCH(QString, candidate);
    QFETCH(bool, matches);
    QCOMPARE(PinGuard::matches(pin, candidate), matches);
}

void TestFeedServer::liveSendsTheStateThenChanges()
{
    // Changed before the client connects, so its first message has to be the state as it is now,
    // not a default one or nothing until the next change.
    m_board->update([](BoardState &state) { state.guest.score = 9; });
    auto live = openLive();
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 1, 10000);
    QCOMPARE(live->messages.first(), stateJson(m_board->state()));
    QCOMPARE(m_server->webSocketCount(), 1);

    m_board->update([](BoardState &state) { state.clockText = QStringLiteral("00:01"); });
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 2, 10000);
    QCOMPARE(live->messages.last(), stateJson(m_board->state()));

    // Opcode 0x8 is a WebSocket close. Its two bytes are the code, high byte first: 3 * 256 + 232
    // = 1000, a normal end, which the server must send back before it drops the client.
    live->send(0x8, QByteArray("\x03\xe8", 2));
    QTRY_COMPARE_WITH_TIMEOUT(live->closeCodes, QList<int> { 1000 }, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), 0, 10000);
}

void TestFeedServer::liveCoalescesOnePassIntoOneMessage()
{
    auto live = openLive();
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 1, 10000);
    QSignalSpy sent(m_server.get(), &FeedServer::broadcast);
    // The five updates run without returning to the event loop, so the server has no chance to
    // send in between and must send one message, with the last score.
    for (int i = 1; i <= 5; ++i)
        m_board->update([i](BoardState &state) { state.home.score = i; });
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 2, 10000);
    // Gives a message too many the time to arrive; the QTRY above would have been content as soon
    // as the second one came.
    QTest::qWait(100);
    QCOMPARE(live->messages.size(), 2);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(live->messages.last(), stateJson(m_board->state()));
}

void TestFeedServer::liveRunsActions()
{
    auto live = openLive();
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 1, 10000);
    live->sendText(actionBody("home-score+1", kPin));
    // The reply arrives among the state messages, so it is looked for anywhere in the list instead
    // of at a fixed place. It is the first change to a new board, hence revision 1.
    QTRY_VERIFY_WITH_TIMEOUT(live->messages.contains("{\"status\":200,\"rev\":1}"), 10000);
    QCOMPARE(m_target->actions, QList<BoardAction> { BoardAction::HomeScoreUp });
    // A wrong PIN gets its reply on the same connection, with the status an HTTP request would
    // have had.
    live->sendText(actionBody("home-score+1", "654321"));
    QTRY_VERIFY_WITH_TIMEOUT(
        live->messages.contains("{\"status\":403,\"error\":\"wrong PIN\"}"), 10000);
    QCOMPARE(m_target->actions.size(), 1);
}

void TestFeedServer::liveClosesOnAnOversizedMessage()
{
    auto live = openLive();
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 1, 10000);
    // One byte over the limit. WebSocket close code 1009 means a message too big to handle.
    live->sendText(QByteArray(m_server->limits().messageBytes + 1, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(live->closeCodes, QList<int> { 1009 }, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), 0, 10000);
    QVERIFY(m_target->actions.isEmpty());
}

void TestFeedServer::liveRefusesConnectionsOverTheLimit()
{
    // From as many addresses as the total needs, each within its share.
    const FeedLimits limits = m_server->limits();
    std::vector<std::unique_ptr<LiveClient>> sockets;
    for (int i = 0; i < limits.webSockets; ++i) {
        const QHostAddress from(
            QStringLiteral("127.0.1.%1").arg(1 + i / limits.webSocketsPerAddress));
        sockets.push_back(openLive({}, from));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), limits.webSockets, 30000);
    auto over = openLive({}, QHostAddress(QStringLiteral("127.0.2.1")));
    // The closing brace ends the refusal's JSON body, so the whole answer is there before its
    // status is read.
    QTRY_VERIFY_WITH_TIMEOUT(over->head.contains("}"), 10000);
    QCOMPARE(statusOf(over->head), 503);
    // Dropped without a close message. Its place must come free all the same, which the next
    // client proves by getting in.
    sockets.back()->socket.abort();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), limits.webSockets - 1, 10000);
    auto again = openLive({}, QHostAddress(QStringLiteral("127.0.2.1")));
    QTRY_VERIFY_WITH_TIMEOUT(again->upgraded(), 10000);
}

void TestFeedServer::liveGivesASlowReaderTheNewestState()
{
    auto fast = openLive();
    QTRY_COMPARE_WITH_TIMEOUT(fast->messages.size(), 1, 10000);

    // The slow one stops reading for as long as it likes; big states fill the system's
    // buffers quickly.
    auto slow = openLive();
    QTRY_VERIFY_WITH_TIMEOUT(slow->messages.size() == 1 && m_server->webSocketCount() == 2, 10000);
    // Only after the slow client has its first state, so it is known to be connected and its list
    // is never empty below.
    slow->setReading(false);

    // Forty states of 200,000 characters each come to about 8 MB, more than the buffers between
    // server and client are expected to take in.
    const QString padding(200'000, QLatin1Char('9'));
    const int updates = 40;
    for (int i = 1; i <= updates; ++i) {
        m_board->update([&](BoardState &state) {
            state.home.score = i;
            state.stopText = padding;
        });
        // Waiting for the fast client each time keeps updates from being merged into one, and
        // shows that the slow client does not hold the other one up.
        QTRY_COMPARE_WITH_TIMEOUT(fast->messages.size(), 1 + i, 10000);
    }
    QCOMPARE(fast->messages.last(), stateJson(m_board->state()));

    slow->setReading(true);
    QTRY_VERIFY_WITH_TIMEOUT(slow->messages.last() == stateJson(m_board->state()), 60000);
    // It got fewer than all, the newest last, and what it got came in order.
    QVERIFY2(
        slow->messages.size() < 1 + updates, qPrintable(QString::number(slow->messages.size())));
    // Revisions may jump where states were skipped but must never go back, or a viewer would see
    // an older score replace a newer one.
    quint64 previous = 0;
    for (const QByteArray &message : std::as_const(slow->messages)) {
        const quint64 revision = QJsonDocument::fromJson(message).object().value("rev").toInteger();
        QVERIFY(revision >= previous);
        previous = revision;
    }
}

void TestFeedServer::reportsAPortTaken()
{
    QTcpServer holder;
    // Takes a free port and keeps it for the whole test, so the second server's listen() on the
    // same port has to fail.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    FeedServer second(m_board.get(), m_target.get(), kPin);
    QVERIFY(!second.listen(QHostAddress::LocalHost, holder.serverPort()));
    QVERIFY(!second.isListening());
    // The first server goes on serving.
    QCOMPARE(
        statusOf(exchange(m_server->port(), "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n")),
        200);

    FeedSettings settings;
    settings.port = holder.serverPort();
    // The server must tell a port in use from other failures, because the menu text checked next
    // gives the port number as the reason.
    QVERIFY(second.portTaken());
    QCOMPARE(feedMenuText(settings, false, second.portTaken(), second.errorString()),
        QStringLiteral("Přenos nedostupný: port %1 obsazen").arg(holder.serverPort()));
    settings.pin = kPin;
    QCOMPARE(feedMenuText(settings, true, false, QString()),
        QStringLiteral("Dálkové ovládání: http://127.0.0.1:%1/remote, PIN 123456")
            .arg(holder.serverPort()));
}

// Waits in a loop of its own because the QTRY macros leave the function with a bare return, which
// one that returns a value cannot have. If ten seconds pass without an answer there is no status
// code, it reads as 0, and the result is empty.
QByteArray TestFeedServer::page(const QString &path)
{
    QNetworkReply *reply = get(path);
    QElapsedTimer waited;
    waited.start();
    while (!reply->isFinished() && waited.elapsed() < 10000)
        QTest::qWait(10);
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return {};
    return reply->readAll();
}

// Limits small enough to run out during a test. Silence is allowed for 900 ms, three times the 300
// ms between pings, so a client gets several chances to answer before it is dropped.
FeedLimits TestFeedServer::shortLimits() const
{
    FeedLimits limits = m_server->limits();
    limits.httpPerAddress = 4;
    limits.webSocketsPerAddress = 3;
    limits.requestMs = 400;
    limits.writeMs = 400;
    limits.closingMs = 300;
    limits.frameMs = 400;
    limits.pingMs = 300;
    limits.silenceMs = 900;
    return limits;
}

void TestFeedServer::capsEachAddress_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("HTTP connections") << false;
    QTest::newRow("WebSockets") << true;
}

void TestFeedServer::capsEachAddress()
{
    QFETCH(bool, live);
    const FeedLimits limits = shortLimits();
    m_server->setLimits(limits);
    const QHostAddress greedy(QStringLiteral("127.0.4.1"));
    const QHostAddress other(QStringLiteral("127.0.4.2"));
    std::vector<std::unique_ptr<LiveClient>> sockets;
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Three WebSockets or four plain connections, from the limits set above.
    const int share = live ? limits.webSocketsPerAddress : limits.httpPerAddress;
    for (int i = 0; i < share; ++i) {
        if (live) {
            sockets.push_back(openLive({}, greedy));
        } else {
            idle.push_back(std::make_unique<QTcpSocket>());
            // The source address has to be bound before connecting; afterwards the system would
            // already have chosen one.
            idle.back()->bind(greedy);
            idle.back()->connectToHost(QHostAddress::LocalHost, m_server->port());
        }
    }
    if (live)
        QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), share, 10000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(m_server->httpConnectionCount(), share, 10000);
    // One more from the same address is refused; another address gets in.
    if (live) {
        auto over = openLive({}, greedy);
        QTRY_VERIFY_WITH_TIMEOUT(over->head.contains("}"), 10000);
        QCOMPARE(statusOf(over->head), 503);
        auto welcome = openLive({}, other);
        QTRY_VERIFY_WITH_TIMEOUT(welcome->upgraded() && !welcome->messages.isEmpty(), 10000);
    } else {
        const QByteArray get = "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n";
        // A plain connection over the share is closed without a word, so the answer is empty,
        // while a WebSocket client above is told 503.
        QCOMPARE(exchange(m_server->port(), get, 10000, greedy), QByteArray());
        QCOMPARE(statusOf(exchange(m_server->port(), get, 10000, other)), 200);
    }
    if (live)
        QCOMPARE(m_server->webSocketCount(), share + 1);
}

// What a client does, and how long the server may take at most to be rid of it.
enum class Stalling {
    HeadInPieces, // a request dripped a byte at a time
    IdleKeepAlive, // a connection that says nothing
    PipelineNotRead, // requests sent, answers never read
    RefusalNotRead, // a refused request whose answer is never read
    MessageInPieces, // a WebSocket message begun and never finished
    SilentLive, // a WebSocket that never answers a ping
    LiveNotRead, // a WebSocket whose messages are never read
};

void TestFeedServer::keepsDeadlines_data()
{
    QTest::addColumn<Stalling>("stalling");
    QTest::addColumn<int>("status"); // the HTTP answer seen, or the WebSocket close code
    // A status of -1 means only that the connection must end, because that client gets or reads no
    // answer to check.
    QTest::newRow("head in pieces") << Stalling::HeadInPieces << 408;
    QTest::newRow("idle keep-alive") << Stalling::IdleKeepAlive << -1;
    QTest::newRow("pipeline not read") << Stalling::PipelineNotRead << -1;
    QTest::newRow("refusal not read") << Stalling::RefusalNotRead << -1;
    // Close code 1008 means a rule was broken and 1001 that the server is going away from the
    // connection.
    QTest::newRow("message in pieces") << Stalling::MessageInPieces << 1008;
    QTest::newRow("silent live client") << Stalling::SilentLive << 1001;
    QTest::newRow("live client not reading") << Stalling::LiveNotRead << -1;
}

void TestFeedServer::keepsDeadlines()
{
    QFETCH(Stalling, stalling);
    QFETCH(int, status);
#ifdef Q_OS_WIN
    // Seen under Wine 8: once this client's one-byte read buffer is full, Qt's dispatcher
    // gets a socket message again for each one it handles, and the test's own event loop
    // never returns. Whether Windows itself does the same is not known here.
    if (stalling == Stalling::PipelineNotRead || stalling == Stalling::RefusalNotRead)
        QSKIP("a client that reads one byte at a time spins Qt's event loop under Wine");
#endif
    const FeedLimits limits = shortLimits();
    m_server->setLimits(limits);
    QTimer drip;
    std::unique_ptr<LiveClient> live;
    QTcpSocket http;
    QByteArray answer;
    connect(&http, &QTcpSocket::readyRead, this, [&] { answer += http.readAll(); });
    // Relies on the order of Stalling: the kinds from MessageInPieces on use a WebSocket, those
    // before it plain HTTP. A new kind has to be added on the right side of that line.
    const bool isLive = stalling >= Stalling::MessageInPieces;
    if (isLive) {
        live = openLive();
        QTRY_VERIFY_WITH_TIMEOUT(!live->messages.isEmpty(), 10000);
    } else {
        http.connectToHost(QHostAddress::LocalHost, m_server->port());
        QTRY_COMPARE(http.state(), QAbstractSocket::ConnectedState);
    }
    // Each request is 42 bytes, so 2000 of them make 84,000 bytes, and each asks for a whole page
    // in return.
    const QByteArray pipeline
        = QByteArray("GET /overlay HTTP/1.1\r\nHost: localhost\r\n\r\n").repeated(2000);
    switch (stalling) {
    case Stalling::HeadInPieces:
        // A byte every 50 ms, well inside the 400 ms allowed. If each byte restarted the deadline
        // it would never run out, so it has to count from the start of the request.
        connect(&drip, &QTimer::timeout, &http, [&] { http.write("G"); });
        drip.start(50);
        break;
    case Stalling::IdleKeepAlive:
        break;
    case Stalling::PipelineNotRead:
        http.setReadBufferSize(1);
        http.write(pipeline);
        break;
    case Stalling::RefusalNotRead:
        // Refused at once with 413 while the client neither reads nor stops sending.
        http.setReadBufferSize(1);
        // Half the pipeline is 42,000 bytes, exactly 1000 whole requests, so the oversized POST
        // starts cleanly where a request should. The second pipeline keeps data coming after the
        // refusal.
        http.write(pipeline.left(pipeline.size() / 2) + post(QByteArray(9000, 'x')) + pipeline);
        break;
    case Stalling::MessageInPieces:
        // The last argument leaves the message open, so the server goes on waiting for the rest of
        // it.
        live->send(0x1, "{\"action\":", false);
        break;
    case Stalling::SilentLive: {
        // It reads, but answers nothing: the server's ping gets no pong.
        break;
    }
    case Stalling::LiveNotRead:
        live->setReading(false);
        // Up to 200 states of 20,000 characters, about 4 MB in all. The short wait after each lets
        // the server send it, so unread data builds up instead of the states being merged.
        for (int i = 0; i < 200; ++i) {
            m_board->update([&](BoardState &state) {
                state.home.score = i;
                state.stopText = QString(20'000, QLatin1Char('9'));
            });
            QTest::qWait(1);
        }
        break;
    }
    // Whatever the state, the connection is gone within its deadlines and a margin.
    const int within
        = limits.requestMs + limits.writeMs + limits.silenceMs + limits.closingMs + 3000;
    QTRY_VERIFY_WITH_TIMEOUT(
        m_server->webSocketCount() == 0 && m_server->httpConnectionCount() == 0, within);
    if (stalling == Stalling::LiveNotRead) {
        // It reads nothing, so it cannot see the end; the server's side is what counts.
    } else if (isLive) {
        // The client must see the end too, not just vanish from the server's count.
        QTRY_VERIFY_WITH_TIMEOUT(live->closed(), 5000);
        if (status > 0)
            QCOMPARE(live->closeCodes, QList<int> { status });
        // Shows that the server did ask before it gave up on the client.
        if (stalling == Stalling::SilentLive)
            QVERIFY(!live->pings.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(http.state(), QAbstractSocket::UnconnectedState, 5000);
        if (status > 0)
            QCOMPARE(statusOf(answer), status);
    }
}

void TestFeedServer::boundsWhatALiveClientCosts_data()
{
    QTest::addColumn<quint8>("opcode");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<int>("perSecond");
    QTest::addColumn<int>("code"); // the close code a reading client sees; -1: aborted
    QTest::newRow("pings faster than allowed")
        << quint8(0x9) << QByteArray("p") << true << 10 << 1008;
    QTest::newRow("actions faster than allowed")
        << quint8(0x1) << QByteArray("{}") << true << 10 << 1008;
    // With a million messages a second allowed, the rate is not what stops this client. The pongs
    // it never reads pile up, and the server has to cut it off for those; no close code can reach
    // it then.
    QTest::newRow("pings, pongs never read")
        << quint8(0x9) << QByteArray(125, 'p') << false << 1000000 << -1;
    QTest::newRow("bad actions, replies never read")
        << quint8(0x1) << QByteArray("{}") << false << 1000000 << -1;
    // Close code 1003 means a kind of data that is not accepted; here the first message is already
    // enough.
    QTest::newRow("binary message") << quint8(0x2) << QByteArray("x") << true << 10 << 1003;
}

void TestFeedServer::boundsWhatALiveClientCosts()
{
    QFETCH(quint8, opcode);
    QFETCH(QByteArray, payload);
    QFETCH(bool, reading);
    QFETCH(int, perSecond);
    QFETCH(int, code);
    FeedLimits limits = m_server->limits();
    limits.messagesPerSecond = perSecond;
    // The burst is twice the rate but at most a million: a rate of 10 allows 20 at once, a rate of
    // 1,000,000 stays at 1,000,000.
    limits.messageBurst = std::min(perSecond * 2, 1000000);
    m_server->setLimits(limits);
    auto live = openLive();
    QTRY_VERIFY_WITH_TIMEOUT(!live->messages.isEmpty(), 10000);
    live->setReading(reading);
    QElapsedTimer flooding;
    flooding.start();
    // A flood sent as fast as the client can, until the server has closed it.
    while (!live->closed() && flooding.elapsed() < 20000) {
        // Sends in batches of 200 and then lets the event loop run, since the server's close would
        // never be noticed in a loop that only sends. The 20 s bound keeps the test from hanging
        // if the server never closes.
        for (int i = 0; i < 200 && !live->closed(); ++i)
            live->send(opcode, payload);
        QTest::qWait(1);
    }
    QVERIFY2(live->closed() || m_server->webSocketCount() == 0, "the flood was never stopped");
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), 0, 10000);
    // Only a client that reads can have seen a close code; for the others it is enough that the
    // connection is gone.
    if (code > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!live->closeCodes.isEmpty(), 5000);
        QCOMPARE(live->closeCodes.first(), code);
    }
    QVERIFY(m_target->actions.isEmpty());
}

void TestFeedServer::limitsWrongPinsInTotal()
{
    // The length of 16 is counted by hand for this body, so it has to change along with it.
    const QByteArray pairing = "POST /api/pair HTTP/1.1\r\nHost: localhost\r\n"
                               "Content-Type: application/json\r\nContent-Length: 16\r\n\r\n"
                               "{\"pin\":\"123456\"}";
    // Pairs before the wrong PINs begin, because during the pause the PIN is no longer judged and
    // no token could be had for it.
    const QByteArray paired = exchange(m_server->port(), pairing);
    QCOMPARE(statusOf(paired), 200);
    const QByteArray token
        = QJsonDocument::fromJson(bodyOf(paired)).object().value("token").toString().toLatin1();
    QCOMPARE(token.size(), 32);

    // Fifty addresses, five wrong PINs each: at most the total allowance is judged.
    int judged = 0;
    int paused = 0;
    for (int address = 1; address <= 50; ++address) {
        const QHostAddress from(QStringLiteral("127.0.5.%1").arg(address));
        for (int guess = 0; guess < PinGuard::kAttempts; ++guess) {
            // Gives every try a PIN of its own, from 000010 up to 000504, none of them the right
            // one.
            const QString pin
                = QStringLiteral("%1").arg(address * 10 + guess, 6, 10, QLatin1Char('0'));
            // No address goes over its own allowance, so a 429 here can only come from the limit
            // on all addresses together. The clock stands still, so every try falls into the same
            // window.
            const int status
                = statusOf(exchange(m_server->port(), post(actionBody("panel", pin)), 10000, from));
            judged += status == 403;
            paused += status == 429;
        }
    }
    QCOMPARE(judged, PinGuard::kTotalAttempts);
    // Together with the line above this accounts for every try: each was either judged wrong or
    // turned away unjudged.
    QCOMPARE(paused, 50 * PinGuard::kAttempts - PinGuard::kTotalAttempts);
    // During the pause the right PIN is not judged, from a fresh address too...
    const QByteArray right = post(actionBody("home-score+1", kPin));
    QCOMPARE(statusOf(exchange(m_server->port(), right, 10000, QHostAddress("127.0.6.1"))), 429);
    // ...but the paired remote goes on.
    const QByteArray withToken = post("{\"action\":\"home-score+1\",\"token\":\"" + token + "\"}");
    QCOMPARE(statusOf(exchange(m_server->port(), withToken)), 200);
    QCOMPARE(m_target->actions, QList<BoardAction> { BoardAction::HomeScoreUp });
    // Once the pause is over, the same request from the same address goes through, so the 429
    // above did not count against it.
    m_now += PinGuard::kPauseMs;
    QCOMPARE(statusOf(exchange(m_server->port(), right, 10000, QHostAddress("127.0.6.1"))), 200);
}

void TestFeedServer::locksOutAGuesserOverTheSocket()
{
    auto live = openLive();
    QTRY_VERIFY_WITH_TIMEOUT(!live->messages.isEmpty(), 10000);
    for (int i = 0; i < PinGuard::kAttempts; ++i)
        live->sendText(actionBody("panel", "000000"));
    live->sendText(actionBody("home-score+1", kPin));
    // One state on connecting, a reply to each wrong PIN and one to the right one. None of them
    // changes the board, so no further state comes between and the positions checked below hold.
    QTRY_COMPARE_WITH_TIMEOUT(live->messages.size(), 1 + PinGuard::kAttempts + 1, 10000);
    for (int i = 1; i <= PinGuard::kAttempts; ++i)
        QCOMPARE(live->messages.at(i), QByteArray("{\"status\":403,\"error\":\"wrong PIN\"}"));
    // Only the start is compared, since what follows the status is not what this test is about.
    QVERIFY(live->messages.last().startsWith("{\"status\":429,"));
    QVERIFY(m_target->actions.isEmpty());
}

void TestFeedServer::pairsARemote()
{
    const auto pair = [this](const QByteArray &body) {
        return exchange(m_server->port(),
            "POST /api/pair HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
            "Content-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    };
    QCOMPARE(statusOf(pair("{\"pin\":\"654321\"}")), 403);
    // A body that is not JSON is refused for its form, before any question of the PIN.
    QCOMPARE(statusOf(pair("not JSON")), 400);
    const QByteArray first = pair("{\"pin\":\"123456\"}");
    const QByteArray second = pair("{\"pin\":\"123456\"}");
    QCOMPARE(statusOf(first), 200);
    const QByteArray token
        = QJsonDocument::fromJson(bodyOf(first)).object().value("token").toString().toLatin1();
    // Each pairing makes a new token even for the same PIN, so two remotes never share one.
    QVERIFY(token
        != QJsonDocument::fromJson(bodyOf(second)).object().value("token").toString().toLatin1());
    // Over the socket as over POST, the token stands for the PIN; an unknown one does not.
    auto live = openLive();
    QTRY_VERIFY_WITH_TIMEOUT(!live->messages.isEmpty(), 10000);
    live->sendText("{\"action\":\"home-score+1\",\"token\":\"" + token + "\"}");
    QTRY_VERIFY_WITH_TIMEOUT(live->messages.contains("{\"status\":200,\"rev\":1}"), 10000);
    QByteArray forged = token;
    // Changes one character to one it certainly is not: an a becomes b, anything else becomes a.
    // The token keeps its length, so it is refused for its content alone.
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    QCOMPARE(statusOf(exchange(m_server->port(),
                 post("{\"action\":\"home-score+1\",\"token\":\"" + forged + "\"}"))),
        403);
    // One action in all: the token's ran, the altered one's did not.
    QCOMPARE(m_target->actions, QList<BoardAction> { BoardAction::HomeScoreUp });
}

void TestFeedServer::screensHostAndOrigin_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<bool>("upgrade"); // a WebSocket upgrade rather than an action
    QTest::addColumn<int>("status");
    // "PORT" stands for the server's port.
    QTest::newRow("loopback address") << QByteArray("Host: 127.0.0.1:PORT\r\n") << false << 200;
    // Host names are compared without regard to case.
    QTest::newRow("localhost") << QByteArray("Host: LocalHost:PORT\r\n") << false << 200;
    QTest::newRow("IPv6 loopback") << QByteArray("Host: [::1]:PORT\r\n") << false << 200;
    QTest::newRow("own origin") << QByteArray(
        "Host: localhost:PORT\r\nOrigin: http://localhost:PORT\r\n")
                                << false << 200;
    // A name from elsewhere can be made to point at this machine, and a browser would then treat
    // the feed as that site's own. Checking the Host field catches this, as the browser still
    // sends the name it was given.
    QTest::newRow("a rebinding name") << QByteArray("Host: evil.example:PORT\r\n") << false << 421;
    QTest::newRow("no Host") << QByteArray() << false << 400;
    QTest::newRow("foreign origin")
        << QByteArray("Host: localhost:PORT\r\nOrigin: http://evil.example\r\n") << false << 403;
    // Browsers send "null" for pages without an origin of their own, such as sandboxed frames. It
    // counts as foreign, not as missing.
    QTest::newRow("origin null") << QByteArray("Host: localhost:PORT\r\nOrigin: null\r\n") << false
                                 << 403;
    // The port is part of an origin, so another server on the same machine is foreign too.
    QTest::newRow("origin on another port")
        << QByteArray("Host: localhost:PORT\r\nOrigin: http://localhost:1\r\n") << false << 403;
    // Programs other than browsers send no Origin, so its absence is accepted; only one that is
    // present and different is refused.
    QTest::newRow("upgrade without origin")
        << QByteArray("Host: 127.0.0.1:PORT\r\n") << true << 101;
    QTest::newRow("upgrade from own origin")
        << QByteArray("Host: 127.0.0.1:PORT\r\nOrigin: http://127.0.0.1:PORT\r\n") << true << 101;
    QTest::newRow("upgrade from a foreign origin")
        << QByteArray("Host: 127.0.0.1:PORT\r\nOrigin: http://evil.example\r\n") << true << 403;
    QTest::newRow("upgrade to a rebinding name")
        << QByteArray("Host: evil.example\r\n") << true << 421;
}

void TestFeedServer::screensHostAndOrigin()
{
    QFETCH(QByteArray, fields);
    QFETCH(bool, upgrade);
    QFETCH(int, status);
    // The port is known only once the server listens, which is after the table was written, so it
    // is filled in here. QFETCH made a copy, so the row itself does not change.
    fields.replace("PORT", QByteArray::number(m_server->port()));
    // The PIN is right in every row, so the Host and Origin fields alone decide the outcome.
    const QByteArray body = actionBody("home-score+1", kPin);
    const QByteArray request = upgrade
        ? "GET /api/live HTTP/1.1\r\n" + fields
            + "Upgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
        : "POST /api/action HTTP/1.1\r\n" + fields + "Content-Type: application/json\r\n"
            + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QTcpSocket socket;
    QByteArray answer;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.write(request);
    // An accepted upgrade has no body to wait for, as WebSocket messages follow its head, so the
    // status line is enough to stop on.
    QTRY_VERIFY_WITH_TIMEOUT(answerComplete(answer) || answer.startsWith("HTTP/1.1 101"), 10000);
    QCOMPARE(statusOf(answer), status);
    // The action runs exactly when the answer is 200. An upgrade that succeeds with 101 runs none.
    QCOMPARE(m_target->actions.size(), status == 200 ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestFeedServer)
#include "tst_feed_server.moc"
