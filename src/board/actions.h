#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Everything that can be asked of the match from outside the window: the seventeen hotkey
// actions and the period's two steps.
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

// The number of the hotkey that runs the same path (1 to 17), none for the period's steps.
std::optional<int> hotkeyIdOf(BoardAction action);

// Runs an action exactly as its hotkey (or the period field's arrows) would. The main
// window implements it; the feed and tests call it.
class ActionTarget
{
public:
    virtual ~ActionTarget() = default;
    virtual void runAction(BoardAction action) = 0;
};
