#pragma once

#include "board/actions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The match record: what happened in a match and when, one event per real change of the
// board state. It is kept beside the journal while the match is played and outlives it, so
// that the officials can have it exported after the match.

enum class EventKind {
    Score, // a team's score changed; `value` the new score, `previous` the old one
    PenaltyCount, // a team's count of penalties (the display's counter) changed
    PenaltyStarted, // a timed penalty was given: `penaltyId`, `player`, `length`
    PenaltyEnded, // a timed penalty ran its whole length
    PenaltyRemoved, // the operator ended one before its time (or removed a mistake)
    Timeouts, // a team's timeout marks changed
    Period, // the period changed; `value` the new one
    ClockStarted,
    ClockStopped,
    KindChanged, // the kind of time changed; `value` as TimeKind (0 timeout, 1 game, 2 break)
    TeamName, // a team's name changed; `text` the new name
};

struct MatchEvent
{
    EventKind kind = EventKind::Score;
    // The team the event belongs to; none for the period, the clock and the kind.
    std::optional<Team> team;
    int period = 1; // as shown when it happened
    QString clock; // "MM:SS.T", the clock as shown when it happened
    qint64 gameTenths = 0; // the game time the clock had run (for the report's time axis)
    QDateTime wall; // local time with its offset to UTC
    int value = 0;
    int previous = 0;
    // A change that takes back an earlier one (a score or a count going down): marked so
    // that the report does not count it as play.
    bool correction = false;
    int penaltyId = 0;
    int player = 0; // 0 for none
    qint64 length = 0; // tenths
    QString text;

    bool operator==(const MatchEvent &) const = default;
};

// One match as it was recorded: the names it ended with and every event, oldest first.
struct MatchRecord
{
    QString homeName;
    QString guestName;
    QDateTime began; // the wall time of the record's start
    QList<MatchEvent> events;

    bool operator==(const MatchRecord &) const = default;
};
