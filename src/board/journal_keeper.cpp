#include "board/journal_keeper.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>

// Off by default; the first failure of a run goes to the reporter, which tells the operator.
Q_LOGGING_CATEGORY(lcJournal, "velorina.journal", QtCriticalMsg)

namespace {

// What a recovered match needs at once; the clock's text while it runs and the appearance
// are left to the once-a-second write (the appearance comes from the settings file anyway).
bool matchChanged(const BoardState &a, const BoardState &b)
{
    return a.home != b.home || a.guest != b.guest || a.homeTeam != b.homeTeam
        || a.guestTeam != b.guestTeam || a.period != b.period || a.periodShown != b.periodShown
        || a.penaltiesShown != b.penaltiesShown || a.kind != b.kind || a.running != b.running
        || a.countdown != b.countdown || a.stopText != b.stopText;
}

bool clockChanged(const BoardState &a, const BoardState &b)
{
    return a.clockFull != b.clockFull || a.clockText != b.clockText || a.gameTenths != b.gameTenths;
}

qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

JournalKeeper::JournalKeeper(const BoardPublisher *board, const MatchJournal *journal,
    std::function<void(JournalEntry &)> addClock, QObject *parent)
    : QObject(parent)
    , m_board(board)
    , m_journal(journal)
    , m_addClock(std::move(addClock))
    , m_now(&monotonicMs)
{
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, [this] { write(false, m_background); });
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_keeping)
            write(false, m_background);
    });
    // One writer keeps the writes in order; they would otherwise race for the same file.
    m_writer.setMaxThreadCount(1);
    connect(m_board, &BoardPublisher::changed, this, &JournalKeeper::boardChanged);
}

void JournalKeeper::start()
{
    m_keeping = true;
    m_lastWritten = m_board->state();
    m_lastWriteMs = m_now();
}

void JournalKeeper::boardChanged(const BoardState &state)
{
    if (!m_keeping)
        return;
    if (matchChanged(state, m_lastWritten)
        || (clockChanged(state, m_lastWritten) && !state.running)) {
        m_pending.start(0);
    } else if (clockChanged(state, m_lastWritten) && !m_pending.isActive()) {
        const qint64 since = m_now() - m_lastWriteMs;
        m_pending.start(int(std::clamp<qint64>(RunningIntervalMs - since, 0, RunningIntervalMs)));
    }
}

void JournalKeeper::noteChange()
{
    if (m_keeping)
        m_pending.start(0);
}

void JournalKeeper::flush()
{
    if (m_pending.isActive())
        write(false);
}

void JournalKeeper::close()
{
    if (!m_keeping)
        return;
    m_keeping = false;
    write(true);
    m_retry.stop();
}

void JournalKeeper::discardAndStart()
{
    write(true);
    start();
}

bool JournalKeeper::write(bool closed, bool inBackground)
{
    m_pending.stop();
    m_retry.stop();
    JournalEntry entry;
    entry.board = m_board->state();
    m_addClock(entry);
    entry.written = QDateTime::currentDateTime();
    entry.closed = closed;
    m_lastWritten = entry.board;
    m_lastWriteMs = m_now();
    const quint64 number = ++m_issued;
    if (inBackground) {
        const MatchJournal *journal = m_journal;
        m_writer.start([this, journal, entry, number] {
            const std::optional<WriteFailure> failure = journal->write(entry);
            QMetaObject::invokeMethod(
                this, [this, number, failure] { finishWrite(number, failure); },
                Qt::QueuedConnection);
        });
        return true;
    }
    // A background write still under way must not land after this one.
    m_writer.waitForDone();
    return finishWrite(number, m_journal->write(entry));
}

bool JournalKeeper::finishWrite(quint64 number, const std::optional<WriteFailure> &failure)
{
    if (failure)
        qCWarning(lcJournal) << "journal not written:" << m_journal->path() << failure->path
                             << failure->systemReason;
    if (failure && !m_reported) {
        m_reported = true;
        if (m_report)
            m_report(*failure);
    }
    const bool ok = !failure;
    emit written(ok);
    // An older write's outcome says nothing about what the file holds now.
    if (number != m_issued)
        return ok;
    if (ok) {
        m_failures = 0;
        emit upToDate();
    } else if (m_keeping) {
        // What the failed write took is still the board: try it again, less often each time.
        const int shift = std::min(m_failures, 5);
        ++m_failures;
        m_retry.start(std::min(RetryFirstMs << shift, RetryMostMs));
    }
    return ok;
}
