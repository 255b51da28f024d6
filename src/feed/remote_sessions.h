#pragma once

#include <QByteArray>
#include <QList>

// The sessions of paired remotes. A remote sends the PIN once and gets a token that
// authorises its actions from then on, so that a pause in judging PINs (when many wrong ones
// came) does not stop a phone that paired before, and the PIN is not sent again and again.
// Tokens are 128 random bits from the system's source, kept in memory only: a restart
// forgets them and every remote pairs again.
class RemoteSessions
{
public:
    static constexpr int kMaxSessions = 64; // the oldest is forgotten beyond this

    QByteArray open(); // a new token, 32 hex digits
    bool valid(const QByteArray &token) const;

private:
    QList<QByteArray> m_tokens;
};
