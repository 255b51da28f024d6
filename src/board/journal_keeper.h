#pragma once

#include "board/journal.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>

// Keeps the journal in step with the board: a change of a score, a counter, the kind or the
// clock's run is written at once (once the handler that made it has returned, so that a
// burst of changes is one write), the running clock at most once a second. Nothing is
// written until start(); close() writes the journal one last time, marked closed. A write
// that fails is tried again after a pause that grows with each failure in a row, so that a
// disk that fills up and is freed again gets the match without any change on the board.
class JournalKeeper : public QObject
{
    Q_OBJECT
public:
    // `addClock` fills in what the board does not show: the kinds' records and the kind the
    // fields hold.
    JournalKeeper(const BoardPublisher *board, const MatchJournal *journal,
        std::function<void(JournalEntry &)> addClock, QObject *parent = nullptr);

    // A monotonic millisecond clock (tests pass their own) and where a failed write is
    // reported, once per run, for the view to tell the operator.
    void setNow(std::function<qint64()> now) { m_now = std::move(now); }
    void setReporter(std::function<void(const WriteFailure &)> report)
    {
        m_report = std::move(report);
    }
    // The writes made while the match is played go to a thread of their own, so that the
    // flushes to disk never hold up a tick or a repaint. The writes asked for directly
    // (writeNow, flush, close) still finish before they return, after any write under way.
    void setWritesInBackground(bool on) { m_background = on; }

    void start();
    bool keeping() const { return m_keeping; }
    // Something beside the board changed (the match window opened or closed): it is written
    // as a change of the score is.
    void noteChange();
    // Writes a pending change now instead of later.
    void flush();
    // Writes the match as it stands.
    void writeNow() { write(false); }
    // Writes the current match marked closed and stops keeping.
    void close();
    // Marks the journal found at start-up closed, then keeps the new match.
    void discardAndStart();

    static constexpr int RunningIntervalMs = 1000;
    static constexpr int RetryFirstMs = 1000;
    static constexpr int RetryMostMs = 30000;
    // The pause before the next try, while the latest write has failed.
    bool retrying() const { return m_retry.isActive(); }
    int retryDelayMs() const { return m_retry.interval(); }

signals:
    // After every write, successful or not.
    void written(bool ok);
    // The journal holds the match as the latest write took it.
    void upToDate();

private:
    void boardChanged(const BoardState &state);
    bool write(bool closed, bool inBackground = false);
    bool finishWrite(quint64 number, const std::optional<WriteFailure> &failure);

    const BoardPublisher *m_board;
    const MatchJournal *m_journal;
    std::function<void(JournalEntry &)> m_addClock;
    std::function<qint64()> m_now;
    std::function<void(const WriteFailure &)> m_report;
    QTimer m_pending;
    QTimer m_retry;
    BoardState m_lastWritten;
    qint64 m_lastWriteMs = 0;
    quint64 m_issued = 0; // writes handed out, numbered from 1
    int m_failures = 0; // in a row, of the latest writes
    bool m_keeping = false;
    bool m_reported = false;
    bool m_background = false;
    // Last, so that it is destroyed first: a write under way ends before the rest goes.
    QThreadPool m_writer;
};
