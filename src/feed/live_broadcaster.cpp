/*
 * Folds bursts of board changes into single messages through one due time and one single-shot
 * timer. A change only works out when it may leave and arms the timer. The state is read and
 * framed when the message goes out, so it carries the newest state, not the one that asked for it.
 */
#include "feed/live_broadcaster.h"

#include "board/board_state.h"
#include "feed/state_json.h"
#include "feed/websocket.h"

#include <algorithm>
#include <limits>

namespace {
// Far enough back that the first change is due at once.
constexpr qint64 kLongAgo = std::numeric_limits<qint64>::min() / 2;
}

LiveBroadcaster::LiveBroadcaster(BoardPublisher *board, Clock clock, int spacingMs, QObject *parent)
    : QObject(parent)
    , m_board(board)
    , m_clock(std::move(clock))
    , m_spacingMs(spacingMs)
    , m_lastSent(kLongAgo)
    , m_lastTenth(kLongAgo)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LiveBroadcaster::sendIfDue);
    connect(m_board, &BoardPublisher::changed, this, &LiveBroadcaster::changed);
    m_frame = ws::frame(ws::Opcode::Text, stateJson(m_board->state()));
    m_sentClock = m_board->state().clockFull;
}

void LiveBroadcaster::changed(const BoardState &state)
{
    const qint64 now = m_clock();
    const bool newTenth = state.clockFull != m_sentClock;
    const qint64 due = newTenth ? std::max(now, m_lastTenth + kTenthSpacingMs)
                                : std::max(now, m_lastSent + m_spacingMs);
    // A waiting message can only move earlier. With a spacing of 200 and both last times at 1000,
    // a score change at 1040 waits for 1200; a new tenth at 1100 pulls it to 1100 and both leave
    // together.
    m_due = m_due < 0 ? due : std::min(m_due, due);
    arm(now);
}

void LiveBroadcaster::arm(qint64 now)
{
    // Even when due at once, the message waits for the end of this pass of the event loop,
    // so that writes made together leave as one.
    m_timer.start(int(std::clamp<qint64>(m_due - now, 0, 60'000)));
}

void LiveBroadcaster::sendIfDue()
{
    if (m_due < 0)
        return;
    const qint64 now = m_clock();
    if (now < m_due) {
        arm(now);
        return;
    }
    const BoardState &state = m_board->state();
    // Cleared before the signal, so that a change made by a receiver is scheduled afresh and not
    // wiped.
    m_due = -1;
    m_timer.stop();
    m_lastSent = now;
    if (state.clockFull != m_sentClock) {
        m_lastTenth = now;
        m_sentClock = state.clockFull;
    }
    m_frame = ws::frame(ws::Opcode::Text, stateJson(state));
    emit message(m_frame, state.revision);
}
