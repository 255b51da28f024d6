#include "board/board_state.h"
#include "feed/feed_server.h"
#include "feed/feed_settings.h"
#include "feed/state_json.h"
#include "support/feed_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>

#include <limits>
#include <memory>

namespace {
const QString kPin = QStringLiteral("123456");

QByteArray actionBody(const QString &action, const QString &pin)
{
    return QStringLiteral("{\"action\":\"%1\",\"pin\":\"%2\"}").arg(action, pin).toUtf8();
}

QByteArray post(const QByteArray &body, const QByteArray &type = "application/json")
{
    return "POST /api/action HTTP/1.1\r\nHost: x\r\nContent-Type: " + type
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
    void stateJsonCarriesExtremeValues_data();
    void stateJsonCarriesExtremeValues();
    void servesTheState();
    void servesThePagesWhole_data();
    void servesThePagesWhole();
    void refusesBadRequests_data();
    void refusesBadRequests();
    void answersSeveralRequestsOnOneConnection();
    void refusesASlowSender();
    void answersAPipelineAsItIsRead();
    void runsEveryAction();
    void refusesBadActions_data();
    void refusesBadActions();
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

private:
    QNetworkReply *get(const QString &path);
    std::unique_ptr<QWebSocket> openLive(QList<QString> *messages);

    std::unique_ptr<BoardPublisher> m_board;
    std::unique_ptr<RecordingTarget> m_target;
    std::unique_ptr<FeedServer> m_server;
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
    m_server->setMessageSpacing(0);
    QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
}

void TestFeedServer::cleanup()
{
    m_server.reset();
    m_target.reset();
    m_board.reset();
}

QNetworkReply *TestFeedServer::get(const QString &path)
{
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path)));
    QNetworkReply *reply = m_network.get(request);
    reply->setParent(this);
    return reply;
}

std::unique_ptr<QWebSocket> TestFeedServer::openLive(QList<QString> *messages)
{
    auto socket = std::make_unique<QWebSocket>();
    QWebSocket *raw = socket.get();
    connect(raw, &QWebSocket::textMessageReceived, raw,
        [messages](const QString &message) { messages->append(message); });
    raw->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/live").arg(m_server->port())));
    return socket;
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
    QCOMPARE(stateJson(state),
        QByteArray("{\"v\":1,\"rev\":7,\"home\":{\"score\":3,\"penalties\":2,\"timeouts\":1},"
                   "\"guest\":{\"score\":12,\"penalties\":0,\"timeouts\":3},\"period\":1,"
                   "\"periodShown\":true,\"penaltiesShown\":true,\"clock\":{\"text\":\"12:34\","
                   "\"full\":\"12:34.5\",\"running\":true,\"countdown\":true,\"kind\":\"game\","
                   "\"stop\":\"30:00.0\"},\"colors\":{\"period\":\"#00ff00\",\"digits\":"
                   "\"#ff0000\",\"penalties\":\"#ffff00\",\"timeouts\":\"#0000ff\","
                   "\"background\":\"#010203\"},\"size\":30,\"panelHidden\":false}"));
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
    QTest::newRow("highest") << std::numeric_limits<int>::max() << QStringLiteral("99:59") << 2
                             << 0xffffffu << quint64(9007199254740991);
    QTest::newRow("quotes and controls")
        << -5 << QStringLiteral("\"\\\n\t\x01<>") << 1 << 0x123456u << quint64(1);
    QTest::newRow("beyond ASCII") << 1000 << QStringLiteral("Čas ♥ 𝄞") << 1 << 0xabcdefu
                                  << quint64(42);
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
    const char *kinds[] = { "timeout", "game", "break" };
    QCOMPARE(clock.value("kind").toString(), QString::fromLatin1(kinds[kind]));
    QCOMPARE(json.value("colors").toObject().value("digits").toString(),
        QStringLiteral("#%1").arg(color & 0xffffff, 6, 16, QLatin1Char('0')));
}

void TestFeedServer::servesTheState()
{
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
    QTest::newRow("overlay") << "/overlay" << QByteArray("data-page=\"overlay\"");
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
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/html"));
    const QByteArray page = reply->readAll();
    QVERIFY(page.contains(marker));
    // Self-contained: the live script is inside, nothing is fetched from elsewhere.
    QVERIFY(page.contains("new WebSocket"));
    QVERIFY(!page.contains(" src="));
    QVERIFY(!page.contains("href=\"http"));
    QVERIFY(!page.contains("@import"));
    QVERIFY(!page.contains("url(http"));
}

void TestFeedServer::refusesBadRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");

    const QByteArray host = "Host: x\r\n";
    QTest::newRow("unknown path") << "GET /nothing HTTP/1.1\r\n" + host + "\r\n" << 404;
    QTest::newRow("path below a page") << "GET /overlay/x HTTP/1.1\r\n" + host + "\r\n" << 404;
    QTest::newRow("DELETE on the state") << "DELETE /api/state HTTP/1.1\r\n" + host + "\r\n" << 405;
    QTest::newRow("POST on a page") << post("{}").replace("/api/action", "/overlay") << 405;
    QTest::newRow("GET on the action") << "GET /api/action HTTP/1.1\r\n" + host + "\r\n" << 405;
    QTest::newRow("OPTIONS on the action") << "OPTIONS /api/action HTTP/1.1\r\n" + host + "\r\n"
                                           << 405;
    QTest::newRow("live without an upgrade") << "GET /api/live HTTP/1.1\r\n" + host + "\r\n" << 426;
    QTest::newRow("body over 4 KiB") << post(QByteArray(4097, 'x')) << 413;
    QTest::newRow("length far over 4 KiB")
        << "POST /api/action HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n"_qba << 413;
    QTest::newRow("head over 8 KiB") << "GET /api/state HTTP/1.1\r\nX-Big: " + QByteArray(8200, 'a')
            + "\r\n\r\n" << 431;
    QTest::newRow("endless head") << "GET /api/state HTTP/1.1\r\nX-Big: " + QByteArray(50000, 'a')
                                  << 431;
    QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << 400;
    QTest::newRow("HTTP/2 start line") << QByteArray("GET /api/state HTTP/2\r\n\r\n") << 400;
    QTest::newRow("absolute target")
        << QByteArray("GET http://x/api/state HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("field without a colon")
        << "GET /api/state HTTP/1.1\r\nbroken\r\n\r\n"_qba << 400;
    QTest::newRow("folded field") << "GET /api/state HTTP/1.1\r\nA: b\r\n c\r\n\r\n"_qba << 400;
    QTest::newRow("two lengths") << "POST /api/action HTTP/1.1\r\nContent-Length: 2\r\n"
                                    "Content-Length: 3\r\n\r\n{}"_qba
                                 << 400;
    QTest::newRow("signed length")
        << "POST /api/action HTTP/1.1\r\nContent-Length: -1\r\n\r\n"_qba << 400;
    QTest::newRow("chunked body") << "POST /api/action HTTP/1.1\r\nTransfer-Encoding: chunked"
                                     "\r\n\r\n0\r\n\r\n"_qba
                                  << 411;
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
    QVERIFY(bodyOf(answer).startsWith("{\"error\":"));
    if (status == 405)
        QVERIFY(answer.contains("\r\nAllow: "));
    QVERIFY(m_target->actions.isEmpty());
    QCOMPARE(m_board->state().revision, before.revision);
}

void TestFeedServer::answersSeveralRequestsOnOneConnection()
{
    const QByteArray one = "GET /api/state HTTP/1.1\r\nHost: x\r\n\r\n";
    QTcpSocket socket;
    QByteArray answers;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answers += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.write(one + one + post(actionBody("home-score+1", kPin)) + one);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count("HTTP/1.1 200 OK"), 4, 10000);
    QVERIFY(answers.contains("\"score\":1"));
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
}

void TestFeedServer::answersAPipelineAsItIsRead()
{
    // Far more answers than the server holds for one client: it answers as they are read,
    // every one of them, in order.
    const int requests = 300;
    QByteArray pipeline;
    for (int i = 0; i < requests; ++i)
        pipeline += "GET /overlay?n=" + QByteArray::number(i) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    pipeline += "GET /api/state HTTP/1.1\r\nHost: x\r\n\r\n";
    QTcpSocket socket;
    QByteArray answers;
    socket.setReadBufferSize(1);
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.write(pipeline);
    QTest::qWait(300); // the client reads nothing meanwhile
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answers += socket.readAll(); });
    socket.setReadBufferSize(0);
    answers += socket.readAll();
    QTRY_VERIFY_WITH_TIMEOUT(answers.endsWith(stateJson(m_board->state())), 30000);
    QCOMPARE(answers.count("HTTP/1.1 200 OK"), requests + 1);
}

void TestFeedServer::refusesASlowSender()
{
    m_server->setIdleTimeout(200);
    const QByteArray answer = exchange(m_server->port(), "GET /api/state HTTP/1.1\r\nHo");
    QCOMPARE(statusOf(answer), 408);
}

void TestFeedServer::runsEveryAction()
{
    for (const BoardAction action : allActions()) {
        const QByteArray answer
            = exchange(m_server->port(), post(actionBody(actionName(action), kPin)));
        QCOMPARE(statusOf(answer), 200);
        QCOMPARE(m_target->actions.last(), action);
        const QJsonObject json = QJsonDocument::fromJson(bodyOf(answer)).object();
        QCOMPARE(json.value("rev").toInteger(), qint64(m_board->state().revision));
    }
    QCOMPARE(m_target->actions, allActions());
}

void TestFeedServer::refusesBadActions_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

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
    QTest::newRow("PIN as a number")
        << QByteArray("{\"action\":\"home-score+1\",\"pin\":123456}") << 403;
}

void TestFeedServer::refusesBadActions()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const quint64 revision = m_board->state().revision;
    QCOMPARE(statusOf(exchange(m_server->port(), post(body))), status);
    QVERIFY(m_target->actions.isEmpty());
    QCOMPARE(m_board->state().revision, revision);
}

void TestFeedServer::locksOutAGuesser()
{
    for (int i = 0; i < PinGuard::kAttempts; ++i)
        QCOMPARE(statusOf(exchange(m_server->port(), post(actionBody("panel", "000000")))), 403);
    const QByteArray right = post(actionBody("home-score+1", kPin));
    QCOMPARE(statusOf(exchange(m_server->port(), right)), 429);
    m_now += PinGuard::kLockMs - 1;
    QCOMPARE(statusOf(exchange(m_server->port(), right)), 429);
    QVERIFY(m_target->actions.isEmpty());
    m_now += 1;
    QCOMPARE(statusOf(exchange(m_server->port(), right)), 200);
    QCOMPARE(m_target->actions, QList<BoardAction> { BoardAction::HomeScoreUp });
}

void TestFeedServer::forgetsOldWrongPins()
{
    const QByteArray wrong = post(actionBody("panel", "999999"));
    for (int i = 0; i < PinGuard::kAttempts - 1; ++i)
        QCOMPARE(statusOf(exchange(m_server->port(), wrong)), 403);
    m_now += PinGuard::kWindowMs;
    for (int i = 0; i < PinGuard::kAttempts - 1; ++i)
        QCOMPARE(statusOf(exchange(m_server->port(), wrong)), 403);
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
    QTest::newRow("no PIN at all") << ""
                                   << "" << false;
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
    m_board->update([](BoardState &state) { state.guest.score = 9; });
    QList<QString> messages;
    auto socket = openLive(&messages);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
    QCOMPARE(messages.first().toUtf8(), stateJson(m_board->state()));
    QCOMPARE(m_server->webSocketCount(), 1);

    m_board->update([](BoardState &state) { state.clockText = QStringLiteral("00:01"); });
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 10000);
    QCOMPARE(messages.last().toUtf8(), stateJson(m_board->state()));

    socket->close();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), 0, 10000);
}

void TestFeedServer::liveCoalescesOnePassIntoOneMessage()
{
    QList<QString> messages;
    auto socket = openLive(&messages);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
    QSignalSpy sent(m_server.get(), &FeedServer::broadcast);
    for (int i = 1; i <= 5; ++i)
        m_board->update([i](BoardState &state) { state.home.score = i; });
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 10000);
    QTest::qWait(100);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(messages.last().toUtf8(), stateJson(m_board->state()));
}

void TestFeedServer::liveRunsActions()
{
    QList<QString> messages;
    auto socket = openLive(&messages);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
    socket->sendTextMessage(QString::fromUtf8(actionBody("home-score+1", kPin)));
    QTRY_VERIFY_WITH_TIMEOUT(
        messages.contains(QStringLiteral("{\"status\":200,\"rev\":1}")), 10000);
    QCOMPARE(m_target->actions, QList<BoardAction> { BoardAction::HomeScoreUp });
    socket->sendTextMessage(QString::fromUtf8(actionBody("home-score+1", "654321")));
    QTRY_VERIFY_WITH_TIMEOUT(
        messages.contains(QStringLiteral("{\"status\":403,\"error\":\"wrong PIN\"}")), 10000);
    QCOMPARE(m_target->actions.size(), 1);
}

void TestFeedServer::liveClosesOnAnOversizedMessage()
{
    QList<QString> messages;
    auto socket = openLive(&messages);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
    QSignalSpy closed(socket.get(), &QWebSocket::disconnected);
    socket->sendTextMessage(QString(FeedServer::kMessageLimit + 1, QLatin1Char('x')));
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), 0, 10000);
    QVERIFY(m_target->actions.isEmpty());
}

void TestFeedServer::liveRefusesConnectionsOverTheLimit()
{
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    std::vector<QList<QString>> messages(FeedServer::kMaxWebSockets);
    for (int i = 0; i < FeedServer::kMaxWebSockets; ++i)
        sockets.push_back(openLive(&messages[i]));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), FeedServer::kMaxWebSockets, 30000);
    const QByteArray upgrade
        = "GET /api/live HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
          "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
          "Sec-WebSocket-Version: 13\r\n\r\n";
    QCOMPARE(statusOf(exchange(m_server->port(), upgrade)), 503);
    sockets.back()->close();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->webSocketCount(), FeedServer::kMaxWebSockets - 1, 10000);
    QVERIFY(exchange(m_server->port(), upgrade).startsWith("HTTP/1.1 101"));
}

// The text messages in WebSocket frames from the server (never masked); a message cut short
// at the end stays in the buffer.
static QList<QByteArray> takeMessages(QByteArray &buffer)
{
    QList<QByteArray> messages;
    QByteArray message;
    qsizetype at = 0;
    while (buffer.size() - at >= 2) {
        const auto head = static_cast<unsigned char>(buffer.at(at));
        quint64 length = static_cast<unsigned char>(buffer.at(at + 1)) & 0x7f;
        qsizetype start = at + 2;
        const int extra = length == 126 ? 2 : length == 127 ? 8 : 0;
        if (buffer.size() - start < extra)
            break;
        if (extra) {
            length = 0;
            for (int i = 0; i < extra; ++i)
                length = length << 8 | static_cast<unsigned char>(buffer.at(start + i));
            start += extra;
        }
        if (quint64(buffer.size() - start) < length)
            break;
        message += buffer.mid(start, qsizetype(length));
        at = start + qsizetype(length);
        if (head & 0x80) {
            messages.append(message);
            message.clear();
            buffer.remove(0, at);
            at = 0;
        }
    }
    return messages;
}

void TestFeedServer::liveGivesASlowReaderTheNewestState()
{
    QList<QString> fast;
    auto fastSocket = openLive(&fast);
    QTRY_COMPARE_WITH_TIMEOUT(fast.size(), 1, 10000);

    // The slow one speaks WebSocket by hand, so that it can stop reading for as long as it
    // likes; big states fill the system's buffers quickly.
    QTcpSocket slow;
    QByteArray received;
    slow.connectToHost(QHostAddress::LocalHost, m_server->port());
    QTRY_COMPARE(slow.state(), QAbstractSocket::ConnectedState);
    slow.write("GET /api/live HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
               "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
               "Sec-WebSocket-Version: 13\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_server->webSocketCount() == 2, 10000);
    slow.setReadBufferSize(1);

    const QString padding(200'000, QLatin1Char('9'));
    const int updates = 60;
    for (int i = 1; i <= updates; ++i) {
        m_board->update([&](BoardState &state) {
            state.home.score = i;
            state.stopText = padding;
        });
        QTRY_COMPARE_WITH_TIMEOUT(fast.size(), 1 + i, 10000);
    }
    QCOMPARE(fast.last().toUtf8(), stateJson(m_board->state()));

    slow.setReadBufferSize(0);
    connect(&slow, &QTcpSocket::readyRead, this, [&] { received += slow.readAll(); });
    received += slow.readAll();
    QTRY_VERIFY_WITH_TIMEOUT(received.contains("\r\n\r\n"), 10000);
    QVERIFY(received.startsWith("HTTP/1.1 101"));
    received.remove(0, received.indexOf("\r\n\r\n") + 4);
    QList<QByteArray> messages;
    QTRY_VERIFY_WITH_TIMEOUT(
        (messages += takeMessages(received),
            !messages.isEmpty() && messages.last() == stateJson(m_board->state())),
        60000);
    // It got fewer than all, the newest last, and what it got came in order.
    QVERIFY2(messages.size() < 1 + updates, qPrintable(QString::number(messages.size())));
    quint64 previous = 0;
    for (const QByteArray &message : std::as_const(messages)) {
        const quint64 revision = QJsonDocument::fromJson(message).object().value("rev").toInteger();
        QVERIFY(revision >= previous);
        previous = revision;
    }
}

void TestFeedServer::reportsAPortTaken()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    FeedServer second(m_board.get(), m_target.get(), kPin);
    QVERIFY(!second.listen(QHostAddress::LocalHost, holder.serverPort()));
    QVERIFY(!second.isListening());
    // The first server goes on serving.
    QCOMPARE(statusOf(exchange(m_server->port(), "GET /api/state HTTP/1.1\r\n\r\n")), 200);

    FeedSettings settings;
    settings.port = holder.serverPort();
    QVERIFY(second.portTaken());
    QCOMPARE(feedMenuText(settings, false, second.portTaken(), second.errorString()),
        QStringLiteral("Přenos nedostupný: port %1 obsazen").arg(holder.serverPort()));
    settings.pin = kPin;
    QCOMPARE(feedMenuText(settings, true, false, QString()),
        QStringLiteral("Dálkové ovládání: http://127.0.0.1:%1/remote, PIN 123456")
            .arg(holder.serverPort()));
}

QTEST_GUILESS_MAIN(TestFeedServer)
#include "tst_feed_server.moc"
