/*
 * Checks and parses penalties, formats them for the views and follows them until they leave.
 * Nothing here counts down: the time left is worked out from a penalty's start, its length and the
 * game tenths that GameTenths adds up over the clock's runs. PenaltyWatch compares successive
 * steps to find the moment a penalty runs out, then measures its stay on the board in wall time.
 */
#include "board/timed_penalties.h"

#include "clock/clock_text.h"

#include <algorithm>

qint64 remainingTenths(const TimedPenalty &penalty, qint64 gameTenths)
{
    // A penalty of 1200 started at 6000 has 700 left at 6500. At 5900 the sum gives 1300, which is
    // cut to 1200.
    return std::clamp<qint64>(penalty.startedAt + penalty.length - gameTenths, 0, penalty.length);
}

PenaltyProblem penaltyProblem(int player, qint64 length, qsizetype running)
{
    if (player != 0 && (player < kFirstPlayer || player > kLastPlayer))
        return PenaltyProblem::Player;
    if (length < 1 || length > kLongestPenalty)
        return PenaltyProblem::Length;
    if (running >= kMostTimedPenalties)
        return PenaltyProblem::TeamFull;
    return PenaltyProblem::None;
}

std::optional<qint64> penaltyLengthFromText(QStringView text)
{
    // A missing colon gives -1 and is refused by the same test as an empty minutes part.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 1 || colon > 2)
        return std::nullopt;
    const QStringView rest = text.mid(colon + 1);
    if (rest.size() != 2 && !(rest.size() == 4 && rest[2] == QLatin1Char('.')))
        return std::nullopt;
    // Gives -1 for a part with any non-digit, so signs and spaces are refused as well.
    const auto digitsAt = [](QStringView part) {
        qint64 value = 0;
        for (const QChar c : part) {
            if (!isDecimalDigit(c))
                return qint64(-1);
            value = value * 10 + c.digitValue();
        }
        return value;
    };
    const qint64 minutes = digitsAt(text.left(colon));
    const qint64 seconds = digitsAt(rest.left(2));
    const qint64 tenths = rest.size() == 4 ? digitsAt(rest.mid(3)) : 0;
    if (minutes < 0 || seconds < 0 || seconds > 59 || tenths < 0)
        return std::nullopt;
    // "02:00.5" gives 2 * 600 + 0 * 10 + 5 = 1205.
    const qint64 length = minutes * 600 + seconds * 10 + tenths;
    // Player 0 and no running penalties pass their own checks, so only the length can be refused
    // here: "99:59.1" gives 59991, one tenth too long.
    if (penaltyProblem(0, length, 0) == PenaltyProblem::Length)
        return std::nullopt;
    return length;
}

QString penaltyText(qint64 tenths)
{
    return DesetinyNaCasText(tenths, QStringLiteral(":"), QStringLiteral(".")).full;
}

QString penaltyShortText(qint64 tenths)
{
    return DesetinyNaCasText(tenths, QStringLiteral(":"), QStringLiteral(".")).shortText;
}

ShownPenalties penaltiesToShow(const QList<TimedPenalty> &penalties, qint64 gameTenths, int most)
{
    ShownPenalties shown;
    shown.first = penalties;
    // Penalties that have run out have 0 left and sort first, so they take up shown places while
    // they linger.
    std::stable_sort(shown.first.begin(), shown.first.end(),
        [gameTenths](const TimedPenalty &a, const TimedPenalty &b) {
            const qint64 left = remainingTenths(a, gameTenths);
            const qint64 right = remainingTenths(b, gameTenths);
            return left != right ? left < right : a.id < b.id;
        });
    // A negative `most` shows none. Three penalties with `most` 2 keep two and leave `more` at 1.
    const qsizetype kept = std::clamp<qsizetype>(most, 0, shown.first.size());
    shown.more = int(shown.first.size() - kept);
    shown.first.resize(kept);
    return shown;
}

QString moreText(int more)
{
    return more > 0 ? QStringLiteral("+%1").arg(more) : QString();
}

PenaltyLines penaltyLines(const QList<TimedPenalty> &penalties, qint64 gameTenths)
{
    const ShownPenalties shown = penaltiesToShow(penalties, gameTenths, kShownPenalties);
    PenaltyLines out;
    for (const TimedPenalty &penalty : shown.first) {
        const QString left = penaltyShortText(remainingTenths(penalty, gameTenths));
        out.lines.append(
            penalty.player ? QString::number(penalty.player) + QLatin1Char(' ') + left : left);
    }
    out.more = moreText(shown.more);
    return out;
}

void GameTenths::started(bool gameTime)
{
    m_counting = gameTime;
    // The previous run's tenths are dropped here, so stopped() must have added them to m_before
    // first.
    m_run = 0;
}

void GameTenths::shown(qint64 runTenths)
{
    // Replaces the run's count instead of adding to it, so a skipped or repeated tick does no harm
    // to the total.
    m_run = std::max<qint64>(runTenths, 0);
}

void GameTenths::stopped()
{
    // value() has to be read before m_counting is cleared, or the run just ended would be lost.
    m_before = value();
    m_counting = false;
    m_run = 0;
}

void GameTenths::restore(qint64 tenths)
{
    m_before = tenths;
    m_counting = false;
    m_run = 0;
}

// Rebuilds the table at each step from the penalties passed in. The caller must remove the ids in
// `gone`: one passed in again would count as first seen and linger anew.
PenaltyWatch::Step PenaltyWatch::step(
    const QList<TimedPenalty> &penalties, qint64 gameTenths, qint64 nowMs)
{
    Step result;
    QHash<int, qint64> seen;
    for (const TimedPenalty &penalty : penalties) {
        const bool out = hasRunOut(penalty, gameTenths);
        const auto known = m_ranOutAt.constFind(penalty.id);
        // Stays -1 while time is left, even for a penalty that had run out before, so turning the
        // game tenths back lets it run out again with a new cue.
        qint64 ranOutAt = -1;
        if (known == m_ranOutAt.constEnd()) {
            ranOutAt = out ? nowMs : -1;
        } else if (out && *known < 0) {
            ranOutAt = nowMs;
            result.ranOut.append(penalty.id);
        } else if (out) {
            ranOutAt = *known;
        }
        // Run out at 10000, a penalty is kept at 12999 and leaves at the first step from 13000 on.
        if (ranOutAt >= 0 && nowMs - ranOutAt >= kLingerMs)
            result.gone.append(penalty.id);
        else
            seen.insert(penalty.id, ranOutAt);
    }
    // Penalties removed meanwhile are forgotten, and so are those leaving now.
    m_ranOutAt = seen;
    return result;
}

std::optional<qint64> PenaltyWatch::nextLeaveMs() const
{
    std::optional<qint64> next;
    for (const qint64 ranOutAt : m_ranOutAt) {
        if (ranOutAt >= 0 && (!next || ranOutAt + kLingerMs < *next))
            next = ranOutAt + kLingerMs;
    }
    return next;
}
