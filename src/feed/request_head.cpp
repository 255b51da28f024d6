/*
 * Parses one request head strictly: a single bad line refuses the whole head, and nothing is
 * repaired. The first line is taken as the start line, and the others go into a map under
 * lower-case names. The questions about keeping or upgrading the connection are answered from that
 * map, so they must ask with lower-case names.
 */
#include "feed/request_head.h"

#include <QList>

namespace {

bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

bool hasControl(const QByteArray &text)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; as
        // unsigned they pass, so a value may hold UTF-8.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f)
            return true;
    }
    return false;
}

} // namespace

bool RequestHead::fieldHasToken(const char *name, const char *token) const
{
    // An absent field reads as empty and so holds none of the tokens asked for.
    const QList<QByteArray> items = field(name).split(',');
    for (const QByteArray &item : items) {
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool RequestHead::keepAlive() const
{
    // HTTP/1.0 closes after an answer unless asked to stay; 1.1 stays open unless told to close.
    if (minorVersion == 0)
        return fieldHasToken("connection", "keep-alive");
    return !fieldHasToken("connection", "close");
}

bool RequestHead::wantsWebSocket() const
{
    return fieldHasToken("upgrade", "websocket") && fieldHasToken("connection", "upgrade");
}

std::optional<RequestHead> parseRequestHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    RequestHead result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (!line.endsWith('\r') && i + 1 < lines.size())
            return std::nullopt; // a bare LF
        if (line.endsWith('\r'))
            line.chop(1);
        // The line's own CR is already cut off, so one found here stood inside the line and
        // refuses the head.
        if (hasControl(line))
            return std::nullopt;
        if (i == 0) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3 || !isToken(parts.at(0)) || !parts.at(1).startsWith('/'))
                return std::nullopt;
            if (parts.at(2) == "HTTP/1.1")
                result.minorVersion = 1;
            else if (parts.at(2) == "HTTP/1.0")
                result.minorVersion = 0;
            else
                return std::nullopt;
            result.method = parts.at(0);
            // Only the first "?" divides the target: "/api/log?a=1?b" gives the path "/api/log"
            // and the query "a=1?b".
            const qsizetype question = parts.at(1).indexOf('?');
            result.path = question < 0 ? parts.at(1) : parts.at(1).first(question);
            if (question >= 0)
                result.query = parts.at(1).mid(question + 1);
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).toLower();
        // The name must reach the colon without a blank, so "Host : x" is refused, as is an empty
        // line.
        if (colon <= 0 || !isToken(name))
            return std::nullopt; // also a folded line, which starts with a blank
        const QByteArray value = line.mid(colon + 1).trimmed();
        // A repeated field is joined to the first with a comma, so fieldHasToken finds the items
        // of both.
        auto existing = result.fields.find(name);
        if (existing == result.fields.end()) {
            result.fields.insert(name, value);
        } else if (name == "content-length" || name == "host") {
            return std::nullopt;
        } else {
            *existing += ", " + value;
        }
    }
    if (result.method.isEmpty())
        return std::nullopt;
    return result;
}
