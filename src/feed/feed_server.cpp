#include "feed/feed_server.h"

#include "board/actions.h"
#include "board/board_state.h"
#include "feed/action_request.h"
#include "feed/request_head.h"
#include "feed/state_json.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 426:
        return "Upgrade Required";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    }
    return "Error";
}

QByteArray errorJson(const char *text)
{
    return QByteArrayLiteral("{\"error\":\"") + text + "\"}";
}

const QByteArray kJson = QByteArrayLiteral("application/json");

} // namespace

// One HTTP connection until its request is answered (several with keep-alive) or it is
// upgraded to a WebSocket.
class HttpConnection : public QObject
{
public:
    HttpConnection(FeedServer *server, QTcpSocket *socket)
        : QObject(server)
        , m_server(server)
        , m_socket(socket)
    {
        m_socket->setParent(this);
        // The socket buffers no more than one request could need, so a sender of endless
        // bytes costs nothing but its refusal.
        m_socket->setReadBufferSize(FeedServer::kHeadLimit + FeedServer::kBodyLimit + 4096);
        m_idle.setSingleShot(true);
        m_idle.setInterval(server->m_idleMs);
        connect(&m_idle, &QTimer::timeout, this, &HttpConnection::timedOut);
        connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
        connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::finish);
        connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::closeWhenSent);
        m_idle.start();
        readRequests();
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_server->m_http.remove(this);
        m_idle.stop();
        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->abort();
        }
        deleteLater();
    }

private:
    void timedOut()
    {
        if (!m_closing && m_socket->bytesAvailable() > 0)
            refuse(408, "request incomplete");
        else
            finish();
    }

    void refuse(int status, const char *text)
    {
        FeedServer::Answer answer;
        answer.status = status;
        answer.contentType = kJson;
        answer.body = errorJson(text);
        send(answer, false, false);
    }

    void readRequests()
    {
        if (m_closing)
            m_socket->readAll();
        // A client that sends requests without reading the answers waits until it has read
        // them: the answers never pile up in memory.
        while (!m_closing && !m_finished && m_socket->bytesToWrite() <= FeedServer::kBacklogBytes) {
            // Peek, so that an upgrade reaches the WebSocket server unread.
            const QByteArray data = m_socket->peek(FeedServer::kHeadLimit + 4);
            const qsizetype end = data.indexOf("\r\n\r\n");
            if (end < 0) {
                if (data.size() > FeedServer::kHeadLimit)
                    refuse(431, "request head over 8 KiB");
                return;
            }
            const std::optional<RequestHead> head = parseRequestHead(data.left(end));
            if (!head) {
                refuse(400, "malformed request");
                return;
            }
            if (head->path == "/api/live" && head->wantsWebSocket() && head->method == "GET") {
                handOver();
                return;
            }
            if (!head->field("transfer-encoding").isEmpty()) {
                refuse(411, "a body needs Content-Length");
                return;
            }
            const QByteArray lengthText = head->field("content-length");
            const bool digits = std::all_of(lengthText.cbegin(), lengthText.cend(),
                [](char c) { return c >= '0' && c <= '9'; });
            if (!digits) {
                refuse(400, "malformed Content-Length");
                return;
            }
            // Ten digits and more are over the limit whatever they say.
            const qint64 length = lengthText.size() > 9 ? qint64(FeedServer::kBodyLimit) + 1
                                                        : lengthText.toLongLong();
            if (length > FeedServer::kBodyLimit) {
                refuse(413, "request body over 4 KiB");
                return;
            }
            const qint64 whole = end + 4 + length;
            if (m_socket->bytesAvailable() < whole)
                return; // the rest is on its way; the idle timer guards the wait
            m_socket->skip(end + 4);
            const QByteArray body = m_socket->read(length);
            const FeedServer::Answer answer
                = m_server->answer(*head, body, m_socket->peerAddress());
            send(answer, head->keepAlive() && answer.status < 400, head->method == "HEAD");
            m_idle.start(m_server->m_idleMs);
        }
    }

    void send(const FeedServer::Answer &answer, bool keepAlive, bool headOnly)
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' '
            + reason(answer.status) + "\r\nContent-Type: " + answer.contentType
            + "\r\nContent-Length: " + QByteArray::number(answer.body.size())
            + "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
        if (!answer.allow.isEmpty())
            out += "Allow: " + answer.allow + "\r\n";
        out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        if (!headOnly)
            out += answer.body;
        m_socket->write(out);
        if (!keepAlive) {
            m_closing = true;
            closeWhenSent();
        }
    }

    // Closing a socket with unread bytes makes the system reset the connection, and a reset
    // can reach the client before it has read the answer (a 413 for a body still on its
    // way). So the rest is read and dropped for a short while after the answer is out.
    void closeWhenSent()
    {
        if (!m_closing && !m_finished) {
            if (m_socket->bytesAvailable() > 0)
                readRequests();
            return;
        }
        if (m_socket->bytesToWrite() > 0)
            return;
        m_socket->readAll();
        if (!m_lingering) {
            m_lingering = true;
            m_idle.start(kLingerMs);
        }
    }

    void handOver()
    {
        m_socket->disconnect(this);
        QTcpSocket *socket = m_socket;
        m_socket = nullptr;
        m_finished = true;
        m_server->m_http.remove(this);
        m_idle.stop();
        if (!m_server->takeWebSocket(socket)) {
            const QByteArray body = errorJson("too many live connections");
            socket->setParent(nullptr);
            socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                          "Content-Length: "
                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
        deleteLater();
    }

    FeedServer *m_server;
    QTcpSocket *m_socket;
    QTimer m_idle;
    bool m_closing = false;
    bool m_lingering = false;
    bool m_finished = false;
    static constexpr int kLingerMs = 500;
};

FeedServer::FeedServer(BoardPublisher *board, ActionTarget *actions, const QString &pin,
    QObject *parent, PinGuard::Clock clock)
    : QObject(parent)
    , m_board(board)
    , m_actions(actions)
    , m_pins(pin, clock ? std::move(clock) : [] {
        static QElapsedTimer since;
        if (!since.isValid())
            since.start();
        return since.elapsed();
    })
    , m_tcp(new QTcpServer(this))
    , m_webSockets(new QWebSocketServer(QStringLiteral("Velorina"),
          QWebSocketServer::NonSecureMode, this))
{
    m_webSockets->setHandshakeTimeout(kIdleMs);
    connect(m_tcp, &QTcpServer::newConnection, this, &FeedServer::acceptConnections);
    connect(m_webSockets, &QWebSocketServer::newConnection, this, &FeedServer::acceptWebSocket);
    connect(m_board, &BoardPublisher::changed, this, &FeedServer::boardChanged);
    m_sendTimer.setSingleShot(true);
    connect(&m_sendTimer, &QTimer::timeout, this, &FeedServer::sendLive);
    m_liveJson = QString::fromUtf8(stateJson(m_board->state()));
}

FeedServer::~FeedServer()
{
    for (QWebSocket *socket : std::as_const(m_live)) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool FeedServer::listen(const QHostAddress &address, quint16 port)
{
    return m_tcp->listen(address, port);
}

bool FeedServer::isListening() const
{
    return m_tcp->isListening();
}

quint16 FeedServer::port() const
{
    return m_tcp->serverPort();
}

QString FeedServer::errorString() const
{
    return m_tcp->errorString();
}

bool FeedServer::portTaken() const
{
    return m_tcp->serverError() == QAbstractSocket::AddressInUseError;
}

void FeedServer::acceptConnections()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        if (m_http.size() >= kMaxHttpConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_http.insert(new HttpConnection(this, socket));
    }
}

FeedServer::Answer FeedServer::page(const QString &name) const
{
    // Each page is one file when served: the shared live-state script is put in at the
    // marker, so that a browser source never needs a second request.
    static const QByteArray marker = QByteArrayLiteral("<script src=\"live.js\"></script>");
    QFile file(QStringLiteral(":/web/") + name);
    QFile script(QStringLiteral(":/web/live.js"));
    Answer answer;
    if (!file.open(QIODevice::ReadOnly) || !script.open(QIODevice::ReadOnly)) {
        answer.status = 404;
        answer.contentType = kJson;
        answer.body = errorJson("not found");
        return answer;
    }
    answer.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    answer.body = file.readAll();
    answer.body.replace(marker, "<script>\n" + script.readAll() + "</script>");
    return answer;
}

FeedServer::Answer FeedServer::answer(
    const RequestHead &head, const QByteArray &body, const QHostAddress &peer)
{
    struct Route
    {
        const char *path;
        const char *method;
    };
    static const Route routes[] = {
        { "/api/state", "GET" },
        { "/api/live", "GET" },
        { "/api/action", "POST" },
        { "/overlay", "GET" },
        { "/board", "GET" },
        { "/remote", "GET" },
    };
    Answer result;
    result.contentType = kJson;
    const Route *route = nullptr;
    for (const Route &candidate : routes) {
        if (head.path == candidate.path)
            route = &candidate;
    }
    if (!route) {
        result.status = 404;
        result.body = errorJson("not found");
        return result;
    }
    const bool get = qstrcmp(route->method, "GET") == 0;
    if (head.method != route->method && !(get && head.method == "HEAD")) {
        result.status = 405;
        result.allow = get ? "GET, HEAD" : route->method;
        result.body = errorJson("method not allowed");
        return result;
    }
    if (head.path == "/api/state") {
        result.body = stateJson(m_board->state());
    } else if (head.path == "/api/live") {
        result.status = 426;
        result.body = errorJson("WebSocket only");
    } else if (head.path == "/api/action") {
        // Only a JSON body is taken: a page of another site cannot send one without the
        // browser asking first, and that question (OPTIONS) is refused.
        if (!head.field("content-type").startsWith(kJson)) {
            result.status = 415;
            result.body = errorJson("send application/json");
            return result;
        }
        return runAction(body, peer);
    } else {
        return page(QString::fromLatin1(head.path.mid(1)) + QStringLiteral(".html"));
    }
    return result;
}

FeedServer::Answer FeedServer::runAction(const QByteArray &body, const QHostAddress &peer)
{
    Answer result;
    result.contentType = kJson;
    const QString address = peer.toString();
    if (m_pins.locked(address)) {
        result.status = 429;
        result.body = errorJson("too many wrong PINs, wait a minute");
        return result;
    }
    const ActionRequest request = parseActionRequest(body);
    if (request.fault == ActionRequest::Fault::BadJson) {
        result.status = 400;
        result.body = errorJson("bad JSON");
        return result;
    }
    switch (m_pins.check(address, request.pin)) {
    case PinGuard::Verdict::Locked:
        result.status = 429;
        result.body = errorJson("too many wrong PINs, wait a minute");
        return result;
    case PinGuard::Verdict::Wrong:
        result.status = 403;
        result.body = errorJson("wrong PIN");
        return result;
    case PinGuard::Verdict::Accepted:
        break;
    }
    if (!request.action) {
        result.status = 400;
        result.body = errorJson("unknown action");
        return result;
    }
    m_actions->runAction(*request.action);
    result.body = "{\"rev\":" + QByteArray::number(m_board->state().revision) + '}';
    return result;
}

bool FeedServer::takeWebSocket(QTcpSocket *socket)
{
    m_upgrading.removeIf([](const QPointer<QTcpSocket> &pending) {
        return !pending || pending->state() != QAbstractSocket::ConnectedState;
    });
    if (m_live.size() + m_upgrading.size() >= kMaxWebSockets)
        return false;
    socket->setParent(m_webSockets);
    m_upgrading.append(socket);
    m_webSockets->handleConnection(socket);
    return true;
}

void FeedServer::acceptWebSocket()
{
    while (QWebSocket *socket = m_webSockets->nextPendingConnection()) {
        socket->setParent(this);
        socket->setMaxAllowedIncomingFrameSize(kMessageLimit);
        socket->setMaxAllowedIncomingMessageSize(kMessageLimit);
        m_live.append(socket);
        connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &message) { liveMessage(socket, message); });
        connect(socket, &QWebSocket::binaryMessageReceived, socket,
            [socket] { socket->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported); });
        connect(socket, &QWebSocket::bytesWritten, this, [this, socket] {
            if (m_behind.contains(socket) && socket->bytesToWrite() <= kBacklogBytes)
                sendTo(socket);
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_live.removeOne(socket);
            m_behind.remove(socket);
            socket->deleteLater();
        });
        // The WebSocket keeps the TCP socket it came from; that one is no longer pending.
        m_upgrading.removeIf([socket](const QPointer<QTcpSocket> &pending) {
            return !pending
                || (pending->peerPort() == socket->peerPort()
                    && pending->peerAddress() == socket->peerAddress());
        });
        m_liveJson = QString::fromUtf8(stateJson(m_board->state()));
        sendTo(socket);
    }
}

void FeedServer::liveMessage(QWebSocket *socket, const QString &message)
{
    if (message.size() > kMessageLimit) {
        socket->close(QWebSocketProtocol::CloseCodeTooMuchData);
        return;
    }
    const Answer result = runAction(message.toUtf8(), socket->peerAddress());
    QByteArray reply = result.body;
    reply.insert(1, "\"status\":" + QByteArray::number(result.status) + ',');
    socket->sendTextMessage(QString::fromUtf8(reply));
}

void FeedServer::boardChanged()
{
    if (m_sendTimer.isActive())
        return;
    const qint64 since = m_sinceSend.isValid() ? m_sinceSend.elapsed() : m_spacingMs;
    // Writes made in one pass of the event loop leave as one message.
    m_sendTimer.start(int(std::max<qint64>(0, m_spacingMs - since)));
}

void FeedServer::sendLive()
{
    m_sinceSend.start();
    m_liveJson = QString::fromUtf8(stateJson(m_board->state()));
    for (QWebSocket *socket : std::as_const(m_live)) {
        if (socket->bytesToWrite() > kBacklogBytes)
            m_behind.insert(socket);
        else
            sendTo(socket);
    }
    emit broadcast(m_board->state().revision);
}

void FeedServer::sendTo(QWebSocket *socket)
{
    m_behind.remove(socket);
    socket->sendTextMessage(m_liveJson);
}
