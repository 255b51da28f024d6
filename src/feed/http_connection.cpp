#include "feed/http_connection.h"

#include "feed/feed_server.h"
#include "feed/request_head.h"
#include "feed/websocket.h"

#include <QTcpSocket>

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace {
// QAbstractSocket can only close both ways at once.
void stopSending(qintptr descriptor)
{
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(descriptor), SD_SEND);
#else
    ::shutdown(int(descriptor), SHUT_WR);
#endif
}
} // namespace

HttpConnection::HttpConnection(FeedServer *server, QTcpSocket *socket, const QString &address)
    : QObject(server)
    , m_server(server)
    , m_socket(socket)
    , m_address(address)
{
    const FeedLimits &limits = server->limits();
    m_socket->setParent(this);
    // The socket buffers no more than one request could need, so a sender of endless
    // bytes costs nothing but its refusal.
    m_socket->setReadBufferSize(limits.headBytes + limits.bodyBytes + 4096);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HttpConnection::deadlinePassed);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::finish);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::written);
    enter(Phase::Reading);
    readRequests();
}

void HttpConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    emit finished();
    deleteLater();
}

void HttpConnection::enter(Phase phase)
{
    const FeedLimits &limits = m_server->limits();
    m_phase = phase;
    m_deadline.start(phase == Phase::Reading ? limits.requestMs
            : phase == Phase::Writing        ? limits.writeMs
                                             : limits.closingMs);
}

// Reading while nothing waits to be sent, writing while something does: each phase's
// deadline starts when it is entered, so a client that neither finishes a request nor
// reads its answers is dropped within one deadline.
void HttpConnection::updatePhase()
{
    if (m_finished || m_phase == Phase::Closing)
        return;
    const Phase now = m_socket->bytesToWrite() > 0 ? Phase::Writing : Phase::Reading;
    if (now != m_phase)
        enter(now);
}

void HttpConnection::deadlinePassed()
{
    if (m_phase == Phase::Reading && m_socket->bytesAvailable() > 0)
        refuse(FeedRoutes::error(408, "request incomplete"));
    else
        finish();
}

void HttpConnection::refuse(const FeedRoutes::Answer &answer)
{
    send(answer, false, false);
}

void HttpConnection::readRequests()
{
    if (m_finished)
        return;
    if (m_phase == Phase::Closing) {
        m_socket->readAll();
        return;
    }
    const FeedLimits &limits = m_server->limits();
    // A client that sends requests without reading the answers waits until it has read
    // them: the answers never pile up in memory.
    while (m_phase != Phase::Closing && m_socket->bytesToWrite() <= limits.backlogBytes) {
        // Peek, so that nothing is taken before the whole request is there.
        const QByteArray data = m_socket->peek(limits.headBytes + 4);
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0) {
            if (data.size() > limits.headBytes)
                refuse(FeedRoutes::error(431, "request head over 8 KiB"));
            break;
        }
        const std::optional<RequestHead> head = parseRequestHead(data.left(end));
        if (!head) {
            refuse(FeedRoutes::error(400, "malformed request"));
            break;
        }
        if (const std::optional<FeedRoutes::Answer> refused = m_server->routes().screen(*head)) {
            refuse(*refused);
            break;
        }
        if (head->path == "/api/live" && head->wantsWebSocket() && head->method == "GET") {
            upgrade(*head, end + 4);
            return;
        }
        if (!head->field("transfer-encoding").isEmpty()) {
            refuse(FeedRoutes::error(411, "a body needs Content-Length"));
            break;
        }
        const QByteArray lengthText = head->field("content-length");
        const bool digits = std::all_of(
            lengthText.cbegin(), lengthText.cend(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            refuse(FeedRoutes::error(400, "malformed Content-Length"));
            break;
        }
        // Ten digits and more are over the limit whatever they say.
        const qint64 length
            = lengthText.size() > 9 ? qint64(limits.bodyBytes) + 1 : lengthText.toLongLong();
        if (length > limits.bodyBytes) {
            refuse(FeedRoutes::error(413, "request body over 4 KiB"));
            break;
        }
        if (m_socket->bytesAvailable() < end + 4 + length)
            break; // the rest is on its way; the deadline guards the wait
        m_socket->skip(end + 4);
        const QByteArray body = m_socket->read(length);
        const FeedRoutes::Answer answer = m_server->routes().answer(*head, body, m_address);
        send(answer, head->keepAlive() && answer.status < 400, head->method == "HEAD");
        // A request answered: the next one has its own time.
        if (m_phase == Phase::Reading)
            enter(Phase::Reading);
    }
    updatePhase();
}

void HttpConnection::send(const FeedRoutes::Answer &answer, bool keepAlive, bool headOnly)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' '
        + FeedRoutes::reason(answer.status) + "\r\nContent-Type: " + answer.contentType
        + "\r\nContent-Length: " + QByteArray::number(answer.body.size())
        + "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    if (!answer.allow.isEmpty())
        out += "Allow: " + answer.allow + "\r\n";
    out += answer.headers;
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly)
        out += answer.body;
    m_socket->write(out);
    if (!keepAlive) {
        enter(Phase::Closing);
        written();
    }
}

void HttpConnection::written()
{
    if (m_finished)
        return;
    if (m_phase != Phase::Closing) {
        updatePhase();
        if (m_socket->bytesAvailable() > 0)
            readRequests();
        return;
    }
    if (m_socket->bytesToWrite() > 0)
        return;
    m_socket->readAll();
    if (!m_lingering) {
        m_lingering = true;
        // The client learns at once that the answer is whole, also one that reads to the
        // end of the stream.
        stopSending(m_socket->socketDescriptor());
        m_deadline.start(std::min(m_server->limits().lingerMs, m_deadline.remainingTime()));
    }
}

void HttpConnection::upgrade(const RequestHead &head, qsizetype headLength)
{
    if (head.field("sec-websocket-version") != "13") {
        FeedRoutes::Answer answer = FeedRoutes::error(426, "WebSocket version 13 only");
        answer.headers = "Sec-WebSocket-Version: 13\r\n";
        refuse(answer);
        return;
    }
    const std::optional<QByteArray> key = ws::acceptKey(head.field("sec-websocket-key"));
    if (!key) {
        refuse(FeedRoutes::error(400, "bad Sec-WebSocket-Key"));
        return;
    }
    if (!m_server->webSocketRoom(m_address)) {
        refuse(FeedRoutes::error(503, "too many live connections"));
        return;
    }
    m_socket->skip(headLength);
    QTcpSocket *socket = m_socket;
    socket->disconnect(this);
    socket->setParent(nullptr);
    m_socket = nullptr;
    m_finished = true;
    m_deadline.stop();
    emit finished();
    deleteLater();
    m_server->openWebSocket(socket, m_address, *key);
}
