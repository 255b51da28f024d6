#pragma once

#include "board/board_state.h"
#include "record/match_record.h"
#include "settings/language.h"

#include <QString>

// How the exports and the feed name an event: keys for machines (the kind's own key is the
// log's, eventKindName) and a line for people in the report's language.

// "home" or "guest".
QString teamKey(Team team);

// The name of the kind of event: "skóre", "trest", "část utkání", ...
QString eventName(EventKind kind, Language language = programLanguage());

// The kind of time the clock counts: "Hra", "Timeout", "Přestávka".
QString timeKindWord(TimeKind kind, Language language = programLanguage());
