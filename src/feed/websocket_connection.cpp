/*
 * Serves one upgraded client, driven by the socket's signals and by timers. Received bytes pass
 * through the frame reader to handle, whose answers share the socket's send buffer with the
 * states; how much waits there decides whether a state is skipped or the client closed. Ending has
 * two steps: close sends a close frame and waits for the client, finish drops the socket and
 * schedules deletion. Each takes effect once, so timers and handlers may both call them.
 */
#include "feed/websocket_connection.h"

#include "feed/feed_server.h"

#include <QTcpSocket>

#include <algorithm>

WebSocketConnection::WebSocketConnection(
    FeedServer *server, QTcpSocket *socket, const QString &address, const QByteArray &acceptKey)
    : QObject(server)
    , m_server(server)
    , m_socket(socket)
    , m_address(address)
    , m_reader(server->limits().messageBytes)
    , m_bucket(server->limits().messageBurst)
{
    const FeedLimits &limits = server->limits();
    m_socket->setParent(this);
    m_socket->setReadBufferSize(16 * 1024);
    for (QTimer *timer : { &m_frameDeadline, &m_stallDeadline, &m_closeDeadline })
        timer->setSingleShot(true);
    connect(&m_frameDeadline, &QTimer::timeout, this, [this] { close(1008); });
    connect(&m_stallDeadline, &QTimer::timeout, this, &WebSocketConnection::finish);
    connect(&m_closeDeadline, &QTimer::timeout, this, &WebSocketConnection::finish);
    connect(&m_silence, &QTimer::timeout, this, &WebSocketConnection::checkSilence);
    m_silence.start(std::min(limits.pingMs, limits.silenceMs));
    m_heard.start();
    m_bucketTime.start();
    connect(m_socket, &QTcpSocket::readyRead, this, &WebSocketConnection::readFrames);
    connect(m_socket, &QTcpSocket::disconnected, this, &WebSocketConnection::finish);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &WebSocketConnection::written);
    m_socket->write(ws::handshakeResponse(acceptKey));
    sendState(m_server->liveFrame());
    m_stallDeadline.start(limits.writeMs);
    // Frames that came before readyRead was connected would otherwise wait for the next bytes to
    // arrive.
    readFrames();
}

void WebSocketConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    for (QTimer *timer : { &m_frameDeadline, &m_stallDeadline, &m_closeDeadline, &m_silence })
        timer->stop();
    // Disconnected first, so that abort's own signals do not come back here. Deletion is deferred
    // because finish can run inside handle or readFrames, which test m_finished afterwards.
    m_socket->disconnect(this);
    m_socket->abort();
    emit finished();
    deleteLater();
}

void WebSocketConnection::sendState(const QByteArray &frame)
{
    if (m_closing || m_finished)
        return;
    // A skipped state is not kept: m_behind makes written send the server's current one later.
    m_behind = m_socket->bytesToWrite() > m_server->limits().backlogBytes;
    if (!m_behind)
        m_socket->write(frame);
}

void WebSocketConnection::sendReply(const QByteArray &frame)
{
    if (m_socket->bytesToWrite() > m_server->limits().backlogBytes)
        close(1008); // it does not read what it asks for
    else
        m_socket->write(frame);
}

void WebSocketConnection::close(quint16 code)
{
    if (m_closing || m_finished)
        return;
    m_closing = true;
    m_frameDeadline.stop();
    m_socket->write(ws::closeFrame(code));
    m_closeDeadline.start(m_server->limits().closingMs);
}

void WebSocketConnection::written()
{
    if (m_finished)
        return;
    if (m_socket->bytesToWrite() == 0) {
        m_stallDeadline.stop();
        if (m_closing && m_peerClosed)
            m_socket->disconnectFromHost();
    } else {
        // Progress restarts the time, so a slow client is kept and one that takes nothing is
        // dropped.
        m_stallDeadline.start(m_server->limits().writeMs);
    }
    if (m_behind && m_socket->bytesToWrite() <= m_server->limits().backlogBytes)
        sendState(m_server->liveFrame());
}

bool WebSocketConnection::takeMessage()
{
    const FeedLimits &limits = m_server->limits();
    // Refills by the time passed, up to the burst: at 10 messages per second, 250 ms add 2.5, and
    // the fraction is kept. Pings and pongs cost one as well.
    m_bucket = std::min<double>(
        limits.messageBurst, m_bucket + m_bucketTime.restart() * limits.messagesPerSecond / 1000.0);
    if (m_bucket < 1)
        return false;
    m_bucket -= 1;
    return true;
}

void WebSocketConnection::readFrames()
{
    while (!m_finished && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(16 * 1024);
        m_heard.start();
        if (m_peerClosed)
            continue; // nothing counts after the client's close
        const QList<ws::FrameReader::Event> events = m_reader.feed(bytes);
        for (const ws::FrameReader::Event &event : events) {
            handle(event);
            if (m_finished || m_peerClosed)
                break;
        }
    }
    if (m_finished)
        return;
    // Later bytes do not extend a running deadline, so a frame sent one byte at a time must still
    // end in time.
    if (m_reader.bufferedBytes() == 0 || m_closing)
        m_frameDeadline.stop();
    else if (!m_frameDeadline.isActive())
        m_frameDeadline.start(m_server->limits().frameMs);
}

void WebSocketConnection::handle(const ws::FrameReader::Event &event)
{
    using Event = ws::FrameReader::Event;
    // Comes before the closing and rate checks, so that the client's answer to our close is still
    // seen.
    if (event.kind == Event::Close || event.kind == Event::Error) {
        if (event.kind == Event::Close) {
            m_peerClosed = true;
            // The client's close is answered with its own code when it gave a usual one.
            close(
                event.code >= 1000 && event.code < 5000 && event.code != 1005 ? event.code : 1000);
            // If our close went out earlier, no bytesWritten will follow to make written
            // disconnect.
            if (m_socket->bytesToWrite() == 0)
                m_socket->disconnectFromHost();
        } else {
            close(event.code);
        }
        return;
    }
    if (m_closing)
        return;
    if (!takeMessage()) {
        close(1008);
        return;
    }
    switch (event.kind) {
    case Event::Text: {
        const FeedRoutes::Answer result = m_server->routes().runAction(event.payload, m_address);
        QByteArray reply = result.body;
        // Goes in after the opening brace: {"ok":true} with 200 becomes {"status":200,"ok":true}.
        // The comma needs a body with at least one member.
        reply.insert(1, "\"status\":" + QByteArray::number(result.status) + ',');
        sendReply(ws::frame(ws::Opcode::Text, reply));
        break;
    }
    case Event::Binary:
        close(1003);
        break;
    case Event::Ping:
        sendReply(ws::frame(ws::Opcode::Pong, event.payload));
        break;
    default:
        break; // a pong: the client is alive, nothing to answer
    }
}

void WebSocketConnection::checkSilence()
{
    const FeedLimits &limits = m_server->limits();
    // With pingMs at 20 s and silenceMs at 60 s the check runs every 20 s: a client last heard at
    // 5 s is pinged at 40 and 60 and closed at 80.
    if (m_heard.elapsed() >= limits.silenceMs)
        close(1001);
    else if (m_heard.elapsed() >= limits.pingMs && !m_closing)
        sendReply(ws::frame(ws::Opcode::Ping, QByteArray()));
}
