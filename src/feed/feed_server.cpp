/*
 * Accepts TCP clients, keeps each client address within its share of connections, and fans live
 * frames out to the WebSocket clients. A new socket becomes an HttpConnection, which asks the
 * routes for its answers; one that upgrades leaves the HTTP count and comes back through
 * openWebSocket() to be counted as live. Both kinds report their end through finished(), which
 * gives their place back. Live frames travel from the broadcaster's message signal through
 * sendLive() to the connections in m_live.
 */
#include "feed/feed_server.h"

#include "feed/http_connection.h"
#include "feed/live_broadcaster.h"
#include "feed/websocket_connection.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The timer is static inside the lambda, so every clock made here counts from the same start, the
// first call of any of them.
PinGuard::Clock monotonic()
{
    return [] {
        static QElapsedTimer since;
        if (!since.isValid())
            since.start();
        return since.elapsed();
    };
}

// An address whose count falls to zero is erased, so the table holds only addresses with open
// connections, not every one ever seen.
void release(QHash<QString, int> &counts, const QString &address)
{
    auto it = counts.find(address);
    if (it != counts.end() && --it.value() <= 0)
        counts.erase(it);
}

// The names that reach this machine as the feed listens: loopback always, and when it
// listens on the network its own addresses and host name too.
QSet<QString> hostsFor(const QHostAddress &listening)
{
    QSet<QString> hosts { QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
        QStringLiteral("::1"), listening.toString().toLower() };
    if (listening.isLoopback())
        return hosts;
    for (const QHostAddress &own : QNetworkInterface::allAddresses()) {
        QHostAddress plain = own;
        // A link-local IPv6 address may carry its interface, as in fe80::1%eth0; the name is
        // stored without that suffix.
        plain.setScopeId(QString());
        hosts.insert(plain.toString().toLower());
    }
    const QString name = QHostInfo::localHostName().toLower();
    if (!name.isEmpty()) {
        hosts.insert(name);
        hosts.insert(name + QStringLiteral(".local"));
        const QString domain = QHostInfo::localDomainName().toLower();
        if (!domain.isEmpty())
            hosts.insert(name + QLatin1Char('.') + domain);
    }
    return hosts;
}

} // namespace

// A clock passed in reaches only the routes; the broadcaster runs on monotonic() regardless. Its
// spacing is read from m_limits, which must stay declared before m_broadcaster.
FeedServer::FeedServer(BoardPublisher *board, ActionTarget *actions, const QString &pin,
    QObject *parent, PinGuard::Clock clock)
    : QObject(parent)
    , m_routes(board, actions, pin, clock ? clock : monotonic())
    , m_tcp(new QTcpServer(this))
    , m_broadcaster(new LiveBroadcaster(board, monotonic(), m_limits.spacingMs, this))
{
    connect(m_tcp, &QTcpServer::newConnection, this, &FeedServer::acceptConnections);
    connect(m_broadcaster, &LiveBroadcaster::message, this, &FeedServer::sendLive);
}

FeedServer::~FeedServer()
{
    // Connections are QObject children, but are deleted here while the sets and counts their
    // finished() handlers use still exist. Looping over a copy stays valid if a handler removes an
    // entry.
    const QSet<HttpConnection *> http = m_http;
    for (HttpConnection *connection : http)
        delete connection;
    const QList<WebSocketConnection *> live = m_live;
    for (WebSocketConnection *connection : live)
        delete connection;
}

void FeedServer::setLimits(const FeedLimits &limits)
{
    m_limits = limits;
    // The broadcaster was given its spacing by value, so it must be told; the connection limits
    // are read from m_limits at each accept.
    m_broadcaster->setSpacing(limits.spacingMs);
}

const QByteArray &FeedServer::liveFrame() const
{
    return m_broadcaster->frame();
}

bool FeedServer::listen(const QHostAddress &address, quint16 port)
{
    // The names are in place before the port opens, so the first request is already screened
    // against them.
    m_routes.setHosts(hostsFor(address));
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
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        const QString address = addressKey(socket->peerAddress());
        // Over the total or the address's share: reset at once, before any byte is read.
        if (m_http.size() >= m_limits.httpConnections
            || m_httpPerAddress.value(address) >= m_limits.httpPerAddress) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new HttpConnection(this, socket, address);
        m_http.insert(connection);
        ++m_httpPerAddress[address];
        connect(connection, &HttpConnection::finished, this, [this, connection] {
            // Only the call that really removes the connection lowers the count.
            if (m_http.remove(connection))
                release(m_httpPerAddress, connection->address());
        });
    }
}

bool FeedServer::webSocketRoom(const QString &address) const
{
    return m_live.size() < m_limits.webSockets
        && m_livePerAddress.value(address) < m_limits.webSocketsPerAddress;
}

// Does not check for room itself: the caller asks webSocketRoom() first. The HTTP connection has
// by then let go of the socket and emitted finished().
void FeedServer::openWebSocket(
    QTcpSocket *socket, const QString &address, const QByteArray &acceptKey)
{
    auto *connection = new WebSocketConnection(this, socket, address, acceptKey);
    m_live.append(connection);
    ++m_livePerAddress[address];
    connect(connection, &WebSocketConnection::finished, this, [this, connection] {
        if (m_live.removeOne(connection))
            release(m_livePerAddress, connection->address());
    });
}

void FeedServer::sendLive(const QByteArray &frame, quint64 revision)
{
    // One frame, shared by every socket's buffer: fifty clients cost fifty writes, not
    // fifty conversions.
    for (WebSocketConnection *connection : std::as_const(m_live))
        connection->sendState(frame);
    emit broadcast(revision);
}
