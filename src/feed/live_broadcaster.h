#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class BoardPublisher;
struct BoardState;

// Turns the board's changes into live messages: the whole state, framed once as a
// WebSocket text message for every client. Changes made together leave as one message.
// A new tenth of the running clock leaves at once, whatever was sent just before it, so
// that the clock on every page is as punctual after a start or a goal as at any other time;
// other changes leave at most one per spacing, so that a flood of them (a held key, a
// remote's bursts) costs a bounded number of messages. The clock is injected, so that tests
// can tell exactly when each message leaves.
class LiveBroadcaster : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // monotonic milliseconds
    // New tenths never come closer than this; a clock text changing faster (an operator
    // typing in the time field) is spaced like any other change.
    static constexpr int kTenthSpacingMs = 50;

    LiveBroadcaster(BoardPublisher *board, Clock clock, int spacingMs, QObject *parent = nullptr);

    void setSpacing(int ms) { m_spacingMs = ms; }
    // The newest state as last sent, one WebSocket frame.
    const QByteArray &frame() const { return m_frame; }
    // When the waiting change is due on the clock; -1 when nothing waits.
    qint64 due() const { return m_due; }
    // Sends the waiting change if it is due by the clock (the timer calls this).
    void sendIfDue();

signals:
    void message(const QByteArray &frame, quint64 revision);

private:
    void changed(const BoardState &state);
    void arm(qint64 now);

    BoardPublisher *m_board;
    Clock m_clock;
    int m_spacingMs;
    QTimer m_timer;
    QByteArray m_frame;
    QString m_sentClock; // the clock text with tenths of the last message
    qint64 m_due = -1;
    qint64 m_lastSent;
    qint64 m_lastTenth;
};
