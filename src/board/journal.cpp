/*
 * Keeps the match on disk as one JSON object, so that an unclosed match can be offered again at a
 * later start. Writing turns a whole entry into text; reading goes through a checker that gathers
 * every failure in one flag and gives an entry only if none occurred. The file class works with
 * two paths: the current journal, and a held one where an offered match waits out of the way of
 * new writes. setSettingsFile() must come before reading, writing or taking an offer, because it
 * sets the current path.
 */
#include "board/journal.h"

#include "clock/clock_text.h"
#include "scoreboard/counters.h"
#include "scoreboard/indicators.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int kFormat = 1;
// Indexed by the kind's number, so the order has to follow TimeKind.
const char *const kKindKeys[3] = { "timeout", "game", "break" };

// Merges the display's counters and the team's match data into one object. Reader takes them apart
// again with side() and team(), both given the same key. Player 0 is written as null.
QJsonObject sideObject(const BoardSide &side, const MatchTeam &team)
{
    QJsonArray penalties;
    for (const TimedPenalty &p : team.timedPenalties) {
        penalties.append(QJsonObject { { "id", p.id },
            { "player", p.player ? QJsonValue(p.player) : QJsonValue(QJsonValue::Null) },
            { "length", p.length }, { "startedAt", p.startedAt } });
    }
    return { { "score", side.score }, { "penalties", side.penalties },
        { "timeouts", side.timeouts }, { "name", team.name }, { "timedPenalties", penalties } };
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
    // Once cleared it is not set again. The methods go on with a default after a failure, so
    // journalEntry() can read everything and test this once at the end.
    bool ok = true;

    int integer(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        const double number = value.toDouble(-1e18);
        // Accepts whole numbers within a thousand million either way, which fit an int. 2.5
        // differs from its truncated 2 and clears ok; the value returned after a failure means
        // nothing.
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
        // Only the range is forgiven: a missing or fractional number still clears ok in integer().
        return clampCounter(counter, integer(object, key));
    }
    // A number in [low, high]; anything else rejects the journal.
    int bounded(const QJsonObject &object, const char *key, int low, int high)
    {
        const int value = integer(object, key);
        ok = ok && value >= low && value <= high;
        return value;
    }
    BoardSide side(const QJsonObject &parent, const char *key, Counter score, Counter penalties,
        Counter timeouts)
    {
        const QJsonObject o = object(parent, key);
        return { counter(o, "score", score), counter(o, "penalties", penalties),
            counter(o, "timeouts", timeouts) };
    }
    // The match data came later than the rest: a journal without them has the defaults.
    // Journals written before the side's word became a word of the language kept it as the
    // name of a team without one: it is read back as no name.
    MatchTeam team(const QJsonObject &parent, const char *key, QStringView formerDefault)
    {
        // A missing or mistyped object passes as empty here; side() reads the same key and rejects
        // it, so journalEntry() needs both calls.
        const QJsonObject o = parent.value(QLatin1String(key)).toObject();
        MatchTeam team;
        if (o.contains(QLatin1String("name"))) {
            team.name = text(o, "name");
            ok = ok && teamNameProblem(team.name).isEmpty();
            if (team.name == formerDefault)
                team.name.clear();
        }
        if (!o.contains(QLatin1String("timedPenalties")))
            return team;
        const QJsonValue list = o.value(QLatin1String("timedPenalties"));
        // A list that is too long is still walked to its end; the cleared ok rejects the journal
        // afterwards.
        ok = ok && list.isArray() && list.toArray().size() <= kMostTimedPenalties;
        for (const QJsonValue &item : list.toArray()) {
            const QJsonObject p = item.toObject();
            ok = ok && item.isObject();
            TimedPenalty penalty;
            penalty.id = bounded(p, "id", 1, 1'000'000'000);
            // Only a written null means no player. A missing key is undefined rather than null, so
            // it goes to bounded() and rejects the journal.
            if (!p.value(QLatin1String("player")).isNull())
                penalty.player = bounded(p, "player", kFirstPlayer, kLastPlayer);
            penalty.length = bounded(p, "length", 1, int(kLongestPenalty));
            penalty.startedAt = bounded(p, "startedAt", 0, 1'000'000'000);
            team.timedPenalties.append(penalty);
        }
        return team;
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
        // Unlike clock(), these three need only be strings; their form is not checked here.
        record.Start = text(o, "start");
        record.Stop = text(o, "stop");
        record.Delka = text(o, "length");
        record.Pozpatku = boolean(o, "countdown");
        return record;
    }
    int kind(const QJsonObject &object, const char *key)
    {
        const int value = integer(object, key);
        // An unknown kind clears ok, so a TimeKind cast from it does not leave journalEntry().
        ok = ok && value >= Timeout && value <= Prestavka;
        return value;
    }
};

// The game tenths and the penalties' numbering: no id twice, and the next one above them
// all, whatever the journal says, so that a new penalty never takes a used id.
void readMatchClock(Reader &r, const QJsonObject &root, BoardState &b)
{
    QList<int> ids;
    for (const MatchTeam *team : { &b.homeTeam, &b.guestTeam }) {
        for (const TimedPenalty &penalty : team->timedPenalties)
            ids.append(penalty.id);
    }
    // Ids are unique across both teams, so they are sorted together, which puts equal ones side by
    // side for adjacent_find.
    std::sort(ids.begin(), ids.end());
    r.ok = r.ok && std::adjacent_find(ids.begin(), ids.end()) == ids.end();
    // Ids 3 and 7 make 8 the lowest next number: a journal saying 5 is raised to 8, one saying 12
    // keeps 12. bounded() holds ids to a thousand million, so adding one does not overflow.
    const int afterLast = ids.isEmpty() ? 1 : ids.last() + 1;
    if (root.contains(QLatin1String("gameTenths")))
        b.gameTenths = r.bounded(root, "gameTenths", 0, 1'000'000'000);
    b.nextPenaltyId = afterLast;
    if (root.contains(QLatin1String("nextPenaltyId")))
        b.nextPenaltyId = std::max(afterLast, r.bounded(root, "nextPenaltyId", 1, 1'000'000'001));
}

} // namespace

bool isWrittenClock(const QString &text)
{
    // The length is tested first because the indexing below relies on it.
    if (text.size() != 7 || text[2] != QLatin1Char(':') || text[5] != QLatin1Char('.'))
        return false;
    for (const int at : { 0, 1, 3, 4, 6 }) {
        if (!isDecimalDigit(text[at]))
            return false;
    }
    // Holds the seconds below 60: "99:59.9" passes, "12:60.0" fails on its 6. The minutes may be
    // any two digits.
    return text[3] <= QLatin1Char('5');
}

bool JournalEntry::operator==(const JournalEntry &other) const
{
    // The board's revision is left out of the comparison; journalText() does not write it either.
    return board.sameContent(other.board) && records == other.records
        && currentKind == other.currentKind && written == other.written && closed == other.closed
        && matchWindowOpen == other.matchWindowOpen;
}

BoardState restoredBoard(const JournalEntry &entry)
{
    // Starts from a default board and copies the match data alone, so the clock comes back
    // stopped, with default colours and size and no recovery mark.
    BoardState board;
    const BoardState &b = entry.board;
    board.home = b.home;
    board.guest = b.guest;
    board.homeTeam = b.homeTeam;
    board.guestTeam = b.guestTeam;
    board.period = b.period;
    // Worked out from the period again, not taken from the journal's own flag.
    board.periodShown = periodShown(b.period);
    board.penaltiesShown = b.penaltiesShown;
    // A stopped clock shows its field's text, tenths included.
    board.clockText = b.clockFull;
    board.clockFull = b.clockFull;
    // The entry's current kind decides here, not the kind stored with the board.
    board.kind = TimeKind(entry.currentKind);
    board.countdown = b.countdown;
    board.stopText = b.stopText;
    board.gameTenths = b.gameTenths;
    board.nextPenaltyId = b.nextPenaltyId;
    return board;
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
        { "home", sideObject(b.home, b.homeTeam) },
        { "guest", sideObject(b.guest, b.guestTeam) },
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
        { "gameTenths", b.gameTenths },
        { "nextPenaltyId", b.nextPenaltyId },
        { "matchWindowOpen", entry.matchWindowOpen },
    };
    // QJsonObject sorts its keys, so the file's order is not the one written above.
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
    // A missing format reads as 0 and is refused too. Stopping here keeps the rest from being read
    // by the rules of another format.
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
    b.homeTeam = r.team(root, "home", u"DOMÁCÍ");
    b.guestTeam = r.team(root, "guest", u"HOSTÉ");
    // Both teams must be read before this, since the ids found in them set the lowest next id.
    readMatchClock(r, root, b);
    b.period = r.counter(root, "period", Counter::CastUtkani);
    b.periodShown = r.boolean(root, "periodShown");
    b.penaltiesShown = r.boolean(root, "penaltiesShown");
    b.kind = TimeKind(r.kind(root, "kind"));
    entry.currentKind = r.kind(root, "currentKind");
    b.clockFull = r.clock(root, "clock");
    // The big clock's text may lack tenths, as the default "00:00" does, so it is read as plain
    // text instead of through clock().
    b.clockText = r.text(root, "clockText");
    b.stopText = r.clock(root, "stop");
    b.countdown = r.boolean(root, "countdown");
    b.running = r.boolean(root, "running");
    // Journals written before the window was remembered leave it closed.
    if (root.contains(QLatin1String("matchWindowOpen")))
        entry.matchWindowOpen = r.boolean(root, "matchWindowOpen");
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

// `entry` is written only when the result is Found; on None and Bad the caller's value stays as it
// was.
MatchJournal::ReadResult MatchJournal::readFile(const QString &path, JournalEntry &entry)
{
    // A journal is a few hundred bytes; a large file is not one, and is not read whole.
    constexpr qint64 kMostBytes = 1 << 20;
    QFile file(path);
    if (!file.exists())
        return ReadResult::None;
    std::optional<JournalEntry> found;
    // A file that cannot be opened, is too large or does not parse leaves `found` empty, and all
    // three are set aside alike.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMostBytes)
        found = journalEntry(file.read(kMostBytes));
    file.close();
    if (!found) {
        const QString aside = path + QStringLiteral(".bad");
        // QFile::rename does not replace an existing file, so an earlier .bad copy has to go
        // first. One such copy is kept per path.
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
    // `closed` is looked at only after Found. Reading also has an effect: a bad journal is moved
    // aside even when nothing is offered.
    const bool lastOpen = readFile(m_path, last) == ReadResult::Found && !last.closed;
    const bool heldOpen = readFile(heldPath(), held) == ReadResult::Found && !held.closed;
    if (!lastOpen) {
        // A held match still open was offered before and not settled. It is offered again from
        // where it lies, with no file moved.
        if (heldOpen)
            return Offer { held, true, {} };
        QFile::remove(heldPath());
        return std::nullopt;
    }
    Offer offer { last, false, {} };
    if (heldOpen) {
        const QString aside = m_path + QStringLiteral(".older-")
            + held.written.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // If the older match cannot be moved, the offer goes out with held false and both files
        // stay in place; going on would put the older one at risk.
        if (!QFile::rename(heldPath(), aside))
            return offer;
        offer.olderAside = aside;
    } else {
        // Clears a closed leftover so that the rename below finds its target free.
        QFile::remove(heldPath());
    }
    // Moves the offered match off the current path, so that a later write() for a new match does
    // not replace it. `held` tells whether this worked.
    offer.held = QFile::rename(m_path, heldPath());
    return offer;
}

void MatchJournal::dropHeld() const
{
    QFile::remove(heldPath());
}

std::optional<WriteFailure> MatchJournal::write(const JournalEntry &entry) const
{
    // Each call writes the entire entry anew, so the file does not depend on earlier writes.
    return writeMakingFolder(m_folder, m_path, journalText(entry));
}
