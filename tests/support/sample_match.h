/*
 * Builds one fixed match record out of small event builders. at() turns a period and a clock text
 * into game tenths and a wall time; the other builders call it and add their own fields, and
 * record() lists the events in playing order. Nothing is kept between calls, so a caller may
 * change its copy, for example the team names.
 */
#pragma once

#include "record/match_record.h"

#include <QTimeZone>

// A match as the log would record it, for the report's tests: two periods of 20:00.0
// counted down, Czech names with a comma and quotes, goals, a goal taken back, penalties,
// a timeout and a penalty counter.
namespace SampleMatch {

constexpr qint64 kPeriodTenths = 12000;

inline QDateTime began()
{
    // The offset is fixed at one hour east of UTC, so the wall times do not depend on the time
    // zone of the machine.
    return QDateTime(QDate(2026, 3, 14), QTime(18, 0), QTimeZone(3600));
}

// The event at the clock text of a period counted down from 20:00.0.
inline MatchEvent at(int period, const QString &clock, EventKind kind)
{
    MatchEvent event;
    event.kind = kind;
    event.period = period;
    event.clock = clock;
    // The digits are taken by position, so the text must have the full form: "15:12.3" gives 15,
    // 12 and 3.
    const int minutes = clock.left(2).toInt();
    const int seconds = clock.mid(3, 2).toInt();
    const int tenths = clock.mid(6, 1).toInt();
    // The clock counts down, so the time played is the period's length less what is left.
    // "15:12.3" in period 1 leaves 9123 tenths and gives 2877; "17:20.1" in period 2 gives 24000 -
    // 10401 = 13599.
    event.gameTenths
        = (period - 1) * kPeriodTenths + kPeriodTenths - (minutes * 600 + seconds * 10 + tenths);
    // A tenth is 100 ms, and 15 minutes of break are added for every period before this one. The
    // end of period 1 and the start of period 2 are both game tenth 12000, but fall at 18:20 and
    // 18:35.
    event.wall = began().addMSecs(event.gameTenths * 100 + (period - 1) * 15 * 60 * 1000);
    return event;
}

inline MatchEvent count(int period, const QString &clock, EventKind kind, std::optional<Team> team,
    int previous, int value)
{
    MatchEvent event = at(period, clock, kind);
    event.team = team;
    event.previous = previous;
    event.value = value;
    // A count that goes down is a correction, as the home score going from 2 back to 1 at 17:05.0.
    event.correction = value < previous;
    return event;
}

inline MatchEvent penalty(
    int period, const QString &clock, EventKind kind, Team team, int id, int player, qint64 length)
{
    MatchEvent event = at(period, clock, kind);
    event.team = team;
    event.penaltyId = id;
    event.player = player;
    event.length = length;
    return event;
}

inline MatchEvent kindOfTime(int period, const QString &clock, int kind)
{
    MatchEvent event = at(period, clock, EventKind::KindChanged);
    event.value = kind;
    return event;
}

inline MatchEvent named(Team team, const QString &name)
{
    MatchEvent event = at(1, QStringLiteral("20:00.0"), EventKind::TeamName);
    event.team = team;
    event.text = name;
    return event;
}

inline MatchRecord record()
{
    using K = EventKind;
    const Team H = Team::Home;
    const Team G = Team::Guest;
    MatchRecord r;
    r.homeName = QStringLiteral("HC Škoda Plzeň, \"B\"");
    r.guestName = QStringLiteral("Ďáblové Čížkovice");
    r.began = began();
    // The previous value of a count has to match what the last event of that count left; the goals
    // end at 3:2. Penalty 1 runs its full 1200 tenths, from 12:00.0 to 10:00.0, while penalty 2 is
    // removed after 500 of its 3000.
    r.events = {
        named(H, r.homeName),
        named(G, r.guestName),
        at(1, QStringLiteral("20:00.0"), K::ClockStarted),
        count(1, QStringLiteral("15:12.3"), K::Score, H, 0, 1),
        penalty(1, QStringLiteral("12:00.0"), K::PenaltyStarted, G, 1, 7, 1200),
        count(1, QStringLiteral("10:45.6"), K::Score, G, 0, 1),
        penalty(1, QStringLiteral("10:00.0"), K::PenaltyEnded, G, 1, 7, 1200),
        count(1, QStringLiteral("08:30.0"), K::Timeouts, H, 0, 1),
        at(1, QStringLiteral("00:00.0"), K::ClockStopped),
        kindOfTime(1, QStringLiteral("00:00.0"), 2),
        count(2, QStringLiteral("20:00.0"), K::Period, std::nullopt, 1, 2),
        kindOfTime(2, QStringLiteral("20:00.0"), 1),
        at(2, QStringLiteral("20:00.0"), K::ClockStarted),
        count(2, QStringLiteral("17:20.1"), K::Score, H, 1, 2),
        count(2, QStringLiteral("17:05.0"), K::Score, H, 2, 1),
        count(2, QStringLiteral("09:09.9"), K::Score, G, 1, 2),
        penalty(2, QStringLiteral("06:00.0"), K::PenaltyStarted, H, 2, 0, 3000),
        penalty(2, QStringLiteral("05:10.0"), K::PenaltyRemoved, H, 2, 0, 3000),
        count(2, QStringLiteral("03:33.3"), K::Score, H, 1, 2),
        count(2, QStringLiteral("02:02.0"), K::PenaltyCount, G, 0, 1),
        count(2, QStringLiteral("01:01.0"), K::Score, H, 2, 3),
        at(2, QStringLiteral("00:00.0"), K::ClockStopped),
    };
    return r;
}

} // namespace SampleMatch
