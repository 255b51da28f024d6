#include "board/journal.h"

#include "clock/clock_text.h"
#include "scoreboard/counters.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kFormat = 1;
const char *const kKindKeys[3] = { "timeout", "game", "break" };

QJsonObject sideObject(const BoardSide &side)
{
    return { { "score", side.score }, { "penalties", side.penalties },
        { "timeouts", side.timeouts } };
}

QJsonObject recordObject(const ZaznamTypu &record)
{
    return { { "start", record.Start }, { "stop", record.Stop }, { "length", record.Delka },
        { "countdown", record.Pozpatku } };
}

// Reading keeps count of what was missing or of the wrong type, so that one bad field
// rejects the whole journal.
class Reader
{
public:
    bool ok = true;

    int integer(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        const double number = value.toDouble(-1e18);
        if (!value.isDouble() || number != double(qint64(number)) || number < -1e9 || number > 1e9)
            ok = false;
        return value.toInt();
    }
    bool boolean(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        ok = ok && value.isBool();
        return value.toBool();
    }
    QString text(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        ok = ok && value.isString();
        return value.toString();
    }
    QJsonObject object(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        ok = ok && value.isObject();
        return value.toObject();
    }
    // A counter out of its range takes the value its field would make of it on restore.
    int counter(const QJsonObject &object, const char *key, Counter counter)
    {
        return clampCounter(counter, integer(object, key));
    }
    BoardSide side(const QJsonObject &parent, const char *key, Counter score, Counter penalties,
        Counter timeouts)
    {
        const QJsonObject o = object(parent, key);
        return { counter(o, "score", score), counter(o, "penalties", penalties),
            counter(o, "timeouts", timeouts) };
    }
    // A clock value the program wrote itself: exactly MM:SS.T. Nothing else is guessed at.
    QString clock(const QJsonObject &object, const char *key)
    {
        const QString value = text(object, key);
        ok = ok && isWrittenClock(value);
        return value;
    }
    ZaznamTypu record(const QJsonObject &parent, const char *key)
    {
        const QJsonObject o = object(parent, key);
        ZaznamTypu record;
        record.Start = text(o, "start");
        record.Stop = text(o, "stop");
        record.Delka = text(o, "length");
        record.Pozpatku = boolean(o, "countdown");
        return record;
    }
    int kind(const QJsonObject &object, const char *key)
    {
        const int value = integer(object, key);
        ok = ok && value >= Timeout && value <= Prestavka;
        return value;
    }
};

} // namespace

bool isWrittenClock(const QString &text)
{
    if (text.size() != 7 || text[2] != QLatin1Char(':') || text[5] != QLatin1Char('.'))
        return false;
    for (const int at : { 0, 1, 3, 4, 6 }) {
        if (!isDecimalDigit(text[at]))
            return false;
    }
    return text[3] <= QLatin1Char('5');
}

bool JournalEntry::operator==(const JournalEntry &other) const
{
    return board.sameContent(other.board) && records == other.records
        && currentKind == other.currentKind && written == other.written && closed == other.closed;
}

QByteArray journalText(const JournalEntry &entry)
{
    const BoardState &b = entry.board;
    QJsonObject records;
    for (int kind = 0; kind < 3; ++kind)
        records.insert(QLatin1String(kKindKeys[kind]), recordObject(entry.records[size_t(kind)]));
    const QJsonObject root {
        { "format", kFormat },
        { "closed", entry.closed },
        { "written", entry.written.toString(Qt::ISODateWithMs) },
        { "home", sideObject(b.home) },
        { "guest", sideObject(b.guest) },
        { "period", b.period },
        { "periodShown", b.periodShown },
        { "penaltiesShown", b.penaltiesShown },
        { "kind", int(b.kind) },
        { "currentKind", entry.currentKind },
        { "clock", b.clockFull },
        { "clockText", b.clockText },
        { "stop", b.stopText },
        { "countdown", b.countdown },
        { "running", b.running },
        { "records", records },
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<JournalEntry> journalEntry(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    Reader r;
    if (r.integer(root, "format") != kFormat)
        return std::nullopt;

    JournalEntry entry;
    entry.closed = r.boolean(root, "closed");
    entry.written = QDateTime::fromString(r.text(root, "written"), Qt::ISODateWithMs);
    r.ok = r.ok && entry.written.isValid();
    BoardState &b = entry.board;
    b.home = r.side(
        root, "home", Counter::SkoreDomaci, Counter::TrestySetyDomaci, Counter::TimeoutyDomaci);
    b.guest = r.side(
        root, "guest", Counter::SkoreHoste, Counter::TrestySetyHoste, Counter::TimeoutyHoste);
    b.period = r.counter(root, "period", Counter::CastUtkani);
    b.periodShown = r.boolean(root, "periodShown");
    b.penaltiesShown = r.boolean(root, "penaltiesShown");
    b.kind = TimeKind(r.kind(root, "kind"));
    entry.currentKind = r.kind(root, "currentKind");
    b.clockFull = r.clock(root, "clock");
    b.clockText = r.text(root, "clockText");
    b.stopText = r.clock(root, "stop");
    b.countdown = r.boolean(root, "countdown");
    b.running = r.boolean(root, "running");
    const QJsonObject records = r.object(root, "records");
    for (int kind = 0; kind < 3; ++kind)
        entry.records[size_t(kind)] = r.record(records, kKindKeys[kind]);
    if (!r.ok)
        return std::nullopt;
    return entry;
}

QString journalFolder(const QString &xdgStateHome, const QString &home)
{
    return stateFolder(xdgStateHome, home);
}

QString journalFileName(const QString &settingsPath)
{
    return stateFileName(settingsPath, QStringLiteral("journal"));
}

MatchJournal::MatchJournal(QString folder)
    : m_folder(std::move(folder))
{ }

void MatchJournal::setSettingsFile(const QString &settingsPath)
{
    m_path = m_folder + QLatin1Char('/') + journalFileName(settingsPath);
}

MatchJournal::ReadResult MatchJournal::read(JournalEntry &entry) const
{
    return readFile(m_path, entry);
}

MatchJournal::ReadResult MatchJournal::readFile(const QString &path, JournalEntry &entry)
{
    // A journal is a few hundred bytes; a large file is not one, and is not read whole.
    constexpr qint64 kMostBytes = 1 << 20;
    QFile file(path);
    if (!file.exists())
        return ReadResult::None;
    std::optional<JournalEntry> found;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMostBytes)
        found = journalEntry(file.read(kMostBytes));
    file.close();
    if (!found) {
        const QString aside = path + QStringLiteral(".bad");
        QFile::remove(aside);
        QFile::rename(path, aside);
        return ReadResult::Bad;
    }
    entry = *found;
    return ReadResult::Found;
}

std::optional<MatchJournal::Offer> MatchJournal::takeOffer() const
{
    JournalEntry last;
    JournalEntry held;
    const bool lastOpen = readFile(m_path, last) == ReadResult::Found && !last.closed;
    const bool heldOpen = readFile(heldPath(), held) == ReadResult::Found && !held.closed;
    if (!lastOpen) {
        if (heldOpen)
            return Offer { held, true, {} };
        QFile::remove(heldPath());
        return std::nullopt;
    }
    Offer offer { last, false, {} };
    if (heldOpen) {
        const QString aside = m_path + QStringLiteral(".older-")
            + held.written.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFile::rename(heldPath(), aside))
            return offer;
        offer.olderAside = aside;
    } else {
        QFile::remove(heldPath());
    }
    offer.held = QFile::rename(m_path, heldPath());
    return offer;
}

void MatchJournal::dropHeld() const
{
    QFile::remove(heldPath());
}

QString MatchJournal::write(const JournalEntry &entry) const
{
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("cannot create the folder %1").arg(m_folder);
    return IniFile::replaceWhole(m_path, journalText(entry));
}
