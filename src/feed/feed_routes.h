#pragma once

#include "feed/pin_guard.h"
#include "feed/remote_sessions.h"
#include "record/match_record.h"
#include "settings/language.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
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

    // The running match's record, for /api/log and /report; without it both are 404.
    using RecordSource = std::function<MatchRecord()>;
    void setMatchRecord(RecordSource source) { m_record = std::move(source); }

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
    // The page in the language asked for.
    Answer page(const QString &name, Language language) const;
    Answer log();
    Answer report(Language language);

    BoardPublisher *m_board;
    ActionTarget *m_actions;
    PinGuard m_pins;
    RemoteSessions m_sessions;
    QSet<QString> m_hosts;
    PinGuard::Clock m_clock;

    // The answers made from the record, kept until it changes: a client asking again and
    // again costs a copy, never a new rendering. The page is made again at most once in
    // kReportMs in each language, however fast the record changes.
    struct ReportCache
    {
        MatchRecord of;
        QByteArray body;
        qint64 madeAt = 0;
    };
    RecordSource m_record;
    MatchRecord m_logOf;
    QByteArray m_logBody;
    std::map<Language, ReportCache> m_reports;
};
