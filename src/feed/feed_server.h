#pragma once

#include "feed/pin_guard.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class ActionTarget;
class BoardPublisher;
class HttpConnection;
class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;
struct BoardState;
struct RequestHead;

// The feed: the board state over HTTP and WebSocket, the pages that show it and the
// remote's actions, all on the window's thread.
//
// Qt's own QHttpServer (6.4 on Debian 12) reads a whole request into memory before any
// handler sees it, sets no size limits and answers every method on a route, and its
// WebSocket upgrade proved unreliable. So the server here is a QTcpServer with a small
// HTTP/1.1 reader that looks at no more than the limits allow (it peeks at the head and
// refuses before reading more), and hands a WebSocket upgrade, still unread, to
// QWebSocketServer::handleConnection(), which does the handshake and the framing.
class FeedServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeadLimit = 8 * 1024; // request line and fields: 431 above
    static constexpr int kBodyLimit = 4 * 1024; // request body: 413 above
    static constexpr int kMessageLimit = 4 * 1024; // WebSocket message: the socket closes
    static constexpr int kMaxWebSockets = 200; // more are refused with 503
    static constexpr int kMaxHttpConnections = 256;
    static constexpr int kIdleMs = 10'000; // a request that does not arrive whole in time: 408
    // A live client whose unsent data passes this is skipped until it has read its backlog;
    // it then gets the newest state, never the ones in between.
    static constexpr qint64 kBacklogBytes = 16 * 1024;
    // Live messages are at most one a tenth; a little less, so that timer jitter of the
    // clock's own tick does not push a tenth's message back.
    static constexpr int kMinSpacingMs = 90;

    FeedServer(BoardPublisher *board, ActionTarget *actions, const QString &pin,
        QObject *parent = nullptr, PinGuard::Clock clock = {});
    ~FeedServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    bool isListening() const;
    quint16 port() const;
    QString errorString() const;
    bool portTaken() const; // why listen() failed: another program holds the port

    int webSocketCount() const { return int(m_live.size()); }

    // Shorter waits for tests, which cannot spend the real ones.
    void setIdleTimeout(int ms) { m_idleMs = ms; }
    void setMessageSpacing(int ms) { m_spacingMs = ms; }

signals:
    // One for every live message sent to all clients that could take it (tests, benchmarks).
    void broadcast(quint64 revision);

private:
    friend class HttpConnection;
    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        QByteArray allow; // for 405
    };

    void acceptConnections();
    Answer answer(const RequestHead &head, const QByteArray &body, const QHostAddress &peer);
    Answer runAction(const QByteArray &body, const QHostAddress &peer);
    Answer page(const QString &name) const;
    bool takeWebSocket(QTcpSocket *socket);
    void acceptWebSocket();
    void liveMessage(QWebSocket *socket, const QString &message);
    void boardChanged();
    void sendLive();
    void sendTo(QWebSocket *socket);

    BoardPublisher *m_board;
    ActionTarget *m_actions;
    PinGuard m_pins;
    QTcpServer *m_tcp;
    QWebSocketServer *m_webSockets;
    QSet<HttpConnection *> m_http;
    QList<QPointer<QTcpSocket>> m_upgrading; // handed to the WebSocket server, not yet back
    QList<QWebSocket *> m_live;
    QSet<QWebSocket *> m_behind; // skipped by a message while their backlog was full
    QString m_liveJson; // the newest state, as last sent, converted once for all clients
    QTimer m_sendTimer;
    QElapsedTimer m_sinceSend;
    int m_idleMs = kIdleMs;
    int m_spacingMs = kMinSpacingMs;
};
