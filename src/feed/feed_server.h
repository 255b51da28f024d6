#pragma once

#include "feed/feed_limits.h"
#include "feed/feed_routes.h"
#include "feed/pin_guard.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>

class ActionTarget;
class BoardPublisher;
class HttpConnection;
class LiveBroadcaster;
class QTcpServer;
class QTcpSocket;
class WebSocketConnection;

// The feed: the board state over HTTP and WebSocket, the pages that show it and the
// remote's actions, all on the window's thread. Its parts: the connections (HTTP and
// WebSocket, each with its limits and deadlines), the routes (what a request gets), the
// live broadcaster (when a live message leaves); this class accepts connections and gives
// every client address its share.
//
// Qt's own QHttpServer (6.4 on Debian 12) reads a whole request into memory before any
// handler sees it and sets no size limits, so the server is a QTcpServer with a small
// HTTP/1.1 reader. The WebSocket layer is our own (websocket.h) rather than Qt WebSockets,
// for two reasons: Qt WebSockets answers every ping with a queued pong and offers no bound on
// what waits to be sent, so one client that never reads grows the program without end; and
// its sources are not in the package archive here, so the Windows build could not have it,
// while qtbase's Network module is there.
class FeedServer : public QObject
{
    Q_OBJECT
public:
    FeedServer(BoardPublisher *board, ActionTarget *actions, const QString &pin,
        QObject *parent = nullptr, PinGuard::Clock clock = {});
    ~FeedServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    bool isListening() const;
    quint16 port() const;
    QString errorString() const;
    bool portTaken() const; // why listen() failed: another program holds the port

    int webSocketCount() const { return int(m_live.size()); }
    int httpConnectionCount() const { return int(m_http.size()); }

    // Smaller limits and shorter waits for tests, which cannot spend the real ones; set
    // before clients connect.
    void setLimits(const FeedLimits &limits);
    const FeedLimits &limits() const { return m_limits; }

    FeedRoutes &routes() { return m_routes; }
    // The newest state as one WebSocket frame.
    const QByteArray &liveFrame() const;
    LiveBroadcaster *broadcaster() const { return m_broadcaster; }

    // For the connections: whether a WebSocket from this address would get in, and the
    // socket of a finished handshake.
    bool webSocketRoom(const QString &address) const;
    void openWebSocket(QTcpSocket *socket, const QString &address, const QByteArray &acceptKey);

signals:
    // One for every live message sent to all clients that could take it (tests, benchmarks).
    void broadcast(quint64 revision);

private:
    void acceptConnections();
    void sendLive(const QByteArray &frame, quint64 revision);

    FeedLimits m_limits;
    FeedRoutes m_routes;
    QTcpServer *m_tcp;
    LiveBroadcaster *m_broadcaster;
    QSet<HttpConnection *> m_http;
    QList<WebSocketConnection *> m_live;
    QHash<QString, int> m_httpPerAddress;
    QHash<QString, int> m_livePerAddress;
};
