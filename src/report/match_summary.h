#pragma once

#include "record/match_record.h"
#include "settings/language.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the officials read of a match: the result, the goals that stand, the penalties and
// the timeouts, and the score's course over the game time. The exports (CSV aside, which
// lists every event) are all drawn from this one reading of the record.

struct SummaryGoal
{
    Team team = Team::Home;
    int period = 1;
    QString clock; // "MM:SS.T" as shown when it was scored
    qint64 gameTenths = 0;
    // The score just after it, counting only the goals that stand.
    int home = 0;
    int guest = 0;
    bool operator==(const SummaryGoal &) const = default;
};

struct SummaryPenalty
{
    enum class End { Running, RanOut, Removed };
    Team team = Team::Home;
    int period = 1;
    QString clock;
    int player = 0; // 0 for none
    qint64 length = 0; // tenths
    End end = End::Running;
    QString endClock; // when it ran out or was removed
    int endPeriod = 0;
    int id = 0;
    bool operator==(const SummaryPenalty &) const = default;
};

struct SummaryTimeout
{
    Team team = Team::Home;
    int period = 1;
    QString clock;
    bool operator==(const SummaryTimeout &) const = default;
};

struct PeriodScore
{
    int period = 1;
    int home = 0;
    int guest = 0;
    bool operator==(const PeriodScore &) const = default;
};

// Where a period began on the game-time axis.
struct PeriodMark
{
    int period = 1;
    qint64 gameTenths = 0;
    bool operator==(const PeriodMark &) const = default;
};

struct MatchSummary
{
    QString homeName; // never empty: the default names in the summary's language stand in
    QString guestName;
    QDateTime began;
    QDateTime ended; // the last event's wall time; `began` when there is none

    int homeScore = 0; // as the display showed it last
    int guestScore = 0;
    // Goals on the board before the record saw any (a record begun mid-match): the course
    // of the score starts from them.
    int homeBefore = 0;
    int guestBefore = 0;

    QList<PeriodScore> byPeriod; // every period played, in order, goals that stand
    QList<SummaryGoal> goals; // in the order they were scored
    QList<SummaryPenalty> penalties; // timed penalties, in the order they were given
    int homePenaltyCount = 0; // the display's penalty counters as they ended
    int guestPenaltyCount = 0;
    QList<SummaryTimeout> timeouts;
    QList<PeriodMark> periods; // the first period starts at 0
    qint64 lastGameTenths = 0; // the game time the record reaches
    bool played = false; // the clock ran in the match, or a goal was scored
};

// Reads the record: a score that goes up by n adds n goals at that moment; one that goes
// down takes back that many of the team's latest goals, wherever they were scored. Timeout
// marks are read the same way. A timed penalty ends when it ran out or was removed.
MatchSummary summarize(const MatchRecord &record, Language language = programLanguage());

// "1. část", the way the report names a period.
QString periodName(int period, Language language = programLanguage());
// The team's name as the summary gives it.
const QString &teamName(const MatchSummary &summary, Team team);
