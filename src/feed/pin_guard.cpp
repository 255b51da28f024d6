/*
 * Judges PINs against two lists of recent failures, one per address and one for all together. A
 * check first drops what is too old, then looks for a running lock or pause, and only then
 * compares. A refused try is neither compared nor counted, so trying on does not lengthen a
 * refusal.
 */
#include "feed/pin_guard.h"

#include <QRandomGenerator>

PinGuard::PinGuard(const QString &pin, Clock clock)
    : m_pin(pin)
    , m_clock(std::move(clock))
{ }

QString PinGuard::randomPin()
{
    // Padded with zeros to six places, so 42 becomes "000042" and passes wellFormed().
    return QStringLiteral("%1").arg(
        QRandomGenerator::system()->bounded(1'000'000), 6, 10, QLatin1Char('0'));
}

bool PinGuard::wellFormed(const QString &text)
{
    if (text.size() != 6)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool PinGuard::matches(const QString &pin, const QString &candidate)
{
    // Every position of the PIN is looked at whatever the candidate holds; a candidate of
    // another length differs through the length term.
    unsigned difference = static_cast<unsigned>(pin.size() ^ candidate.size());
    // Characters past the PIN's end are not looked at: "1234567" against "123456" differs only by
    // the lengths, 6 ^ 7 = 1.
    for (qsizetype i = 0; i < pin.size(); ++i) {
        const char16_t other = i < candidate.size() ? candidate.at(i).unicode() : 0;
        difference |= static_cast<unsigned>(pin.at(i).unicode() ^ other);
    }
    return difference == 0 && !pin.isEmpty();
}

void PinGuard::forgetOld(qint64 now)
{
    const auto old = [now](qint64 at) { return now - at >= kWindowMs; };
    m_allFailures.removeIf(old);
    for (auto it = m_records.begin(); it != m_records.end();) {
        Record &record = it.value();
        record.failures.removeIf(old);
        // A locked address has no failures left in its list, so the record must also stay until
        // the lock has run out.
        if (record.failures.isEmpty() && record.lockedUntil <= now)
            it = m_records.erase(it);
        else
            ++it;
    }
}

PinGuard::Verdict PinGuard::refusal(const QString &address)
{
    const qint64 now = m_clock();
    forgetOld(now);
    const auto it = m_records.constFind(address);
    if (it != m_records.cend() && it->lockedUntil > now)
        return Verdict::Locked;
    if (m_pausedUntil > now)
        return Verdict::Paused;
    return Verdict::Accepted;
}

PinGuard::Verdict PinGuard::check(const QString &address, const QString &candidate)
{
    const Verdict refused = refusal(address);
    if (refused != Verdict::Accepted)
        return refused;
    if (matches(m_pin, candidate))
        return Verdict::Accepted;
    const qint64 now = m_clock();
    Record &record = m_records[address];
    record.failures.append(now);
    if (record.failures.size() >= kAttempts) {
        // Counting starts from zero after the lock. Wrong PINs at 0, 10, 20, 30 and 40 seconds
        // lock the address until 100; the fifth is still answered Wrong, the next one Locked.
        record.failures.clear();
        record.lockedUntil = now + kLockMs;
    }
    m_allFailures.append(now);
    if (m_allFailures.size() >= kTotalAttempts) {
        m_allFailures.clear();
        m_pausedUntil = now + kPauseMs;
    }
    return Verdict::Wrong;
}
