/*
 * Turns a match record into lines of JSON and back, keeps those logs as files in the state folder,
 * and writes the running one from a worker thread. Reading refuses a text whose head is wrong, but
 * merely counts and skips an event line it cannot use. MatchLogStore moves a log from running or
 * held to kept and holds nothing but its two paths, so its calls must not overlap on the same
 * files. MatchLogWriter hands the signals of a MatchLog to a pool of one thread; each outcome
 * comes back through finished(), which arms the retry timer after a failure.
 */
#include "record/match_log_store.h"

#include "board/journal.h"
#include "record/match_log.h"
#include "settings/durable_file.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcMatchLog, "velorina.matchlog", QtCriticalMsg)

namespace {

// The head must carry exactly this number, so raising it makes the logs already on disk unreadable
// and keep() sets them aside.
constexpr int kFormat = 1;
const QString kMark = QStringLiteral("velorina-match-log");
// A log of a whole match is some tens of kilobytes; more is not one of ours and is not read.
constexpr qint64 kMostBytes = 16 << 20;

// These names are stored in the files: renaming one makes the reader skip older lines that use it.
// A kind without an entry would be written with an empty name and its line skipped on reading.
constexpr std::array<std::pair<EventKind, const char *>, 11> kKindNames { {
    { EventKind::Score, "score" },
    { EventKind::PenaltyCount, "penalty-count" },
    { EventKind::PenaltyStarted, "penalty-started" },
    { EventKind::PenaltyEnded, "penalty-ended" },
    { EventKind::PenaltyRemoved, "penalty-removed" },
    { EventKind::Timeouts, "timeouts" },
    { EventKind::Period, "period" },
    { EventKind::ClockStarted, "clock-started" },
    { EventKind::ClockStopped, "clock-stopped" },
    { EventKind::KindChanged, "kind" },
    { EventKind::TeamName, "team-name" },
} };

QString wallText(const QDateTime &wall)
{
    return wall.toString(Qt::ISODateWithMs);
}

// Compact JSON escapes a line break inside a string, so the '\n' added here is the one that ends
// the line and a reader may split on it.
QByteArray line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// A whole number in [low, high], else none.
std::optional<qint64> number(const QJsonObject &object, const char *key, qint64 low, qint64 high)
{
    const QJsonValue value = object.value(QLatin1String(key));
    const double n = value.toDouble();
    if (!value.isDouble() || n != double(qint64(n)) || n < double(low) || n > double(high))
        return std::nullopt;
    return qint64(n);
}

// All or nothing: one field that is missing though required, of the wrong type or out of range
// refuses the whole line, so callers get no half-filled event.
std::optional<MatchEvent> eventFromLine(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    MatchEvent event;
    const std::optional<EventKind> kind
        = eventKindFromName(o.value(QLatin1String("kind")).toString());
    const QString team = o.value(QLatin1String("team")).toString();
    const std::optional<qint64> period = number(o, "period", 0, 9);
    // The upper bound stays below 2^53, up to which a double holds whole numbers exactly, so no
    // tenth is lost on the way through JSON.
    const std::optional<qint64> game = number(o, "gameTenths", 0, qint64(1) << 50);
    event.clock = o.value(QLatin1String("clock")).toString();
    event.wall
        = QDateTime::fromString(o.value(QLatin1String("wall")).toString(), Qt::ISODateWithMs);
    if (!kind || !period || !game || !isWrittenClock(event.clock) || !event.wall.isValid())
        return std::nullopt;
    event.kind = *kind;
    event.period = int(*period);
    event.gameTenths = *game;
    // An absent team leaves event.team empty, while a team that is present but spelled otherwise,
    // such as "away", refuses the line.
    if (team == QLatin1String("home"))
        event.team = Team::Home;
    else if (team == QLatin1String("guest"))
        event.team = Team::Guest;
    else if (o.contains(QLatin1String("team")))
        return std::nullopt;
    // Checked both ways: a score without a team is refused, and so is a period with one.
    // matchLogFromText() relies on it when it takes a renamed team that is not home to be the
    // guest.
    const bool ofTeam = event.kind != EventKind::Period && event.kind != EventKind::ClockStarted
        && event.kind != EventKind::ClockStopped && event.kind != EventKind::KindChanged;
    if (ofTeam != event.team.has_value())
        return std::nullopt;
    // The rest is optional: absent means the default the event was written with.
    constexpr qint64 kBig = 1'000'000'000;
    for (const auto &[key, field] :
        { std::pair { "value", &event.value }, std::pair { "previous", &event.previous },
            std::pair { "penaltyId", &event.penaltyId }, std::pair { "player", &event.player } }) {
        if (!o.contains(QLatin1String(key)))
            continue;
        // The bound of a thousand million fits an int, so the narrowing below cannot overflow.
        const std::optional<qint64> n = number(o, key, -kBig, kBig);
        if (!n)
            return std::nullopt;
        *field = int(*n);
    }
    if (o.contains(QLatin1String("length"))) {
        const std::optional<qint64> length = number(o, "length", 0, kLongestPenalty);
        if (!length)
            return std::nullopt;
        event.length = *length;
    }
    // An absent key reads as undefined and means false; a present value of another type, such as
    // 1, refuses the line instead of being converted.
    const QJsonValue correction = o.value(QLatin1String("correction"));
    if (!correction.isUndefined() && !correction.isBool())
        return std::nullopt;
    event.correction = correction.toBool();
    const QJsonValue name = o.value(QLatin1String("text"));
    if (!name.isUndefined() && !name.isString())
        return std::nullopt;
    event.text = name.toString();
    // The text is checked for an event of any kind, not just for a new team name.
    if (!teamNameProblem(event.text).isEmpty())
        return std::nullopt;
    return event;
}

std::optional<QByteArray> readBounded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostBytes)
        return std::nullopt;
    // The read is capped as well as the size, so a file that grows between the two calls still
    // cannot bring in more than 16 MiB.
    const QByteArray bytes = file.read(kMostBytes);
    // A failed read can give the same empty bytes as an empty file; error() tells them apart.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<MatchLogText> readLogFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readBounded(path);
    return bytes ? matchLogFromText(*bytes) : std::nullopt;
}

// The names are those after any renaming in the log, and the count leaves out skipped lines.
PastMatch pastMatch(const QString &path, const MatchLogText &log)
{
    return { path, log.settingsPath, log.record.homeName, log.record.guestName, log.record.began,
        int(log.record.events.size()) };
}

} // namespace

QString eventKindName(EventKind kind)
{
    for (const auto &[k, name] : kKindNames) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<EventKind> eventKindFromName(QStringView name)
{
    for (const auto &[kind, text] : kKindNames) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

QByteArray matchLogHead(const MatchRecord &record, const QString &settingsPath)
{
    return line({ { "log", kMark }, { "format", kFormat }, { "settings", settingsPath },
        { "began", wallText(record.began) }, { "home", record.homeName },
        { "guest", record.guestName } });
}

QByteArray matchEventLine(const MatchEvent &event)
{
    // These five keys are written even at their defaults, because eventFromLine() refuses a line
    // that lacks one of them.
    QJsonObject o { { "kind", eventKindName(event.kind) }, { "period", event.period },
        { "clock", event.clock }, { "gameTenths", event.gameTenths },
        { "wall", wallText(event.wall) } };
    if (event.team)
        o.insert(QStringLiteral("team"), *event.team == Team::Home ? "home" : "guest");
    // Only what the event says, so that a line is read at a glance.
    const MatchEvent none;
    // A score taken from 1 back to 0 is written with "previous" 1 and no "value"; the reader's
    // MatchEvent starts at the same 0. Changing a default in MatchEvent would therefore change
    // what older lines mean.
    if (event.value != none.value)
        o.insert(QStringLiteral("value"), event.value);
    if (event.previous != none.previous)
        o.insert(QStringLiteral("previous"), event.previous);
    if (event.correction)
        o.insert(QStringLiteral("correction"), true);
    if (event.penaltyId != none.penaltyId)
        o.insert(QStringLiteral("penaltyId"), event.penaltyId);
    if (event.player != none.player)
        o.insert(QStringLiteral("player"), event.player);
    if (event.length != none.length)
        o.insert(QStringLiteral("length"), event.length);
    if (!event.text.isEmpty())
        o.insert(QStringLiteral("text"), event.text);
    return line(o);
}

std::optional<MatchLogText> matchLogFromText(const QByteArray &text)
{
    const qsizetype headEnd = text.indexOf('\n');
    const QJsonObject head = QJsonDocument::fromJson(text.left(headEnd)).object();
    MatchLogText log;
    log.record.began
        = QDateTime::fromString(head.value(QLatin1String("began")).toString(), Qt::ISODateWithMs);
    log.record.homeName = head.value(QLatin1String("home")).toString();
    log.record.guestName = head.value(QLatin1String("guest")).toString();
    log.settingsPath = head.value(QLatin1String("settings")).toString();
    // A head without its line end counts as torn, even when its JSON is whole. number() with equal
    // bounds gives either kFormat or none, and none also differs from kFormat, so a missing format
    // is refused too.
    if (headEnd < 0 || head.value(QLatin1String("log")).toString() != kMark
        || number(head, "format", kFormat, kFormat) != kFormat || !log.record.began.isValid()
        || !teamNameProblem(log.record.homeName).isEmpty()
        || !teamNameProblem(log.record.guestName).isEmpty())
        return std::nullopt;
    for (const QByteArray &part : text.mid(headEnd + 1).split('\n')) {
        // The text after the last '\n' is an empty part, which must not count as a skipped line.
        if (part.trimmed().isEmpty())
            continue;
        const std::optional<MatchEvent> event = eventFromLine(part);
        if (!event) {
            ++log.skipped;
            continue;
        }
        // The head holds the names at the start, so the renames are replayed in order: a head with
        // home "A" and a later home event with "B" ends as "B". The event itself stays in the
        // list.
        if (event->kind == EventKind::TeamName)
            (event->team == Team::Home ? log.record.homeName : log.record.guestName) = event->text;
        log.record.events.append(*event);
    }
    return log;
}

std::optional<MatchRecord> readMatchLog(const QString &path)
{
    const std::optional<MatchLogText> log = readLogFile(path);
    if (!log)
        return std::nullopt;
    return log->record;
}

QList<PastMatch> pastMatches(const QString &stateFolder)
{
    QList<PastMatch> found;
    // keptFolder() depends on the state folder alone, so this store needs no settings path.
    const QDir kept(MatchLogStore(stateFolder, QString()).keptFolder());
    for (const QFileInfo &file : kept.entryInfoList({ QStringLiteral("*.log") }, QDir::Files)) {
        if (const std::optional<MatchLogText> log = readLogFile(file.filePath()))
            found.append(pastMatch(file.filePath(), *log));
    }
    // Stable, so matches with the same start keep the order of the folder listing.
    std::stable_sort(found.begin(), found.end(),
        [](const PastMatch &a, const PastMatch &b) { return a.began > b.began; });
    return found;
}

std::optional<PastMatch> lastMatchPlayed(const QString &stateFolder, const QString &settingsPath)
{
    const MatchLogStore store(stateFolder, settingsPath);
    const QString own = QFileInfo(store.runningPath()).fileName();
    QList<PastMatch> candidates;
    for (const QString &path : { store.runningPath(), store.heldPath() }) {
        if (const std::optional<MatchLogText> log = readLogFile(path))
            candidates.append(pastMatch(path, *log));
    }
    for (const PastMatch &match : pastMatches(stateFolder)) {
        // keep() puts the start, and a number if needed, in front of the running log's file name,
        // so the ending tells whose match it is. A change to the naming there has to be made here
        // too.
        if (QFileInfo(match.path).fileName().endsWith(own))
            candidates.append(match);
    }
    std::optional<PastMatch> last;
    for (const PastMatch &match : std::as_const(candidates)) {
        // A log without events is passed over, so a match just begun does not hide the one before
        // it. On equal starts the earlier candidate stays, which puts the running and the held log
        // before a kept one.
        if (match.events > 0 && (!last || match.began > last->began))
            last = match;
    }
    return last;
}

MatchLogStore::MatchLogStore(QString stateFolder, QString settingsPath)
    : m_folder(std::move(stateFolder))
    , m_settingsPath(std::move(settingsPath))
{ }

QString MatchLogStore::runningPath() const
{
    return m_folder + QLatin1Char('/') + stateFileName(m_settingsPath, QStringLiteral("log"));
}

QString MatchLogStore::keptFolder() const
{
    return m_folder + QStringLiteral("/matches");
}

bool MatchLogStore::holdRunning() const
{
    if (!QFile::exists(runningPath()))
        return true;
    // The older held log must be moved before the running one takes its name. keep() can leave it
    // in place, for instance when the folder for kept matches cannot be made; the remove then
    // clears the name.
    keep(heldPath());
    QFile::remove(heldPath());
    return replaceFile(runningPath(), heldPath()) == 0;
}

void MatchLogStore::keepLeftovers() const
{
    // The held log goes first, so if both began at the same moment it gets the plain name and the
    // running one the numbered name.
    keep(heldPath());
    keep(runningPath());
}

std::optional<MatchRecord> MatchLogStore::readHeld() const
{
    return readMatchLog(heldPath());
}

void MatchLogStore::dropHeld() const
{
    QFile::remove(heldPath());
}

QString MatchLogStore::start(const MatchRecord &record) const
{
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("cannot create the folder %1").arg(m_folder);
    // The record may already hold events: the writer also comes here when the running log is gone,
    // with all it has gathered so far.
    QByteArray text = matchLogHead(record, m_settingsPath);
    for (const MatchEvent &event : record.events)
        text += matchEventLine(event);
    return IniFile::replaceWhole(runningPath(), text);
}

// On a failed write or sync the file is cut back to its earlier size, so that the caller can keep
// the same lines and send them again without doubling them.
QString MatchLogStore::append(const QByteArray &lines) const
{
    // Never a file without its head. Unbuffered, so that a failed write leaves nothing in Qt's
    // buffer: resize() flushes that buffer first, and on a full disk that flush fails again
    // and nothing is cut.
    QFile file(runningPath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::ExistingOnly
            | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 size = file.size();
    // A line an earlier failure left torn (its cut failed too) is ended first: it is then
    // skipped alone instead of taking the next event with it.
    char last = '\n';
    // An empty file keeps the preset '\n', so nothing is put in front of the lines.
    if (size > 0 && !(file.seek(size - 1) && file.getChar(&last)))
        return file.errorString();
    const QByteArray text = last == '\n' ? lines : '\n' + lines;
    const bool written = file.write(text) == text.size();
    // A power cut then loses no more than a crash does.
    const int syncError = written ? syncFileData(file) : 0;
    if (written && !syncError)
        return {};
    // A failed sync is treated like a failed write although the bytes went out: the caller will
    // send them again, so they are cut off here as well.
    const QString error = written ? fileErrorText(syncError) : file.errorString();
    // What went in part must not glue itself to the next line.
    file.resize(size);
    // An empty string means success to the caller, so a failure without a system text still needs
    // words.
    return error.isEmpty() ? QStringLiteral("write failed") : error;
}

QString MatchLogStore::keep(const QString &path) const
{
    if (!QFile::exists(path))
        return {};
    const std::optional<MatchLogText> log = readLogFile(path);
    if (!log) {
        // What cannot be read as a log is moved off its path, so that it does not stand in the way
        // of the next one. One such file is kept per path; a newer one replaces it.
        const QString aside = path + QStringLiteral(".bad");
        QFile::remove(aside);
        replaceFile(path, aside);
        return {};
    }
    if (log->record.events.isEmpty()) {
        QFile::remove(path);
        return {};
    }
    const QDir kept(keptFolder());
    // On failure here, as with the move below, the log stays where it was and the empty result
    // says that nothing was kept.
    if (!kept.mkpath(QStringLiteral(".")))
        return {};
    // Named by the start in UTC first, so that the names sort as the matches were played.
    const QString began = log->record.began.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString name = stateFileName(m_settingsPath, QStringLiteral("log"));
    QString target = kept.filePath(began + QLatin1Char('-') + name);
    // A start already taken gets a number from 2 on, between the start and the name, so an earlier
    // kept log is not overwritten.
    for (int n = 2; QFile::exists(target); ++n)
        target = kept.filePath(QStringLiteral("%1-%2-%3").arg(began).arg(n).arg(name));
    if (replaceFile(path, target) != 0)
        return {};
    // Sorted by name, the list begins with the earliest start, whichever settings file it belongs
    // to. With 101 logs one goes. The list shrinks even when a remove fails, so the loop ends.
    QStringList names = kept.entryList({ QStringLiteral("*.log") }, QDir::Files, QDir::Name);
    while (names.size() > kMostKept)
        QFile::remove(kept.filePath(names.takeFirst()));
    return target;
}

MatchLogWriter::MatchLogWriter(const MatchLogStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    // One thread keeps the writes in order; they would otherwise race for the same file.
    m_thread.setMaxThreadCount(1);
    m_retry.setSingleShot(true);
    // A retry brings nothing new; it just runs the write again for what is still queued.
    connect(&m_retry, &QTimer::timeout, this, [this] { write(std::nullopt, std::nullopt); });
}

MatchLogWriter::~MatchLogWriter()
{
    // Work under way uses the members, so it has to end before they are destroyed.
    m_thread.waitForDone();
}

void MatchLogWriter::follow(const MatchLog *log)
{
    // Without this, following the same log twice would write each event twice.
    if (m_log)
        disconnect(m_log, nullptr, this, nullptr);
    m_log = log;
    if (!m_log)
        return;
    // Nothing is fetched from a record that has already begun, so a log has to be followed before
    // its begin() or resume().
    connect(
        m_log, &MatchLog::begun, this, [this](const MatchRecord &record) { write(record, {}); });
    connect(m_log, &MatchLog::appended, this,
        [this](const MatchEvent &event) { write(std::nullopt, event); });
}

void MatchLogWriter::stop()
{
    // The order matters: first no signal can ask for a new write, then no timer can, and then the
    // wait covers all that is left. A failure reported afterwards finds m_log null and does not
    // start the timer again.
    follow(nullptr);
    m_retry.stop();
    waitForDone();
}

void MatchLogWriter::waitForDone()
{
    // Waits for the disk work alone; the finished() calls it posted still come later, through the
    // event loop.
    m_thread.waitForDone();
}

void MatchLogWriter::enqueue(std::function<void(const MatchLogStore &)> work)
{
    // If the work moves the running log away, the next write finds it gone and puts it back whole
    // from m_onDisk.
    m_thread.start([this, work = std::move(work)] { work(m_store); });
}

void MatchLogWriter::write(std::optional<MatchRecord> restart, std::optional<MatchEvent> event)
{
    // The record and the event are moved into the task, so the worker shares no data with the log
    // that sent them.
    m_thread.start([this, restart = std::move(restart), event = std::move(event)] {
        // Lines still queued from the match before cannot reach the new log: while m_startAgain is
        // set nothing is appended, and a successful start() clears them.
        if (restart) {
            m_onDisk = *restart;
            m_startAgain = true;
        }
        // Kept twice: in the record for a rewrite of the whole file, and as a line for an append.
        // If an append fails and another event follows, both lines go together, in order.
        if (event) {
            m_onDisk.events.append(*event);
            m_unwritten += matchEventLine(*event);
        }
        // A log that has gone (removed by hand) is written again whole, head first.
        m_startAgain = m_startAgain || !QFile::exists(m_store.runningPath());
        std::optional<WriteFailure> failure;
        if (!QDir().mkpath(m_store.folder())) {
            failure = WriteFailure { WriteFailure::Step::MakeFolder, m_store.folder(), {} };
        } else if (m_startAgain) {
            const QString error = m_store.start(m_onDisk);
            if (error.isEmpty()) {
                m_startAgain = false;
                // The rewritten file already holds these events; leaving the lines queued would
                // append them a second time.
                m_unwritten.clear();
            } else {
                failure = WriteFailure { WriteFailure::Step::ReplaceFile, m_store.runningPath(),
                    error };
            }
        } else if (!m_unwritten.isEmpty()) {
            const QString error = m_store.append(m_unwritten);
            if (error.isEmpty())
                m_unwritten.clear();
            else
                failure = WriteFailure { WriteFailure::Step::ReplaceFile, m_store.runningPath(),
                    error };
        }
        // Queued to the thread of this object, because finished() uses the timer and the failure
        // count, which belong there.
        QMetaObject::invokeMethod(
            this, [this, failure] { finished(failure); }, Qt::QueuedConnection);
    });
}

void MatchLogWriter::finished(const std::optional<WriteFailure> &failure)
{
    emit written(!failure);
    if (!failure) {
        // The next failure starts again with the shortest pause. m_reported stays set, so the
        // reporter is told once in the writer's life, not once per series of failures.
        m_failures = 0;
        return;
    }
    qCWarning(lcMatchLog) << "match log not written:" << failure->path << failure->systemReason;
    if (!m_reported) {
        m_reported = true;
        if (m_report)
            m_report(*failure);
    }
    // What is queued stays queued; it goes with the next event, or after a pause.
    if (m_log && !m_retry.isActive()) {
        // The pauses are 1, 2, 4, 8 and 16 seconds, then 30, since 1000 << 5 is 32000 and is
        // capped. A failure that comes while a retry is waiting neither restarts nor lengthens the
        // pause.
        const int shift = std::min(m_failures, 5);
        ++m_failures;
        m_retry.start(std::min(RetryFirstMs << shift, RetryMostMs));
    }
}
