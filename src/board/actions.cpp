/*
 * Translates board actions to their wire names and back, and applies the value-carrying match
 * actions to a board state. A single table of pairs serves both directions and the list of
 * actions, so the three cannot disagree. A match action is told apart by its variant type and
 * checked before anything is written, so a refusal hands back its reason and leaves the state
 * alone.
 */
#include "board/actions.h"

#include "board/board_state.h"

#include <array>
#include <utility>

namespace {

// The count must match the entries. Too many do not compile, but too few leave trailing pairs of
// StartStop with a null name, which would answer an empty name and list StartStop again.
const std::array<std::pair<BoardAction, const char *>, 19> kNames = { {
    { BoardAction::StartStop, "start-stop" },
    { BoardAction::Timeout, "timeout" },
    { BoardAction::HomeScoreUp, "home-score+1" },
    { BoardAction::HomeScoreDown, "home-score-1" },
    { BoardAction::GuestScoreUp, "guest-score+1" },
    { BoardAction::GuestScoreDown, "guest-score-1" },
    { BoardAction::HomePenaltiesUp, "home-penalties+1" },
    { BoardAction::HomePenaltiesDown, "home-penalties-1" },
    { BoardAction::GuestPenaltiesUp, "guest-penalties+1" },
    { BoardAction::GuestPenaltiesDown, "guest-penalties-1" },
    { BoardAction::HomeTimeoutsUp, "home-timeouts+1" },
    { BoardAction::HomeTimeoutsDown, "home-timeouts-1" },
    { BoardAction::GuestTimeoutsUp, "guest-timeouts+1" },
    { BoardAction::GuestTimeoutsDown, "guest-timeouts-1" },
    { BoardAction::SizeUp, "size+5" },
    { BoardAction::SizeDown, "size-5" },
    { BoardAction::Panel, "panel" },
    { BoardAction::PeriodUp, "period+1" },
    { BoardAction::PeriodDown, "period-1" },
} };

} // namespace

QString actionName(BoardAction action)
{
    for (const auto &[value, name] : kNames) {
        if (value == action)
            return QString::fromLatin1(name);
    }
    return {};
}

// The match is exact, case included: "timeout" gives BoardAction::Timeout, "Timeout" gives
// nullopt.
std::optional<BoardAction> actionFromName(QStringView name)
{
    for (const auto &[value, text] : kNames) {
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

const QList<BoardAction> &allActions()
{
    // Built on the first call, in the table's order, and kept to the program's end, so callers may
    // hold the reference.
    static const QList<BoardAction> actions = [] {
        QList<BoardAction> list;
        for (const auto &entry : kNames)
            list.append(entry.first);
        return list;
    }();
    return actions;
}

bool isMatchActionName(QStringView name)
{
    for (const char *known : { "team-name", "penalty", "penalty-end", "horn" }) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

namespace {

MatchTeam &teamOf(BoardState &state, Team team)
{
    return team == Team::Home ? state.homeTeam : state.guestTeam;
}

} // namespace

QString penaltyProblemReason(PenaltyProblem problem)
{
    switch (problem) {
    case PenaltyProblem::None:
        break;
    case PenaltyProblem::Player:
        return QStringLiteral("player must be a number from 1 to 99, or null");
    case PenaltyProblem::Length:
        return QStringLiteral("length must be MM:SS or MM:SS.T, more than zero, at most 99:59");
    case PenaltyProblem::TeamFull:
        return QStringLiteral("too many penalties");
    }
    return {};
}

QString applyMatchAction(BoardState &state, const MatchAction &action)
{
    if (const auto *naming = std::get_if<TeamNameAction>(&action)) {
        const QString problem = teamNameProblem(naming->name);
        if (problem.isEmpty())
            teamOf(state, naming->team).name = naming->name;
        return problem;
    }
    if (const auto *penalty = std::get_if<PenaltyAction>(&action)) {
        QList<TimedPenalty> &list = teamOf(state, penalty->team).timedPenalties;
        // The size passed is the one before adding, so the limit is judged against the penalties
        // already listed.
        const PenaltyProblem problem
            = penaltyProblem(penalty->player, penalty->length, list.size());
        if (problem != PenaltyProblem::None)
            return penaltyProblemReason(problem);
        // The id is used up only here, after the check: with nextPenaltyId 4 the penalty gets 4
        // and the state goes on with 5, while a refused one costs no number.
        list.append({ state.nextPenaltyId++, penalty->player, penalty->length, state.gameTenths });
        return {};
    }
    if (const auto *ending = std::get_if<PenaltyEndAction>(&action)) {
        // The request names no team, so both lists are searched. removeIf gives the number
        // removed, and zero moves on to the guests.
        for (MatchTeam *team : { &state.homeTeam, &state.guestTeam }) {
            if (team->timedPenalties.removeIf(
                    [ending](const TimedPenalty &p) { return p.id == ending->id; }))
                return {};
        }
        return QStringLiteral("no penalty with that id");
    }
    // Only the horn gets this far, and the empty text reports it as done.
    return {};
}
