/*
 * Replays the record's events in their order to get the state of the match at its end. The first
 * pass collects goals, timeouts, penalties and period marks, and takes entries back when a count
 * goes down. Running scores and the table by period are worked out in a second pass, because only
 * then is it known which goals stand. Both passes rely on the events being in the order they
 * happened.
 */
#include "report/match_summary.h"

#include "board/board_state.h"

#include <algorithm>

namespace {

// Finds the period's row or inserts an empty one before the first higher period, which keeps the
// rows ascending: asking for 2 among 1 and 3 puts it between them. The reference holds only until
// the next insertion into the list.
PeriodScore &periodRow(QList<PeriodScore> &rows, int period)
{
    auto found = std::find_if(rows.begin(), rows.end(),
        [period](const PeriodScore &row) { return row.period == period; });
    if (found != rows.end())
        return *found;
    const auto at = std::find_if(
        rows.begin(), rows.end(), [period](const PeriodScore &row) { return row.period > period; });
    return *rows.insert(at, PeriodScore { period, 0, 0 });
}

// Removes the team's `count` latest entries of a list, newest first.
template <typename Entry> void takeBack(QList<Entry> &entries, Team team, int count)
{
    // Going backwards, a removal shifts only entries already looked at. When the team has fewer
    // entries than `count`, the loop ends with the list.
    for (qsizetype i = entries.size() - 1; i >= 0 && count > 0; --i) {
        if (entries[i].team == team) {
            entries.removeAt(i);
            --count;
        }
    }
}

} // namespace

QString periodName(int period)
{
    return QStringLiteral("%1. část").arg(period);
}

const QString &teamName(const MatchSummary &summary, Team team)
{
    return team == Team::Home ? summary.homeName : summary.guestName;
}

MatchSummary summarize(const MatchRecord &record)
{
    MatchSummary summary;
    summary.homeName = shownTeamName(record.homeName, Team::Home);
    summary.guestName = shownTeamName(record.guestName, Team::Guest);
    summary.began = record.began;
    summary.ended = record.events.isEmpty() ? record.began : record.events.last().wall;

    // The period the record began in starts the time axis.
    int firstPeriod = 1;
    if (!record.events.isEmpty()) {
        const MatchEvent &first = record.events.first();
        // A first event that changes the period tells by its previous value where the record
        // began. If that is not set, the period before the new one is taken, but at least 1: a
        // change to 3 gives 2, a change to 1 gives 1.
        firstPeriod = first.kind != EventKind::Period ? first.period
            : first.previous > 0                      ? first.previous
                                                      : std::max(1, first.value - 1);
    }
    // This mark is put in before the loop and the list never shrinks below one entry, so
    // periods.last() is valid in the Period case.
    summary.periods.append({ firstPeriod, 0 });

    // The first score a record sees tells what stood before it.
    bool homeSeen = false;
    bool guestSeen = false;
    for (const MatchEvent &event : record.events) {
        summary.lastGameTenths = std::max(summary.lastGameTenths, event.gameTenths);
        const Team team = event.team.value_or(Team::Home);
        const bool home = team == Team::Home;
        switch (event.kind) {
        case EventKind::Score: {
            if (!event.team)
                break;
            bool &seen = home ? homeSeen : guestSeen;
            // If the team's first score event goes from 3 to 4, then 3 goals stood before the
            // record and the course of the score counts on from 3.
            if (!seen) {
                (home ? summary.homeBefore : summary.guestBefore) = event.previous;
                seen = true;
            }
            (home ? summary.homeScore : summary.guestScore) = event.value;
            const int change = event.value - event.previous;
            for (int i = 0; i < change; ++i)
                summary.goals.append({ team, event.period, event.clock, event.gameTenths });
            if (change < 0)
                takeBack(summary.goals, team, -change);
            // Stays set even if the goal is taken back later.
            if (change > 0)
                summary.played = true;
            break;
        }
        case EventKind::Timeouts: {
            if (!event.team)
                break;
            const int change = event.value - event.previous;
            for (int i = 0; i < change; ++i)
                summary.timeouts.append({ team, event.period, event.clock });
            if (change < 0)
                takeBack(summary.timeouts, team, -change);
            break;
        }
        case EventKind::PenaltyCount:
            (home ? summary.homePenaltyCount : summary.guestPenaltyCount) = event.value;
            break;
        case EventKind::PenaltyStarted:
            // The penalty starts as Running, with no end clock and end period 0. Its id is what
            // the closing event is matched by.
            summary.penalties.append({ team, event.period, event.clock, event.player, event.length,
                SummaryPenalty::End::Running, {}, 0, event.penaltyId });
            break;
        case EventKind::PenaltyEnded:
        case EventKind::PenaltyRemoved:
            for (SummaryPenalty &penalty : summary.penalties) {
                // Only a running penalty is closed, so a later event with the same id does not
                // overwrite how and when it ended.
                if (penalty.id == event.penaltyId && penalty.end == SummaryPenalty::End::Running) {
                    penalty.end = event.kind == EventKind::PenaltyEnded
                        ? SummaryPenalty::End::RanOut
                        : SummaryPenalty::End::Removed;
                    penalty.endClock = event.clock;
                    penalty.endPeriod = event.period;
                }
            }
            break;
        // With marks 1 at 0 and 2 at 12000, a step back to 1 drops the second mark and adds
        // nothing. A step to 3 at 12000 instead renames the second mark to 3. The first mark is
        // never dropped, only renamed, so the axis still starts at 0.
        case EventKind::Period:
            // A period stepped back was a slip of the operator: its start is forgotten.
            while (summary.periods.size() > 1 && summary.periods.last().period > event.value)
                summary.periods.removeLast();
            // Steps made with no game time between them leave one mark.
            if (summary.periods.last().period > event.value
                || summary.periods.last().gameTenths == event.gameTenths)
                summary.periods.last().period = event.value;
            else if (summary.periods.last().period != event.value)
                summary.periods.append({ event.value, event.gameTenths });
            break;
        case EventKind::ClockStarted:
            summary.played = true;
            break;
        // These kinds change nothing here beyond the last game time. As the switch has no default,
        // a compiler can warn about a kind that is not listed.
        case EventKind::ClockStopped:
        case EventKind::KindChanged:
        case EventKind::TeamName:
            break;
        }
    }

    // Starting from 1:0, a home goal and then a guest goal get the scores 2:0 and 2:1.
    int home = summary.homeBefore;
    int guest = summary.guestBefore;
    for (SummaryGoal &goal : summary.goals) {
        (goal.team == Team::Home ? home : guest) += 1;
        goal.home = home;
        goal.guest = guest;
        PeriodScore &row = periodRow(summary.byPeriod, goal.period);
        (goal.team == Team::Home ? row.home : row.guest) += 1;
    }
    // Periods without a goal have no row yet; asking for one adds it with 0:0.
    for (const PeriodMark &mark : std::as_const(summary.periods))
        periodRow(summary.byPeriod, mark.period);
    return summary;
}
