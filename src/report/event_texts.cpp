#include "report/event_texts.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"

QString teamKey(Team team)
{
    return team == Team::Home ? QStringLiteral("home") : QStringLiteral("guest");
}

QString eventName(EventKind kind)
{
    switch (kind) {
    case EventKind::Score:
        return QStringLiteral("skóre");
    case EventKind::PenaltyCount:
        return QStringLiteral("počet trestů");
    case EventKind::PenaltyStarted:
        return QStringLiteral("trest");
    case EventKind::PenaltyEnded:
        return QStringLiteral("konec trestu");
    case EventKind::PenaltyRemoved:
        return QStringLiteral("trest zrušen");
    case EventKind::Timeouts:
        return QStringLiteral("timeouty");
    case EventKind::Period:
        return QStringLiteral("část utkání");
    case EventKind::ClockStarted:
        return QStringLiteral("start");
    case EventKind::ClockStopped:
        return QStringLiteral("stop");
    case EventKind::KindChanged:
        return QStringLiteral("druh času");
    case EventKind::TeamName:
        return QStringLiteral("jméno týmu");
    }
    return {};
}

QString eventDetail(const MatchEvent &event)
{
    const QString correction = event.correction ? QStringLiteral(" (oprava)") : QString();
    switch (event.kind) {
    case EventKind::Score:
    case EventKind::PenaltyCount:
    case EventKind::Timeouts:
    case EventKind::Period:
        return QStringLiteral("%1 → %2%3").arg(event.previous).arg(event.value).arg(correction);
    case EventKind::PenaltyStarted: {
        const QString player
            = event.player ? QStringLiteral("č. %1, ").arg(event.player) : QString();
        return player + penaltyShortText(event.length);
    }
    case EventKind::PenaltyEnded:
    case EventKind::PenaltyRemoved:
        return event.player ? QStringLiteral("č. %1").arg(event.player) : QString();
    case EventKind::KindChanged:
        return timeKindName(TimeKind(event.value));
    case EventKind::TeamName:
        return event.text;
    case EventKind::ClockStarted:
    case EventKind::ClockStopped:
        break;
    }
    return {};
}
