#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// One running penalty of a team ("trest na čas"). Its time is not kept as a count of its
// own: it is read off the game tenths (GameTenths), so that it ends exactly when the game
// clock has run its length and can never drift from the clock.
struct TimedPenalty
{
    int id = 0; // unique within the match, from 1
    int player = 0; // 1 to 99; 0 when no number was given
    qint64 length = 0; // tenths, 1 to kLongestPenalty
    qint64 startedAt = 0; // the game tenths when it began

    bool operator==(const TimedPenalty &) const = default;
};

constexpr qint64 kLongestPenalty = 99 * 600 + 59 * 10; // 99:59.0
constexpr int kFirstPlayer = 1;
constexpr int kLastPlayer = 99;
// Per team. More than a match could ever have; it bounds what a remote can make the state
// (and every live message) carry.
constexpr int kMostTimedPenalties = 20;

// The tenths left at `gameTenths`: the whole length before the penalty began, zero once it
// has run out.
qint64 remainingTenths(const TimedPenalty &penalty, qint64 gameTenths);
inline bool hasRunOut(const TimedPenalty &penalty, qint64 gameTenths)
{
    return remainingTenths(penalty, gameTenths) == 0;
}

// Why a new penalty cannot be given. Each view says it in its own words: the operator's
// in Czech, the API's in the English its documentation gives.
enum class PenaltyProblem { None, Player, Length, TeamFull };
// The one rule for a new penalty, wherever it comes from: a player 1 to 99 (0: none), a
// length of one tenth to kLongestPenalty, a team with fewer than kMostTimedPenalties
// running. The first problem in that order.
PenaltyProblem penaltyProblem(int player, qint64 length, qsizetype running);

// A length as the operator or a remote types it: "2:00", "02:00" or "02:00.5" (minutes one
// or two digits, seconds 00 to 59, one digit of tenths). None for any other text, for zero
// and for more than 99:59.
std::optional<qint64> penaltyLengthFromText(QStringView text);
// "MM:SS.T", the form the state and the journal's readers see: 1200 gives "02:00.0".
QString penaltyText(qint64 tenths);
// "MM:SS" as a view shows the time left: the first five characters, cut as the big clock
// cuts its own text (a clock counting down to a penalty's end shows that second while the
// penalty shows "00:00").
QString penaltyShortText(qint64 tenths);

// What a view shows of a team's penalties: the `most` with least time left (on a tie the one
// entered first), and how many more there are, for a "+N".
struct ShownPenalties
{
    QList<TimedPenalty> first;
    int more = 0;
};
ShownPenalties penaltiesToShow(
    const QList<TimedPenalty> &penalties, qint64 gameTenths, int most = 2);
// "+3" for three more; empty for none.
QString moreText(int more);

// What every view writes for a team's penalties, the board window and (through the state)
// the web pages alike: the kShownPenalties that penaltiesToShow picks, each as "7 01:43"
// (the player's number when there is one, the time left as penaltyShortText cuts it), and
// moreText's "+N" for the rest.
constexpr int kShownPenalties = 2;
struct PenaltyLines
{
    QStringList lines;
    QString more;
};
PenaltyLines penaltyLines(const QList<TimedPenalty> &penalties, qint64 gameTenths);

// The game tenths: how many tenths the clock has run in game time (TypCasu 1), whichever
// way it counts. It stands still while the clock is stopped and while a timeout or a break
// runs. Fed from the clock's own run: the run's start, every tenth the tick shows (tenths
// since the start stamp, as the clock derives its value from them), the stop.
class GameTenths
{
public:
    qint64 value() const { return m_before + (m_counting ? m_run : 0); }

    void started(bool gameTime);
    void shown(qint64 runTenths);
    void stopped();
    // A restored match goes on from its count, stopped.
    void restore(qint64 tenths);

private:
    qint64 m_before = 0; // of the runs that have ended
    qint64 m_run = 0;
    bool m_counting = false;
};

// Follows the penalties from step to step and says when one runs out (once: that is when
// the cue plays) and when it leaves the views: kLingerMs of wall time after it ran out, so
// that 00:00 stays on the board for a moment even when the clock stops at that tenth. A
// penalty first seen with no time left (a restored match) lingers without a cue.
class PenaltyWatch
{
public:
    static constexpr qint64 kLingerMs = 3000;

    struct Step
    {
        QList<int> ranOut; // ids
        QList<int> gone; // ids, to be removed now
    };

    Step step(const QList<TimedPenalty> &penalties, qint64 gameTenths, qint64 nowMs);
    // When the next penalty is due to leave, in the same milliseconds; none while none is
    // lingering.
    std::optional<qint64> nextLeaveMs() const;

private:
    QHash<int, qint64> m_ranOutAt; // by id; -1 while time is left
};
