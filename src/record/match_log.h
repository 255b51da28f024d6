#pragma once

#include "board/board_state.h"
#include "record/match_record.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// The events between two successive board states, in a fixed order (names, the clock's run,
// the kind, the period, then each team's score, penalty count, timed penalties and timeout
// marks, home first). Period, clock and game tenths are those of `after`; the wall time is
// left for the caller. What only changes how the board looks (colours, sizes, whether a
// counter is shown) and the clock's running text are no events.
QList<MatchEvent> matchEvents(const BoardState &before, const BoardState &after);

// The running match's log, derived from the board as it changes: one event per real change.
// Everything that wants the log of the match being played (the feed, the match window, the
// writer that keeps it on disk) reads it here: record() for what is there, appended() for
// each event as it comes, begun() when the record starts over (a new match, or one found
// after a crash and resumed), after which record() is to be read again.
class MatchLog : public QObject
{
    Q_OBJECT
public:
    explicit MatchLog(QObject *parent = nullptr);

    // Local time with its offset to UTC; tests pass their own.
    void setWallClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Takes every change the board publishes. The changes one handler makes (a handler that
    // runs again nested, a value written twice on its way) are taken together once it has
    // returned, so that a value that ends where it began is no event and one that moves
    // twice on its way is one.
    void follow(const BoardPublisher *board);

    // A new record whose first state is `state`: where the match stands is no event.
    void begin(const BoardState &state);
    // Goes on with `record`, a match found after an unclean end, from `state` (the board as
    // the restore left it): the restore itself is no event, and what the board did before
    // it in this run is dropped.
    void resume(const MatchRecord &record, const BoardState &state);
    // Compares `state` with the last one taken and appends an event per change.
    void take(const BoardState &state);
    // Takes what the followed board has changed and not yet been taken.
    void catchUp();
    // While the operator types a team's score, the texts it passes on the way ("1" before
    // "12") are not taken; once released, the change from where it was is one event.
    void holdScore(Team team, bool held);

    const MatchRecord &record() const { return m_record; }
    const BoardState &lastState() const { return m_last; }

signals:
    void begun(const MatchRecord &record);
    void appended(const MatchEvent &event);

private:
    QDateTime now() const;

    const BoardPublisher *m_board = nullptr;
    std::function<QDateTime()> m_now;
    MatchRecord m_record;
    BoardState m_last;
    QTimer m_pending;
    bool m_begun = false;
    bool m_scoreHeld[2] = { false, false }; // home, guest
};
