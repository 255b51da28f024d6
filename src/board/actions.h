#pragma once

#include "board/board_state.h"
#include "board/timed_penalties.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

struct BoardState;

// Everything that can be asked of the match from outside the window: the seventeen hotkey
// actions of the window and the period's two steps, each also on a hotkey.
enum class BoardAction {
    StartStop,
    Timeout,
    HomeScoreUp,
    HomeScoreDown,
    GuestScoreUp,
    GuestScoreDown,
    HomePenaltiesUp,
    HomePenaltiesDown,
    GuestPenaltiesUp,
    GuestPenaltiesDown,
    HomeTimeoutsUp,
    HomeTimeoutsDown,
    GuestTimeoutsUp,
    GuestTimeoutsDown,
    SizeUp,
    SizeDown,
    Panel,
    PeriodUp,
    PeriodDown,
};

// The names used on the wire: "start-stop", "home-score+1", "size-5", "period+1" ...
QString actionName(BoardAction action);
std::optional<BoardAction> actionFromName(QStringView name);
const QList<BoardAction> &allActions();

// The match's own actions, which carry values: a team's name, a timed penalty given or
// ended, the horn.

struct TeamNameAction
{
    Team team = Team::Home;
    QString name;
    bool operator==(const TeamNameAction &) const = default;
};
struct PenaltyAction
{
    Team team = Team::Home;
    int player = 0; // 0 for none
    qint64 length = 0; // tenths
    bool operator==(const PenaltyAction &) const = default;
};
// Ends a penalty before its time (a goal ends a minor in some sports) or removes one
// entered by mistake: either way it leaves the views at once.
struct PenaltyEndAction
{
    int id = 0;
    bool operator==(const PenaltyEndAction &) const = default;
};
struct HornAction
{
    bool operator==(const HornAction &) const = default;
};
using MatchAction = std::variant<TeamNameAction, PenaltyAction, PenaltyEndAction, HornAction>;

// The names on the wire: "team-name", "penalty", "penalty-end", "horn".
bool isMatchActionName(QStringView name);

// The API's words for why a penalty is refused, as its documentation gives them; empty for
// none. The operator's views have their own, in Czech.
QString penaltyProblemReason(PenaltyProblem problem);

// Makes the change in `state`: the name set, the penalty added (with the next id, beginning
// at the state's game tenths), the penalty removed; the horn changes nothing. Gives why it
// cannot be done (a bad value, an unknown id, a team's list full), empty when done; a
// refused action leaves `state` as it was.
QString applyMatchAction(BoardState &state, const MatchAction &action);

// Runs an action exactly as its hotkey (or the period field's arrows) would. The main
// window implements it; the feed and tests call it.
class ActionTarget
{
public:
    virtual ~ActionTarget() = default;
    virtual void runAction(BoardAction action) = 0;
    // Empty when done, else why not (and nothing changed).
    virtual QString runMatchAction(const MatchAction &action) = 0;
};
