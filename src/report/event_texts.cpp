#include "report/event_texts.h"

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
