#pragma once

#include "record/match_record.h"

#include "settings/write_failure.h"
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <QString>
#include <QStringView>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

class MatchLog;

// A match log on disk is JSON Lines in UTF-8: a first line that names the settings file,
// the start and the names the match began with, then one event a line, oldest first. Lines
// are only ever appended, so a crash can tear the last line at most; a reader skips a line
// it cannot read and goes on.
QByteArray matchLogHead(const MatchRecord &record, const QString &settingsPath);
// The kinds' names in a log: "score", "penalty-count", "penalty-started", "penalty-ended",
// "penalty-removed", "timeouts", "period", "clock-started", "clock-stopped", "kind",
// "team-name".
QString eventKindName(EventKind kind);
std::optional<EventKind> eventKindFromName(QStringView name);
QByteArray matchEventLine(const MatchEvent &event);

struct MatchLogText
{
    MatchRecord record; // names as the match ended with them
    QString settingsPath;
    int skipped = 0; // lines that could not be read (a torn last line among them)
};
// None when the first line is not a match log's.
std::optional<MatchLogText> matchLogFromText(const QByteArray &text);
// None when the file cannot be read or is not a match log.
std::optional<MatchRecord> readMatchLog(const QString &path);

// A match kept in the state folder, for a listing.
struct PastMatch
{
    QString path;
    QString settingsPath; // the settings file it was played with
    QString homeName;
    QString guestName;
    QDateTime began;
    int events = 0;
};

// The matches kept in `stateFolder` (played and closed), newest first.
QList<PastMatch> pastMatches(const QString &stateFolder);
// The last match played with `settingsPath` that has at least one event: a kept one, or the
// one still running or left by a crash. None when there is none.
std::optional<PastMatch> lastMatchPlayed(const QString &stateFolder, const QString &settingsPath);

// The logs of one settings file in the state folder: the running one beside the journal,
// the one held while the operator decides whether to restore a crashed match, and the
// kept ones (in "matches/", at most kMostKept of all settings files, the oldest removed
// first). Every call but the paths touches the disk: while a match is played the program
// makes them on the writer's thread only, else at start-up, at an answer to the recovery
// offer (reading the held log) and at the close.
class MatchLogStore
{
public:
    static constexpr int kMostKept = 100;

    MatchLogStore(QString stateFolder, QString settingsPath);

    QString folder() const { return m_folder; }
    QString settingsPath() const { return m_settingsPath; }
    QString runningPath() const;
    QString heldPath() const { return runningPath() + QStringLiteral(".held"); }
    QString keptFolder() const;

    // At start-up, when a crashed match is offered: the log the crash left (the running
    // one) is held for the answer, and an older one still held is kept as a past match.
    // When no running log was left (the offer is one held before), the held log stays.
    // False when the log could not be moved out of the way.
    bool holdRunning() const;
    // At start-up without an offer: whatever an earlier run left is kept as a past match.
    void keepLeftovers() const;
    std::optional<MatchRecord> readHeld() const;
    void dropHeld() const;

    // A new running log holding `record` (head and events), replacing any (atomically).
    QString start(const MatchRecord &record) const;
    // Empty on success, else why not.
    QString append(const QByteArray &lines) const;
    // Moves a log with events into the kept matches (one without is removed), then keeps
    // no more than kMostKept. Gives the kept path, empty when nothing was kept.
    QString keep(const QString &path) const;

private:
    QString m_folder;
    QString m_settingsPath;
};

// Keeps the running match's log on disk as it grows. Every write runs on a thread of its
// own, in order, so the clock's thread never waits for the disk; an event reaches the file
// as soon as that thread gets to it. Lines that could not be written stay queued and go
// with the next write, or after a growing pause when none comes.
class MatchLogWriter : public QObject
{
    Q_OBJECT
public:
    explicit MatchLogWriter(const MatchLogStore &store, QObject *parent = nullptr);
    ~MatchLogWriter() override;

    // Told once, at the first failed write, why it failed; the view words it.
    void setReporter(std::function<void(const WriteFailure &)> report)
    {
        m_report = std::move(report);
    }
    // From now on: begun() writes a new running log, appended() appends a line.
    void follow(const MatchLog *log);
    // Stops following and waits for every write under way.
    void stop();
    // Waits for the writes asked for so far.
    void waitForDone();
    // Runs `work` on the writer's thread after every write asked for so far.
    void enqueue(std::function<void(const MatchLogStore &)> work);

    const MatchLogStore &store() const { return m_store; }

    static constexpr int RetryFirstMs = 1000;
    static constexpr int RetryMostMs = 30000;

signals:
    // After each write: whether the file now holds every event.
    void written(bool ok);

private:
    void write(std::optional<MatchRecord> restart, std::optional<MatchEvent> event);
    void finished(const std::optional<WriteFailure> &failure);

    MatchLogStore m_store;
    std::function<void(const WriteFailure &)> m_report;
    const MatchLog *m_log = nullptr;
    QTimer m_retry;
    int m_failures = 0;
    bool m_reported = false;
    // Touched on the writer's thread only: what the file is to hold, and what of it has not
    // reached the file yet.
    MatchRecord m_onDisk;
    QByteArray m_unwritten;
    bool m_startAgain = false;
    // Last, so that it is destroyed first: a write under way ends before the rest goes.
    QThreadPool m_thread;
};
