#include "report/event_texts.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"

QString eventKey(EventKind kind)
{
    switch (kind) {
    case EventKind::Score:
        return QStringLiteral("score");
    case EventKind::PenaltyCount:
        return QStringLiteral("penalty-count");
    case EventKind::PenaltyStarted:
        return QStringLiteral("penalty-started");
    case EventKind::PenaltyEnded:
        return QStringLiteral("penalty-ended");
    case EventKind::PenaltyRemoved:
        return QStringLiteral("penalty-removed");
    case EventKind::Timeouts:
        return QStringLiteral("timeouts");
    case EventKind::Period:
        return QStringLiteral("period");
    case EventKind::ClockStarted:
        return QStringLiteral("clock-started");
    case EventKind::ClockStopped:
        return QStringLiteral("clock-stopped");
    case EventKind::KindChanged:
        return QStringLiteral("kind");
    case EventKind::TeamName:
        return QStringLiteral("team-name");
    }
    return {};
}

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
