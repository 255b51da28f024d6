/*
 * Answers the feed's HTTP requests: board state, match log, report, web pages, pairing and remote
 * actions. screen checks the Host and Origin fields and answer does not call it, so the caller has
 * to run it first. answer then matches path and method against a table and hands over to the
 * method for that route. pair trades a PIN for a session token, and runAction accepts either one
 * before it passes an action to m_actions. Both share m_pins and m_sessions, while log and report
 * keep their last body together with the record it was made from.
 */
#include "feed/feed_routes.h"

#include "board/actions.h"
#include "board/board_state.h"
#include "feed/action_request.h"
#include "feed/feed_limits.h"
#include "feed/log_json.h"
#include "feed/request_head.h"
#include "feed/state_json.h"
#include "feed/web_texts.h"
#include "report/match_summary.h"
#include "report/report_html.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");

// The host part of a Host field: "[::1]:8036" gives "::1", "Example:80" gives "example".
QString hostName(const QByteArray &field)
{
    QByteArray host = field.toLower();
    // Brackets are handled before the search for a colon, because an IPv6 address holds colons
    // itself. In "[::1]:8036" the bracket closes at index 4, so three characters are taken from
    // index 1; without a closing bracket the name is empty.
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        return close < 0 ? QString() : QString::fromLatin1(host.mid(1, close - 1));
    }
    const qsizetype colon = host.indexOf(':');
    if (colon >= 0)
        host.truncate(colon);
    // Done after the port is cut off, so "example.:80" also ends up as "example".
    if (host.endsWith('.'))
        host.chop(1);
    return QString::fromLatin1(host);
}

} // namespace

// Members are initialised in the order they are declared, so m_pins must be declared before
// m_clock, whose initialiser moves the clock away.
FeedRoutes::FeedRoutes(
    BoardPublisher *board, ActionTarget *actions, const QString &pin, PinGuard::Clock clock)
    : m_board(board)
    , m_actions(actions)
    , m_pins(pin, clock)
    , m_clock(std::move(clock))
{ }

QByteArray FeedRoutes::reason(int status)
{
    switch (status) {
    case 101:
        return "Switching Protocols";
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
    case 421:
        return "Misdirected Request";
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

FeedRoutes::Answer FeedRoutes::error(int status, const char *text)
{
    return refusal(status, QString::fromLatin1(text));
}

FeedRoutes::Answer FeedRoutes::refusal(int status, const QString &reason)
{
    Answer answer;
    answer.status = status;
    answer.contentType = kJson;
    // No quotes are added around the reason here; jsonString has to supply them along with the
    // escaping.
    answer.body = "{\"error\":" + jsonString(reason) + '}';
    return answer;
}

// Gives the refusal, or nothing when the request may go on. A missing Host is refused for
// HTTP/1.1, which requires the field, and let through for 1.0.
std::optional<FeedRoutes::Answer> FeedRoutes::screen(const RequestHead &head) const
{
    const QByteArray host = head.field("host");
    if (host.isEmpty()) {
        if (head.minorVersion == 1)
            return error(400, "no Host");
    } else if (!m_hosts.contains(hostName(host))) {
        return error(421, "unknown host");
    }
    const QByteArray origin = head.field("origin");
    if (!origin.isEmpty() && (head.method == "POST" || head.wantsWebSocket())
        && origin.compare("http://" + host, Qt::CaseInsensitive) != 0)
        return error(403, "foreign origin");
    return std::nullopt;
}

FeedRoutes::Answer FeedRoutes::page(const QString &name, Language language) const
{
    // Each page is one file when served: its texts and the shared live-state script are put
    // in at the marker, so that a browser source never needs a second request.
    static const QByteArray marker = QByteArrayLiteral("<script src=\"live.js\"></script>");
    QFile file(QStringLiteral(":/web/") + name);
    QFile script(QStringLiteral(":/web/live.js"));
    if (!file.open(QIODevice::ReadOnly) || !script.open(QIODevice::ReadOnly))
        return error(404, "not found");
    Answer answer;
    answer.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    // The page is translated before the script goes in, so translatedPage never sees the script.
    // The marker must match the page's text exactly, or the replacement does nothing and the page
    // is served without its live state.
    answer.body = translatedPage(file.readAll(), language);
    answer.body.replace(
        marker, textsBlock(language) + "<script>\n" + script.readAll() + "</script>");
    return answer;
}

FeedRoutes::Answer FeedRoutes::answer(
    const RequestHead &head, const QByteArray &body, const QString &address)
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
        { "/api/pair", "POST" },
        { "/overlay", "GET" },
        { "/board", "GET" },
        { "/remote", "GET" },
        { "/api/log", "GET" },
        { "/report", "GET" },
    };
    const Route *route = nullptr;
    for (const Route &candidate : routes) {
        if (head.path == candidate.path)
            route = &candidate;
    }
    if (!route)
        return error(404, "not found");
    // HEAD is let through wherever GET is and gets the same Answer, body included.
    const bool get = qstrcmp(route->method, "GET") == 0;
    if (head.method != route->method && !(get && head.method == "HEAD")) {
        Answer result = error(405, "method not allowed");
        result.allow = get ? "GET, HEAD" : route->method;
        return result;
    }
    if (head.path == "/api/state") {
        Answer result;
        result.contentType = kJson;
        result.body = stateJson(m_board->state());
        return result;
    }
    if (head.path == "/api/live")
        return error(426, "WebSocket only");
    if (head.path == "/api/log")
        return log();
    if (head.path == "/report")
        return report(pageLanguage(head.query));
    if (!get) {
        // Only a JSON body is taken: a page of another site cannot send one without the
        // browser asking first, and that question (OPTIONS) is refused.
        if (!head.field("content-type").startsWith(kJson))
            return error(415, "send application/json");
        // The table's two POST routes part here; a third would fall into runAction unless it got
        // its own branch.
        return head.path == "/api/pair" ? pair(body, address) : runAction(body, address);
    }
    // Only /overlay, /board and /remote get this far, so the file name comes from the table:
    // "/board" becomes "board.html".
    return page(
        QString::fromLatin1(head.path.mid(1)) + QStringLiteral(".html"), pageLanguage(head.query));
}

FeedRoutes::Answer FeedRoutes::log()
{
    if (!m_record)
        return error(404, "no match record");
    // Taken once, so that the body and the record remembered with it agree.
    const MatchRecord record = m_record();
    // Equal records share their events mostly, so the comparison is cheap when nothing new
    // has happened.
    if (m_logBody.isEmpty() || !(record == m_logOf)) {
        m_logBody = logJson(record, FeedLimits::kLogBytes);
        m_logOf = record;
    }
    Answer result;
    result.contentType = kJson;
    result.body = m_logBody;
    return result;
}

FeedRoutes::Answer FeedRoutes::report(Language language)
{
    if (!m_record)
        return error(404, "no match record");
    const qint64 now = m_clock();
    ReportCache &cache = m_reports[language];
    // With a page made at 5000, a request at 5900 gets it without the record being fetched, and
    // one at 6000 compares records. When they are equal madeAt stays as it was, so later requests
    // keep comparing and the next change shows at once.
    if (cache.body.isEmpty() || now - cache.madeAt >= FeedLimits::kReportMs) {
        MatchRecord record = m_record();
        if (cache.body.isEmpty() || !(record == cache.of)) {
            QFile css(QStringLiteral(":/web/report.css"));
            if (!css.open(QIODevice::ReadOnly))
                return error(404, "not found");
            cache.body = reportHtml(
                summarize(record, language), css.readAll(), FeedLimits::kReportLines, language);
            // Moved only now that summarize has read it. A style sheet that fails to open returns
            // before this point and leaves the cache as it was.
            cache.of = std::move(record);
            cache.madeAt = now;
        }
    }
    Answer result;
    result.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    result.body = cache.body;
    // Names come from the network: even if one got past the escaping, it could run nothing.
    result.headers = "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n";
    return result;
}

// Gives the refusal to send, or nothing when the PIN is accepted.
std::optional<FeedRoutes::Answer> FeedRoutes::judgePin(const QString &pin, const QString &address)
{
    switch (m_pins.check(address, pin)) {
    case PinGuard::Verdict::Locked:
        return error(429, "too many wrong PINs, wait a minute");
    case PinGuard::Verdict::Paused:
        return error(429, "too many wrong PINs from everywhere, wait a minute");
    case PinGuard::Verdict::Wrong:
        return error(403, "wrong PIN");
    case PinGuard::Verdict::Accepted:
        break;
    }
    return std::nullopt;
}

FeedRoutes::Answer FeedRoutes::pair(const QByteArray &body, const QString &address)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue pin = document.object().value(QLatin1String("pin"));
    // Refused before judgePin, so a body that is no object never reaches the PIN guard.
    if (!document.isObject())
        return error(400, "bad JSON");
    if (const std::optional<Answer> refused = judgePin(pin.toString(), address))
        return *refused;
    Answer result;
    result.contentType = kJson;
    // The token goes in unescaped, so open() must give only characters that a JSON string can hold
    // as they are.
    result.body = "{\"token\":\"" + m_sessions.open() + "\"}";
    return result;
}

FeedRoutes::Answer FeedRoutes::runAction(const QByteArray &body, const QString &address)
{
    // Asked before the body is parsed and without the PIN; the verdict counts only for a request
    // that turns out not to be paired.
    const PinGuard::Verdict refused = m_pins.refusal(address);
    const ActionRequest request = parseActionRequest(body);
    const bool paired = !request.token.isEmpty() && m_sessions.valid(request.token);
    // A paired remote is not asked again; a locked or paused guesser learns nothing more,
    // not even whether its JSON was good.
    if (!paired && refused != PinGuard::Verdict::Accepted)
        return *judgePin(request.pin, address);
    // A BadJson request carries no PIN, so it is answered before judgePin could take the empty one
    // for a guess.
    if (request.fault == ActionRequest::Fault::BadJson)
        return error(400, "bad JSON");
    // A token that is not valid ends the request here, even when a PIN came with it.
    if (!request.token.isEmpty() && !paired)
        return error(403, "unknown session");
    if (!paired) {
        if (const std::optional<Answer> wrong = judgePin(request.pin, address))
            return *wrong;
    }
    // Faults in the name or values are told only from here on, once the token or PIN has been
    // accepted.
    if (request.fault == ActionRequest::Fault::UnknownAction)
        return error(400, "unknown action");
    if (request.fault == ActionRequest::Fault::BadValue)
        return refusal(400, request.reason);
    // With the faults dealt with, exactly one of match and action is set, which is what allows the
    // plain dereference in the else branch.
    if (request.match) {
        const QString refused = m_actions->runMatchAction(*request.match);
        if (!refused.isEmpty())
            return refusal(400, refused);
    } else {
        m_actions->runAction(*request.action);
    }
    Answer result;
    result.contentType = kJson;
    // Read after the action has returned, so the number is the board's revision at that moment and
    // not the one from before.
    result.body = "{\"rev\":" + QByteArray::number(m_board->state().revision) + '}';
    return result;
}
