#pragma once

#include "record/match_record.h"

#include <QString>

// How the exports and the feed name an event: a key for machines and a Czech line for
// people.

// "score", "penalty-count", "penalty-started", "penalty-ended", "penalty-removed",
// "timeouts", "period", "clock-started", "clock-stopped", "kind", "team-name".
QString eventKey(EventKind kind);
// "home" or "guest".
QString teamKey(Team team);

// The Czech name of the kind of event: "skóre", "trest", "část utkání", ...
QString eventName(EventKind kind);
// What happened, in a few Czech words, without the team and the time: "2 → 3 (oprava)",
// "č. 7, 02:00", "Hra".
QString eventDetail(const MatchEvent &event);
