#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>

// The start line and header fields of one HTTP/1.1 request, as far as the feed reads them.
struct RequestHead
{
    QByteArray method;
    QByteArray path; // the target without its query
    QByteArray query; // after "?", without it
    int minorVersion = 1;
    QHash<QByteArray, QByteArray> fields; // names in lower case, values trimmed

    QByteArray field(const char *name) const { return fields.value(QByteArray(name)); }
    // Whether the field holds the token among its comma-separated items, ignoring case.
    bool fieldHasToken(const char *name, const char *token) const;
    bool keepAlive() const;
    bool wantsWebSocket() const;
};

// Reads the head without its final blank line (the text before "\r\n\r\n"). Refuses a
// malformed start line or field, a field name twice where a second one could change the
// meaning (Content-Length, Host), and any target that is not an absolute path.
std::optional<RequestHead> parseRequestHead(const QByteArray &head);
