#pragma once

#include "record/match_record.h"

#include <QByteArray>

// The running match's log as the feed serves it (GET /api/log): the names, when the record
// began and its events, oldest first. Only the newest events that fit in `maxBytes` are
// given; "omitted" counts the older ones left out, so the answer stays bounded however long
// the match runs.
QByteArray logJson(const MatchRecord &record, qsizetype maxBytes);

// One event: "period", "clock" as shown, "wall" (ISO 8601 with the offset), "game" (the game
// time run, in tenths), "kind" and the values of that kind.
QByteArray eventJson(const MatchEvent &event);
