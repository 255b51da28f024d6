#pragma once

#include "feed/pin_guard.h"
#include "feed/remote_sessions.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

class ActionTarget;
class BoardPublisher;
struct RequestHead;

// What the feed answers to a whole request: the state, the pages, the remote's pairing and
// actions; and the screening every request passes first (Host, Origin). Knows nothing of
// sockets, so that each answer can be tested alone.
class FeedRoutes
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        QByteArray allow; // for 405
        QByteArray headers; // more fields, each ending in CRLF
    };

    FeedRoutes(
        BoardPublisher *board, ActionTarget *actions, const QString &pin, PinGuard::Clock clock);

    // The names a request's Host may carry (lower case, without a port): this machine as the
    // feed is reached.
    void setHosts(const QSet<QString> &hosts) { m_hosts = hosts; }
    const QSet<QString> &hosts() const { return m_hosts; }

    // A refusal before any route is looked at: 400 without Host in HTTP/1.1, 421 for a Host
    // that does not name this machine (a DNS-rebinding page), 403 for a POST or a WebSocket
    // upgrade whose Origin is not the feed's own (a page of another site). Clients that send
    // no Origin (a streaming program, scripts) pass.
    std::optional<Answer> screen(const RequestHead &head) const;

    Answer answer(const RequestHead &head, const QByteArray &body, const QString &address);
    // An action as it comes in a POST body or a WebSocket message.
    Answer runAction(const QByteArray &body, const QString &address);

    static Answer error(int status, const char *text);
    // The same for a reason made at run time, escaped as JSON requires.
    static Answer refusal(int status, const QString &reason);
    static QByteArray reason(int status);

private:
    Answer pair(const QByteArray &body, const QString &address);
    std::optional<Answer> judgePin(const QString &pin, const QString &address);
    Answer page(const QString &name) const;

    BoardPublisher *m_board;
    ActionTarget *m_actions;
    PinGuard m_pins;
    RemoteSessions m_sessions;
    QSet<QString> m_hosts;
};
