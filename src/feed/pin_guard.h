#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The PIN that pairs a remote or comes with a script's action, and the limits on guessing
// it: after five wrong PINs within a minute an address is refused for a minute, even with
// the right PIN; and since one device can hold many addresses, after twenty wrong PINs
// within a minute from all addresses together no PIN is judged for a minute. So the
// million PINs cannot be tried in any useful time, over however many addresses.
class PinGuard
{
public:
    enum class Verdict { Accepted, Wrong, Locked, Paused };
    using Clock = std::function<qint64()>; // monotonic milliseconds

    static constexpr int kAttempts = 5;
    static constexpr qint64 kWindowMs = 60'000;
    static constexpr qint64 kLockMs = 60'000;
    static constexpr int kTotalAttempts = 20; // from all addresses within the window
    static constexpr qint64 kPauseMs = 60'000;

    PinGuard(const QString &pin, Clock clock);

    Verdict check(const QString &address, const QString &candidate);
    // Why a PIN from this address would not be judged now: Locked, Paused, or Accepted
    // when it would be.
    Verdict refusal(const QString &address);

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
    QList<qint64> m_allFailures; // every address's wrong PINs within the window
    qint64 m_pausedUntil = 0;
};
