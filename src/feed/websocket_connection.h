#pragma once

#include "feed/websocket.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class FeedServer;
class QTcpSocket;

// One live client after its handshake: the state as messages, its actions answered, pings
// answered with pongs; bounded in everything. What waits to be sent to it (states,
// replies, pongs, all counted together) stays under the backlog: while more waits, state
// messages are skipped (it gets the newest once it has read), and a reply or a pong that
// would have to wait is refused by closing the socket (1008). Incoming messages are
// limited per second, a message begun must be finished in time, a silent client is pinged
// and closed when it stays silent, unsent bytes must move, and a closing socket is aborted
// when its time is up.
class WebSocketConnection : public QObject
{
    Q_OBJECT
public:
    WebSocketConnection(FeedServer *server, QTcpSocket *socket, const QString &address,
        const QByteArray &acceptKey);

    const QString &address() const { return m_address; }
    // A state message, unless the client is behind: then it gets the newest later.
    void sendState(const QByteArray &frame);
    // Closes with the code; the socket is aborted if the client does not close in time.
    void close(quint16 code);
    // Drops the connection at once.
    void finish();

signals:
    void finished();

private:
    void readFrames();
    void handle(const ws::FrameReader::Event &event);
    bool takeMessage();
    void sendReply(const QByteArray &frame);
    void written();
    void checkSilence();

    FeedServer *m_server;
    QTcpSocket *m_socket;
    QString m_address;
    ws::FrameReader m_reader;
    QTimer m_frameDeadline; // a message begun and not finished
    QTimer m_stallDeadline; // unsent bytes that do not move
    QTimer m_closeDeadline;
    QTimer m_silence;
    QElapsedTimer m_heard; // since the client last sent anything
    QElapsedTimer m_bucketTime;
    double m_bucket; // messages the client may still send at once
    bool m_behind = false;
    bool m_closing = false;
    bool m_peerClosed = false;
    bool m_finished = false;
};
