#pragma once

#include "feed/feed_routes.h"

#include <QObject>
#include <QString>
#include <QTimer>

class FeedServer;
class QTcpSocket;
struct RequestHead;

// One HTTP connection: requests read within the limits (it peeks at the head and refuses
// before reading more), answered in order, until it closes or is upgraded to a WebSocket.
// Every state has a deadline: a request must arrive whole in time (408), what was answered
// must be read in time, and a closing connection is aborted when its time is up, so that
// no client holds a connection by sending slowly or by not reading.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    HttpConnection(FeedServer *server, QTcpSocket *socket, const QString &address);

    const QString &address() const { return m_address; }
    // Drops the connection at once (the server going away).
    void finish();

signals:
    void finished();

private:
    enum class Phase { Reading, Writing, Closing };

    void readRequests();
    void written();
    void deadlinePassed();
    void enter(Phase phase);
    void updatePhase();
    void refuse(const FeedRoutes::Answer &answer);
    void send(const FeedRoutes::Answer &answer, bool keepAlive, bool headOnly);
    void upgrade(const RequestHead &head, qsizetype headLength);

    FeedServer *m_server;
    QTcpSocket *m_socket;
    QString m_address;
    QTimer m_deadline;
    Phase m_phase = Phase::Reading;
    bool m_lingering = false;
    bool m_finished = false;
};
