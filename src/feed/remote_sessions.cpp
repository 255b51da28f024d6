#include "feed/remote_sessions.h"

#include <QRandomGenerator>

QByteArray RemoteSessions::open()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token
        = QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
    m_tokens.append(token);
    if (m_tokens.size() > kMaxSessions)
        m_tokens.removeFirst();
    return token;
}

bool RemoteSessions::valid(const QByteArray &token) const
{
    // Every token is compared whole, so that the time taken does not tell how much of a
    // guess was right.
    bool found = false;
    for (const QByteArray &known : m_tokens) {
        unsigned difference = static_cast<unsigned>(known.size() ^ token.size());
        for (qsizetype i = 0; i < known.size(); ++i)
            difference |= static_cast<unsigned char>(known.at(i))
                ^ static_cast<unsigned char>(i < token.size() ? token.at(i) : 0);
        found |= difference == 0;
    }
    return found;
}
