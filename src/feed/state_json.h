#pragma once

#include <QByteArray>

struct BoardState;
enum class TimeKind;

// The board state as the feed serves it (GET /api/state and every live message), keys in a
// fixed order so that a reader of the raw text finds them where docs/feed.md shows them.
QByteArray stateJson(const BoardState &state);

// A JSON string literal, quotes included, for any text.
QByteArray jsonString(const QString &text);

// "game", "timeout" or "break", as the state and the match log name a kind of time.
const char *timeKindKey(TimeKind kind);
