#pragma once

#include "record/match_record.h"

#include <QString>

// How the exports and the feed name an event: keys for machines (the kind's own key is the
// log's, eventKindName) and a Czech line for people.

// "home" or "guest".
QString teamKey(Team team);

// The Czech name of the kind of event: "skóre", "trest", "část utkání", ...
QString eventName(EventKind kind);
