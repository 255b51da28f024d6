#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The PIN every remote action carries, and the lockout of an address that guesses: after
// five wrong PINs within a minute the address is refused for a minute, even with the right
// PIN, so that the million PINs cannot be tried in any useful time.
class PinGuard
{
public:
    enum class Verdict { Accepted, Wrong, Locked };
    using Clock = std::function<qint64()>; // monotonic milliseconds

    static constexpr int kAttempts = 5;
    static constexpr qint64 kWindowMs = 60'000;
    static constexpr qint64 kLockMs = 60'000;

    PinGuard(const QString &pin, Clock clock);

    Verdict check(const QString &address, const QString &candidate);
    bool locked(const QString &address);

    // A fresh PIN: six decimal digits from the system's random source.
    static QString randomPin();
    // Whether a text is a PIN this program makes: exactly six ASCII digits.
    static bool wellFormed(const QString &text);
    // Compares in a time that depends on the PIN's length only, never on where the texts
    // first differ.
    static bool matches(const QString &pin, const QString &candidate);

private:
    struct Record
    {
        QList<qint64> failures; // times of the wrong PINs within the window
        qint64 lockedUntil = 0;
    };
    void forgetOld(qint64 now);

    QString m_pin;
    Clock m_clock;
    QHash<QString, Record> m_records;
};
