#pragma once

#include <QString>

#include <stdexcept>

// An error a handler may raise, with the kind name and message the operator is shown.
class Error : public std::runtime_error
{
public:
    Error(const QString &kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
    {
    }
    QString kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    QString m_kind;
    QString m_message;
};
