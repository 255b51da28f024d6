/*
 * Checks the match journal in three layers: as text that journalText writes and journalEntry
 * reads, as a file that MatchJournal writes, reads, sets aside and offers at start-up, and through
 * a JournalKeeper that writes it when the board changes. The text tests spoil or drop pieces of
 * the sample's JSON, so they depend on how its keys and numbers are spelled. The keeper tests
 * change a board, let the event loop run until the written signal comes, and then look at the file
 * itself rather than ask the keeper. Process-wide state, such as XDG_STATE_HOME, the logging rules
 * and the file size limit, is put back by the test that changes it.
 */
#include "board/journal.h"
#include "board/journal_keeper.h"
#include "settings/state_files.h"
#include "support/file_size_limit.h"
#include "support/journal_sample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Lets a whole BoardSide be a column of a data table; countersAreBroughtIntoRange_data passes its
// expected sides that way.
Q_DECLARE_METATYPE(BoardSide)

// The match journal: its text, its file beside no other, and when the keeper writes it.
class TestJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data fills a
    // table, and the slot of the same name without the ending then runs once for each row.
    void textRoundTrip();
    void badTextIsRefused_data();
    void badTextIsRefused();
    void olderJournalsWithoutMatchDataLoad();
    void penaltyNumberingGoesOnAboveTheIds_data();
    void penaltyNumberingGoesOnAboveTheIds();
    void clockTexts_data();
    void clockTexts();
    void countersAreBroughtIntoRange_data();
    void countersAreBroughtIntoRange();
    void folder_data();
    void folder();
    void folderOfTheRunningUser();
    void oneFilePerSettingsFile();
    void writeAndReadBack();
    void noFileIsNone();
    void corruptFileIsRenamedAside();
    void hugeFileIsBad();
    void offerAtStartUp_data();
    void offerAtStartUp();
    void unwritableFolderIsReportedOnce();
    void matchChangesAreWrittenAtOnce();
    void runningClockIsWrittenOnceASecond();
    void nothingIsWrittenBeforeStart();
    void closeMarksTheJournalClosed();
    void backgroundWritesLandInOrder();
    void failuresAreLoggedOnlyWhenAskedFor();
    void failedWriteIsRetried();
};

namespace {

// A missing file and an empty one both give an empty array. journalEntry refuses empty text, so
// neither can pass for a journal.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A keeper on a journal in a temporary folder, with a clock the test moves.
struct Kept
{
    // The order of the members matters. The journal takes its path from dir, and the keeper holds
    // pointers to the board and the journal, so it is made after them and destroyed before them;
    // dir goes last and removes the files.
    QTemporaryDir dir;
    BoardPublisher board;
    // QTemporaryDir makes the outer folder but not "state" inside it, so the first write has to
    // create that one.
    MatchJournal journal { dir.path() + QStringLiteral("/state") };
    // Milliseconds, as the keeper sees them: adding 300 moves its clock on by 0.3 s. It stands
    // still unless a test changes it.
    qint64 now = 0;
    // The callback adds to the entry what the board does not hold. It sets a fixed kind, which
    // matchChangesAreWrittenAtOnce looks for on disk to see that the callback was used.
    JournalKeeper keeper { &board, &journal, [](JournalEntry &e) { e.currentKind = Prestavka; } };
    QList<WriteFailure> reports;

    // Both callbacks capture this, so a Kept has to stay where it was made; it is used as a plain
    // local variable in each test.
    Kept()
    {
        journal.setSettingsFile(dir.path() + QStringLiteral("/velorina.ini"));
        keeper.setNow([this] { return now; });
        keeper.setReporter([this](const WriteFailure &failure) { reports << failure; });
    }
    // Parses the file afresh on each call. No value means that the file is missing or that its
    // text is refused.
    std::optional<JournalEntry> onDisk() const { return journalEntry(readAll(journal.path())); }
};

} // namespace

void TestJournal::textRoundTrip()
{
    const JournalEntry entry = sampleEntry();
    const std::optional<JournalEntry> back = journalEntry(journalText(entry));
    QVERIFY(back);
    QVERIFY(*back == entry);
    // These fields are compared on their own as well, so the check of them does not rest on the
    // operator== of the whole entry.
    QCOMPARE(back->board.homeTeam, entry.board.homeTeam);
    QCOMPARE(back->board.guestTeam, entry.board.guestTeam);
    QCOMPARE(back->board.gameTenths, entry.board.gameTenths);
    QCOMPARE(back->board.nextPenaltyId, entry.board.nextPenaltyId);
    // Each flag is set on a copy of its own, so each one is shown to survive the text without the
    // other.
    JournalEntry closed = entry;
    closed.closed = true;
    QVERIFY(journalEntry(journalText(closed))->closed);
    JournalEntry windowOpen = entry;
    windowOpen.matchWindowOpen = true;
    QVERIFY(journalEntry(journalText(windowOpen))->matchWindowOpen);
}

void TestJournal::badTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // Each row below spoils this text in one place. A replace() that finds nothing leaves the text
    // good, so the row then fails instead of passing unnoticed; a change in how journalText spells
    // a key, a space or a sample value shows up here. QByteArray(good) makes a copy, since
    // replace() works in place.
    const QByteArray good = journalText(sampleEntry());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x02 not a journal");
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("an array") << QByteArray("[1, 2, 3]");
    // The text stays well-formed JSON here; it is the format number that gets it refused.
    QTest::newRow("other format") << QByteArray(good).replace("\"format\": 1", "\"format\": 2");
    QTest::newRow("score as text")
        << QByteArray(good).replace("\"score\": 12", "\"score\": \"12\"");
    QTest::newRow("score with a fraction")
        << QByteArray(good).replace("\"score\": 12", "\"score\": 12.5");
    QTest::newRow("unknown kind") << QByteArray(good).replace("\"kind\": 0", "\"kind\": 7");
    // Renaming the key is the same as leaving it out. Records are required, unlike the match data,
    // which may be missing (olderJournalsWithoutMatchDataLoad).
    QTest::newRow("no records") << QByteArray(good).replace("\"records\"", "\"recordz\"");
    QTest::newRow("bad date") << QByteArray(good).replace(
        "\"written\": \"2026", "\"written\": \"x026");
    QTest::newRow("match window as text")
        << QByteArray(good).replace("\"matchWindowOpen\": false", "\"matchWindowOpen\": \"ano\"");
    QTest::newRow("running as a number")
        << QByteArray(good).replace("\"running\": true", "\"running\": 1");
    // A clock value is the match itself: one that the program cannot have written is not
    // guessed at.
    QTest::newRow("clock past 59 seconds")
        << QByteArray(good).replace("\"clock\": \"00:42.7\"", "\"clock\": \"77:77.7\"");
    QTest::newRow("clock without tenths")
        << QByteArray(good).replace("\"clock\": \"00:42.7\"", "\"clock\": \"00:42\"");
    QTest::newRow("stop not a time")
        << QByteArray(good).replace("\"stop\": \"01:00.0\"", "\"stop\": \"konec\"");
    // The match data: what the program cannot have written is not guessed at either.
    QTest::newRow("name a number") << QByteArray(good).replace("\"name\": \"\"", "\"name\": 5");
    // The doubled backslash puts the JSON escape \t into the text, so the JSON itself is valid and
    // the tab appears only once the name is decoded.
    QTest::newRow("name with a control")
        << QByteArray(good).replace("\"name\": \"\"", "\"name\": \"a\\tb\"");
    QTest::newRow("name too long")
        << QByteArray(good).replace("\"name\": \"\"", "\"name\": \"" + QByteArray(41, 'x') + '"');
    // The old list moves under an extra key "x", which keeps the JSON well-formed, and
    // timedPenalties becomes a plain number.
    QTest::newRow("penalties not a list")
        << QByteArray(good).replace("\"timedPenalties\": [\n", "\"timedPenalties\": 3, \"x\": [\n");
    QTest::newRow("player 100") << QByteArray(good).replace("\"player\": 99", "\"player\": 100");
    QTest::newRow("player 0") << QByteArray(good).replace("\"player\": 99", "\"player\": 0");
    QTest::newRow("player as text")
        << QByteArray(good).replace("\"player\": 99", "\"player\": \"99\"");
    // The comma goes with the key, so what remains is still valid JSON and the refusal is about
    // the missing player.
    QTest::newRow("player missing") << QByteArray(good).replace("\"player\": 99,", "");
    QTest::newRow("length zero") << QByteArray(good).replace("\"length\": 6000", "\"length\": 0");
    // Lengths are in tenths of a second: 99:59 is 5999 s, or 59990 tenths, so 59991 is the first
    // value past it. The 6000 it replaces is 10:00.
    QTest::newRow("length past 99:59")
        << QByteArray(good).replace("\"length\": 6000", "\"length\": 59991");
    QTest::newRow("length as text")
        << QByteArray(good).replace("\"length\": 6000", "\"length\": \"10:00\"");
    QTest::newRow("begun before zero")
        << QByteArray(good).replace("\"startedAt\": 35500", "\"startedAt\": -1");
    // Turns id 3 into a second 2. Ids have to be unique, as a penalty could not be told from
    // another by its number otherwise.
    QTest::newRow("same id twice") << QByteArray(good).replace("\"id\": 3", "\"id\": 2");
    // Zero is refused outright, while a positive number that is merely too low is raised; see
    // penaltyNumberingGoesOnAboveTheIds.
    QTest::newRow("next id zero") << QByteArray(good).replace(
        "\"nextPenaltyId\": 6", "\"nextPenaltyId\": 0");
    QTest::newRow("game tenths negative")
        << QByteArray(good).replace("\"gameTenths\": 36000", "\"gameTenths\": -5");
    QTest::newRow("game tenths with a fraction")
        << QByteArray(good).replace("\"gameTenths\": 36000", "\"gameTenths\": 36000.5");
}

void TestJournal::olderJournalsWithoutMatchDataLoad()
{
    // As the program wrote it before it knew of names, timed penalties and the match window.
    JournalEntry windowOpen = sampleEntry();
    // Set to true before the key is removed, so that the false expected at the end comes from the
    // missing key and not from the sample.
    windowOpen.matchWindowOpen = true;
    QJsonObject root = QJsonDocument::fromJson(journalText(windowOpen)).object();
    root.remove(QStringLiteral("matchWindowOpen"));
    root.remove(QStringLiteral("gameTenths"));
    root.remove(QStringLiteral("nextPenaltyId"));
    for (const char *side : { "home", "guest" }) {
        // toObject() returns a copy, so the side has to be put back into root after its keys are
        // removed.
        QJsonObject o = root.value(QLatin1String(side)).toObject();
        o.remove(QStringLiteral("name"));
        o.remove(QStringLiteral("timedPenalties"));
        root.insert(QLatin1String(side), o);
    }
    const QByteArray text = QJsonDocument(root).toJson();
    // Makes sure the text really is of the older kind, so a newer key forgotten above cannot slip
    // through. The search minds case: "Penalt" finds nextPenaltyId and timedPenalties but not the
    // older counter "penalties", which has to stay.
    QVERIFY(!text.contains("Penalt") && !text.contains("name") && !text.contains("gameTenths")
        && !text.contains("Window"));
    const std::optional<JournalEntry> entry = journalEntry(text);
    QVERIFY(entry);
    const BoardState defaults;
    QCOMPARE(entry->board.homeTeam, defaults.homeTeam);
    QCOMPARE(entry->board.guestTeam, defaults.guestTeam);
    QCOMPARE(entry->board.homeTeam.name, QString()); // no name
    QCOMPARE(entry->board.gameTenths, qint64(0));
    // With no penalties there is no id to stay above, so the numbering starts at 1.
    QCOMPARE(entry->board.nextPenaltyId, 1);
    QVERIFY(!entry->matchWindowOpen);
    // The rest is as written.
    QCOMPARE(entry->board.home, sampleEntry().board.home);
    QCOMPARE(entry->board.clockFull, sampleEntry().board.clockFull);
    QCOMPARE(entry->records, sampleEntry().records);
}

void TestJournal::penaltyNumberingGoesOnAboveTheIds_data()
{
    // The number loaded is the larger of the one written and the highest id plus one. With 4 as
    // the highest id, 6 stays 6, while 3, 4 and a missing number become 5. A lower one would hand
    // out an id already in use, and a journal with the same id twice is refused on reading.
    QTest::addColumn<QJsonValue>("next");
    QTest::addColumn<int>("expected");
    // The sample's highest id is 4.
    QTest::newRow("as written") << QJsonValue(6) << 6;
    // An undefined value stands for a journal without the key.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 5;
    QTest::newRow("below an id") << QJsonValue(3) << 5;
    QTest::newRow("equal to an id") << QJsonValue(4) << 5;
}

void TestJournal::penaltyNumberingGoesOnAboveTheIds()
{
    QFETCH(QJsonValue, next);
    QFETCH(int, expected);
    QJsonObject root = QJsonDocument::fromJson(journalText(sampleEntry())).object();
    // The key is always removed first and put back only if the row has a value, so the "missing"
    // row reaches the reader without it.
    root.remove(QStringLiteral("nextPenaltyId"));
    if (!next.isUndefined())
        root.insert(QStringLiteral("nextPenaltyId"), next);
    const std::optional<JournalEntry> entry = journalEntry(QJsonDocument(root).toJson());
    QVERIFY(entry);
    QCOMPARE(entry->board.nextPenaltyId, expected);
}

void TestJournal::clockTexts_data()
{
    // A written clock is exactly two digits, a colon, two digits, a point and one digit, with
    // seconds up to 59. Minutes may go up to 99, so 99:59.9 is the highest.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::newRow("zero") << "00:00.0" << true;
    QTest::newRow("highest") << "99:59.9" << true;
    QTest::newRow("seconds past 59") << "12:60.0" << false;
    QTest::newRow("77:77.7") << "77:77.7" << false;
    QTest::newRow("short") << "1:00.0" << false;
    QTest::newRow("long") << "100:00.0" << false;
    QTest::newRow("other separators") << "12.34:5" << false;
    // Seven characters long with both separators in place, so a check of length and separators
    // alone would let this row and the next one through.
    QTest::newRow("blank digit") << "12: 4.5" << false;
    // U+0664 is a digit to Unicode, and QChar::isDigit says so, but the journal's clock is written
    // with the digits 0 to 9.
    QTest::newRow("other script's digit") << QString::fromUtf8("12:3\u0664.5") << false;
    QTest::newRow("empty") << "" << false;
}

void TestJournal::clockTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    QCOMPARE(isWrittenClock(text), written);
}

void TestJournal::countersAreBroughtIntoRange_data()
{
    // A whole number out of range does not cost the user the match: it is moved to the nearest
    // limit, unlike a clock value, which gets the journal refused. Scores are kept to 0..999, and
    // the period, penalties and timeouts to 0..9. So a score of 123456 loads as 999, -3 as 0, and
    // period 77 as 9.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<BoardSide>("home");
    QTest::addColumn<BoardSide>("guest");
    QTest::addColumn<int>("period");
    // The three numbers are score, penalties and timeouts, in that order; the rows below build
    // their expected sides the same way.
    const BoardSide home = sampleEntry().board.home; // 12, 3, 2
    const BoardSide guest = sampleEntry().board.guest; // 7, 1, 9
    // An empty "from" means that the text is left as it is.
    QTest::newRow("in range") << QByteArray() << QByteArray() << home << guest << 3;
    QTest::newRow("score 500 stays") << QByteArray("\"score\": 12") << QByteArray("\"score\": 500")
                                     << BoardSide { 500, 3, 2 } << guest << 3;
    QTest::newRow("negative score") << QByteArray("\"score\": 7") << QByteArray("\"score\": -3")
                                    << home << BoardSide { 0, 1, 9 } << 3;
    QTest::newRow("score past 999") << QByteArray("\"score\": 7") << QByteArray("\"score\": 123456")
                                    << home << BoardSide { 999, 1, 9 } << 3;
    QTest::newRow("period 77") << QByteArray("\"period\": 3") << QByteArray("\"period\": 77")
                               << home << guest << 9;
    QTest::newRow("negative period")
        << QByteArray("\"period\": 3") << QByteArray("\"period\": -1") << home << guest << 0;
    QTest::newRow("penalties 10") << QByteArray("\"penalties\": 3")
                                  << QByteArray("\"penalties\": 10") << BoardSide { 12, 9, 2 }
                                  << guest << 3;
    QTest::newRow("timeouts 12") << QByteArray("\"timeouts\": 2") << QByteArray("\"timeouts\": 12")
                                 << BoardSide { 12, 3, 9 } << guest << 3;
    QTest::newRow("negative timeouts")
        << QByteArray("\"timeouts\": 9") << QByteArray("\"timeouts\": -4") << home
        << BoardSide { 7, 1, 0 } << 3;
}

void TestJournal::countersAreBroughtIntoRange()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(BoardSide, home);
    QFETCH(BoardSide, guest);
    QFETCH(int, period);
    QByteArray text = journalText(sampleEntry());
    if (!from.isEmpty()) {
        // Both sides use the same keys, so a row reaches the right side only through its value:
        // "score": 12 is the home one, "score": 7 the guest one. More than one match would change
        // both sides, and none would test nothing.
        QCOMPARE(text.count(from), 1);
        text.replace(from, to);
    }
    const std::optional<JournalEntry> entry = journalEntry(text);
    QVERIFY(entry);
    QCOMPARE(entry->board.home, home);
    QCOMPARE(entry->board.guest, guest);
    QCOMPARE(entry->board.period, period);
    // The rest is as written.
    QCOMPARE(entry->board.clockFull, sampleEntry().board.clockFull);
    QCOMPARE(entry->records, sampleEntry().records);
}

void TestJournal::badTextIsRefused()
{
    QFETCH(QByteArray, text);
    // A refusal gives no entry at all, not one filled in as far as the text could be read.
    QCOMPARE(journalEntry(text), std::nullopt);
}

void TestJournal::folder_data()
{
    // journalFolder takes the XDG value and the home folder as arguments, so these rows leave the
    // environment alone. An empty or relative value falls back to .local/state under the home
    // folder, and a trailing slash does not end up doubled.
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << "/srv/state"
                         << "/srv/state/Velorina";
    QTest::newRow("trailing slash") << "/srv/state/"
                                    << "/srv/state/Velorina";
    QTest::newRow("unset") << ""
                           << "/home/op/.local/state/Velorina";
    QTest::newRow("relative is ignored") << "state"
                                         << "/home/op/.local/state/Velorina";
}

void TestJournal::folder()
{
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    QCOMPARE(journalFolder(xdg, QStringLiteral("/home/op")), expected);
}

// The folder the program itself uses, from the environment of the system it runs on.
void TestJournal::folderOfTheRunningUser()
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    // qgetenv gives an empty array both for a variable that is unset and for one set to nothing,
    // so whether it was set is kept separately.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    // A failed check returns from the test at once. The guard runs then too, so the tests after
    // this one see the user's own environment.
    const auto restore = qScopeGuard([&] {
        if (wasSet)
            qputenv("XDG_STATE_HOME", saved);
        else
            qunsetenv("XDG_STATE_HOME");
    });
#ifdef Q_OS_WIN
    // %LOCALAPPDATA%\Velorina, whatever an XDG variable says; the system's paths ignore case.
    qputenv("XDG_STATE_HOME", "C:/elsewhere");
    // The variable holds backslashes, while Qt's paths use forward slashes.
    const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    QVERIFY(!local.isEmpty());
    QCOMPARE(userStateFolder().toLower(),
        QDir::cleanPath(local + QStringLiteral("/Velorina")).toLower());
#else
    qputenv("XDG_STATE_HOME", "/srv/hala/state");
    QCOMPARE(userStateFolder(), QStringLiteral("/srv/hala/state/Velorina"));
    // Without the variable, the same call has to fall back to the home folder, so the environment
    // is read anew and not remembered from the call above.
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(userStateFolder(), QDir::homePath() + QStringLiteral("/.local/state/Velorina"));
#endif
}

void TestJournal::oneFilePerSettingsFile()
{
    // The name depends on the whole cleaned path: "/hala/./velorina.ini" is the same file and
    // gives the same journal, while another folder or another file name gives a different one. Two
    // copies of the program with settings of their own thus do not overwrite each other's match.
    const QString a = journalFileName(QStringLiteral("/hala/velorina.ini"));
    QCOMPARE(a, journalFileName(QStringLiteral("/hala/./velorina.ini")));
    QVERIFY(a.startsWith(QStringLiteral("velorina-")));
    QVERIFY(a.endsWith(QStringLiteral(".journal")));
    QVERIFY(a != journalFileName(QStringLiteral("/jina-hala/velorina.ini")));
    QVERIFY(a != journalFileName(QStringLiteral("/hala/turnaj.ini")));
}

void TestJournal::writeAndReadBack()
{
    QTemporaryDir dir;
    // None of the three folders under dir exists yet, so write() has to make them.
    MatchJournal journal(dir.path() + QStringLiteral("/a/b/Velorina"));
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    // write() returns the failure, so no value means success.
    QVERIFY(!journal.write(sampleEntry()).has_value());
    JournalEntry back;
    QCOMPARE(journal.read(back), MatchJournal::ReadResult::Found);
    QVERIFY(back == sampleEntry());
    // No temporary file stays behind.
    QCOMPARE(QDir(journal.folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestJournal::noFileIsNone()
{
    QTemporaryDir dir;
    MatchJournal journal(dir.path());
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    JournalEntry entry;
    // A missing file is an ordinary first start and is told apart from a bad one, which read()
    // also renames.
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::None);
}

void TestJournal::corruptFileIsRenamedAside()
{
    QTemporaryDir dir;
    MatchJournal journal(dir.path());
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    QFile file(journal.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": 1, \"home\": ");
    // Closing puts the buffered bytes on disk before read() looks at them, and lets the file be
    // renamed on systems that do not rename an open one.
    file.close();
    JournalEntry entry;
    // read() does more than report here: it moves the file to the same name with ".bad" added, so
    // a second read finds nothing.
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::Bad);
    QVERIFY(!QFile::exists(journal.path()));
    QCOMPARE(
        readAll(journal.path() + QStringLiteral(".bad")), QByteArray("{\"format\": 1, \"home\": "));
    // Set aside, it is not found again; a new journal is written as usual.
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::None);
    QVERIFY(!journal.write(sampleEntry()).has_value());
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::Found);
}

// 2 << 20 is 2097152 bytes of spaces. JSON allows blank space after the value, so the text alone
// could still be parsed; it is the size that makes the file bad.
void TestJournal::hugeFileIsBad()
{
    QTemporaryDir dir;
    MatchJournal journal(dir.path());
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    QFile file(journal.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A journal followed by a great deal of blank space is still no journal.
    file.write(journalText(sampleEntry()) + QByteArray(2 << 20, ' '));
    file.close();
    JournalEntry entry;
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::Bad);
    QVERIFY(QFile::exists(journal.path() + QStringLiteral(".bad")));
}

namespace {

// A match told apart by its home score.
JournalEntry matchScoring(int home, bool closed, int minute)
{
    // The minutes are added to the sample's own time. The journal is made with 10 and the held
    // match with 0, so the held one is the older.
    JournalEntry entry = sampleEntry();
    entry.board.home.score = home;
    entry.closed = closed;
    entry.written = entry.written.addSecs(60 * minute);
    return entry;
}

void writeFile(const QString &path, const QByteArray &text)
{
    // The file is closed as the helper returns, so the text is on disk before takeOffer() reads
    // it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// What an unclean end leaves to offer. The journal is the last match's; the held file, the
// match a former start offered and nobody answered. Home scores tell them apart: 1 is the
// journal's, 2 the held one's.
void TestJournal::offerAtStartUp_data()
{
    QTest::addColumn<QString>("last"); // none, closed, open
    QTest::addColumn<QString>("held"); // none, open, bad
    QTest::addColumn<int>("offered"); // the home score of the match offered, 0 for none
    QTest::addColumn<bool>("olderAside");
    // The rule behind the rows: a journal left open is offered ahead of a held match; with a
    // closed journal or none, the held match is offered if there is one.
    QTest::newRow("first start") << "none"
                                 << "none" << 0 << false;
    QTest::newRow("clean end") << "closed"
                               << "none" << 0 << false;
    QTest::newRow("crash") << "open"
                           << "none" << 1 << false;
    // The match that was played ended cleanly, but the offer from before it was never answered, so
    // the held match is offered again.
    QTest::newRow("closed while offered") << "closed"
                                          << "open" << 2 << false;
    QTest::newRow("held alone") << "none"
                                << "open" << 2 << false;
    // Two unfinished matches: the journal's is the newer and is offered, and the held one makes
    // room for it under another name.
    QTest::newRow("crash while offered") << "open"
                                         << "open" << 1 << true;
    // A held file that cannot be read is renamed with ".bad" and does not count as an older match
    // set aside.
    QTest::newRow("held file bad") << "open"
                                   << "bad" << 1 << false;
}

void TestJournal::offerAtStartUp()
{
    QFETCH(QString, last);
    QFETCH(QString, held);
    QFETCH(int, offered);
    QFETCH(bool, olderAside);
    QTemporaryDir dir;
    MatchJournal journal(dir.path());
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    if (last != QStringLiteral("none"))
        QVERIFY(!journal.write(matchScoring(1, last == QStringLiteral("closed"), 10)).has_value());
    // Built even when the row holds nothing; it reaches the disk only if "held" is not "none".
    const QByteArray heldText = held == QStringLiteral("bad")
        ? QByteArray("{\"format\": 1")
        : journalText(matchScoring(2, false, 0));
    if (held != QStringLiteral("none"))
        writeFile(journal.heldPath(), heldText);

    // Taking an offer changes the files: an open journal moves to the held path, after whatever
    // was there has been set aside.
    const std::optional<MatchJournal::Offer> offer = journal.takeOffer();
    if (offered == 0) {
        QVERIFY(!offer);
        QVERIFY(!QFile::exists(journal.heldPath()));
        // A clean end's journal stays for the new match to replace.
        QCOMPARE(QFile::exists(journal.path()), last == QStringLiteral("closed"));
        return;
    }
    QVERIFY(offer);
    QCOMPARE(offer->entry.board.home.score, offered);
    QVERIFY(offer->held);
    // The offered match waits in the held file; the journal is free for the new match.
    QCOMPARE(journalEntry(readAll(journal.heldPath())), std::optional(offer->entry));
    // An open journal has moved to the held file and a closed one has stayed, so the journal
    // exists here exactly when the last match was closed.
    QCOMPARE(QFile::exists(journal.path()), last == QStringLiteral("closed"));
    QCOMPARE(!offer->olderAside.isEmpty(), olderAside);
    if (olderAside) {
        // Never lost without a word: the older match is kept under its own date.
        QVERIFY(offer->olderAside.endsWith(QStringLiteral(".older-20261215-095012")));
        // Set aside as it was, byte for byte, and not written anew from the parsed entry.
        QCOMPARE(readAll(offer->olderAside), heldText);
    }
    if (held == QStringLiteral("bad"))
        QCOMPARE(readAll(journal.heldPath() + QStringLiteral(".bad")), heldText);

    // Answered, the held match goes; nothing is offered again.
    journal.dropHeld();
    QVERIFY(!QFile::exists(journal.heldPath()));
    if (last != QStringLiteral("open"))
        QVERIFY(!journal.takeOffer());
}

void TestJournal::unwritableFolderIsReportedOnce()
{
    Kept kept;
    // A folder that cannot exist: its parent is a file (permissions do not stop root).
    QFile blocker(kept.dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MatchJournal journal(blocker.fileName() + QStringLiteral("/Velorina"));
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    // What is expected both from a direct write and from the keeper's report: the step that failed
    // and the folder it failed on.
    const WriteFailure folderFailure { WriteFailure::Step::MakeFolder, journal.folder(), {} };
    QCOMPARE(journal.write(sampleEntry()), std::optional(folderFailure));

    // A second keeper, on the journal that cannot be written. The one inside Kept is never started
    // here, so it plays no part; its board is shared.
    JournalKeeper keeper(&kept.board, &journal, [](JournalEntry &) {});
    QList<WriteFailure> reports;
    keeper.setReporter([&](const WriteFailure &failure) { reports << failure; });
    QSignalSpy written(&keeper, &JournalKeeper::written);
    keeper.start();
    // Each round changes the score, so each makes a try of its own, and written comes with false
    // after each of them.
    for (int score = 1; score <= 3; ++score) {
        kept.board.update([score](BoardState &s) { s.home.score = score; });
        // The 5000 ms is a limit and not a pause: wait() returns as soon as the signal comes.
        QVERIFY(written.wait(5000));
        QCOMPARE(written.last().first().toBool(), false);
    }
    // Three changes and a failure each time, yet one report: the same failure is not repeated to
    // the user.
    QCOMPARE(reports, QList<WriteFailure> { folderFailure });
    // The board, and so the window, go on as before.
    QCOMPARE(kept.board.state().home.score, 3);
}

void TestJournal::matchChangesAreWrittenAtOnce()
{
    Kept kept;
    kept.keeper.start();
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    // A burst of changes from one handler is one write, after the handler has returned.
    kept.board.update([](BoardState &s) { s.guest.score = 4; });
    kept.board.update([](BoardState &s) { s.kind = TimeKind::Break; });
    // update() has returned and nothing is written yet. The write is left to the event loop, which
    // first runs in wait() below; that is how two changes become one write.
    QCOMPARE(written.count(), 0);
    QVERIFY(written.wait(5000));
    QCOMPARE(written.count(), 1);
    const std::optional<JournalEntry> disk = kept.onDisk();
    QVERIFY(disk);
    QCOMPARE(disk->board.guest.score, 4);
    QCOMPARE(disk->board.kind, TimeKind::Break);
    // The kind comes from the callback given in Kept, not from the board.
    QCOMPARE(disk->currentKind, int(Prestavka));
    QVERIFY(!disk->closed);
    QVERIFY(kept.reports.isEmpty());
    // A team's name and a timed penalty are match changes too.
    kept.board.update([](BoardState &s) { s.homeTeam.name = QStringLiteral("Sokol"); });
    QVERIFY(written.wait(5000));
    std::optional<JournalEntry> named = kept.onDisk();
    QVERIFY(named);
    QCOMPARE(named->board.homeTeam.name, QStringLiteral("Sokol"));
    // The penalty and the next number change in one update, so they reach the disk together.
    kept.board.update([](BoardState &s) {
        s.guestTeam.timedPenalties.append({ 1, 7, 1200, 0 });
        s.nextPenaltyId = 2;
    });
    QVERIFY(written.wait(5000));
    const std::optional<JournalEntry> penalized = kept.onDisk();
    QVERIFY(penalized);
    QCOMPARE(penalized->board.guestTeam, kept.board.state().guestTeam);
}

void TestJournal::runningClockIsWrittenOnceASecond()
{
    Kept kept;
    kept.keeper.start();
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    // Starting the clock is a match change and is written at once, at time 0. The second is
    // counted from this write.
    kept.board.update([](BoardState &s) { s.running = true; });
    QVERIFY(written.wait(5000));
    // 0.3 s after that write, the clock moves on: the next write is due 0.7 s later, not now.
    kept.now += 300;
    kept.board.update([](BoardState &s) { s.clockFull = QStringLiteral("00:00.3"); });
    kept.board.update([](BoardState &s) {
        s.clockFull = QStringLiteral("00:00.4");
        s.gameTenths = 4;
    });
    kept.board.update([](BoardState &s) { s.gameTenths = 5; });
    // Well short of the 0.7 s, so the count must still be 1 and the disk must still show the clock
    // from before.
    QTest::qWait(100);
    QCOMPARE(written.count(), 1);
    QCOMPARE(kept.onDisk()->board.clockFull, QStringLiteral("00:00.0"));
    // The moved clock decides how long the pause is, but the pause itself passes in real time: now
    // stays at 300, and the write still comes after about 0.7 s.
    QVERIFY(written.wait(5000));
    QCOMPARE(written.count(), 2);
    // Three updates fell into the pause and one write carries the last value of each field: clock
    // 00:00.4 from the second and 5 tenths from the third.
    QCOMPARE(kept.onDisk()->board.clockFull, QStringLiteral("00:00.4"));
    QCOMPARE(kept.onDisk()->board.gameTenths, qint64(5));
    // A score change while the clock runs does not wait for the second.
    kept.now += 10;
    kept.board.update([](BoardState &s) { s.home.score = 1; });
    QVERIFY(written.wait(5000));
    QCOMPARE(kept.onDisk()->board.home.score, 1);
    // Appearance alone is not worth a write.
    kept.board.update([](BoardState &s) { s.digitSize = 100; });
    QTest::qWait(50);
    // Three writes in all: the start of the clock, the delayed clock values and the score.
    QCOMPARE(written.count(), 3);
}

void TestJournal::nothingIsWrittenBeforeStart()
{
    Kept kept;
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    // Until start(), the file may still hold the last match, which takeOffer() has yet to look at;
    // a write now would replace it.
    kept.board.update([](BoardState &s) { s.home.score = 5; });
    QTest::qWait(50);
    QCOMPARE(written.count(), 0);
    QVERIFY(!QFile::exists(kept.journal.path()));
}

void TestJournal::closeMarksTheJournalClosed()
{
    Kept kept;
    kept.keeper.start();
    kept.board.update([](BoardState &s) { s.home.score = 2; });
    // close() writes before it returns. The event loop has not run since the score changed, yet
    // the score is on disk together with the closed mark.
    kept.keeper.close();
    const std::optional<JournalEntry> disk = kept.onDisk();
    QVERIFY(disk);
    QVERIFY(disk->closed);
    QCOMPARE(disk->board.home.score, 2);
    // Nothing more is written after the close.
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    // A write now would put an open journal over the closed one, and the next start would offer a
    // match that had ended cleanly.
    kept.board.update([](BoardState &s) { s.home.score = 3; });
    QTest::qWait(50);
    QCOMPARE(written.count(), 0);
    QVERIFY(kept.onDisk()->closed);
}

void TestJournal::backgroundWritesLandInOrder()
{
    Kept kept;
    kept.keeper.setWritesInBackground(true);
    kept.keeper.start();
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    kept.board.update([](BoardState &s) { s.home.score = 7; });
    QVERIFY(written.wait(5000));
    QCOMPARE(written.last().first().toBool(), true);
    QCOMPARE(kept.onDisk()->board.home.score, 7);

    // A played change handed to the writer, then the clean exit at once: the closed journal
    // is what stays, never the older write finishing after it.
    for (int score = 8; score < 28; ++score) {
        // Twenty changes, 8 to 27. Running the events after each one lets the keeper hand it to
        // the writer without waiting for the write to finish, so some may still be under way when
        // close() is called.
        kept.board.update([score](BoardState &s) { s.guest.score = score; });
        QCoreApplication::processEvents();
    }
    kept.keeper.close();
    // Gives a late background write time to land on top of the closed journal, so that it would be
    // seen.
    QTest::qWait(50);
    const std::optional<JournalEntry> disk = kept.onDisk();
    QVERIFY(disk);
    QVERIFY(disk->closed);
    QCOMPARE(disk->board.guest.score, 27);
}

namespace {
// Kept outside the test because a Qt message handler is a plain function and cannot capture
// anything.
QStringList logged;
void recordMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category is put in front, so the test can check where a message came from as well as
    // what it says.
    logged << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}
} // namespace

void TestJournal::failuresAreLoggedOnlyWhenAskedFor()
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BoardPublisher board;
    MatchJournal journal(blocker.fileName() + QStringLiteral("/Velorina"));
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    JournalKeeper keeper(&board, &journal, [](JournalEntry &) {});
    keeper.setReporter([](const WriteFailure &) {});
    keeper.start();
    // Cleared after start(), so the list holds just what the two calls of writeNow() below cause.
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);

    // Both calls fail in the same way, as the folder's parent is a file. They differ only in the
    // logging rule in force, and writeNow() is done when it returns, so no event loop is needed.
    keeper.writeNow();
    QCOMPARE(logged, QStringList()); // quiet by default
    QLoggingCategory::setFilterRules(QStringLiteral("velorina.*=true"));
    keeper.writeNow();
    // The rules and the handler are put back before the checks that follow, so the messages of
    // those checks go where they usually do.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // One message from two failed writes, as the first fell under the default rules.
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().startsWith(QStringLiteral("velorina.journal: journal not written:")));
    QVERIFY(logged.first().contains(journal.path()));
}

namespace {

#ifdef Q_OS_UNIX
// Gives the shared helper the same constructor as the class in the other branch, so the test below
// reads the same on both systems. The journal is not needed here, because the limit applies to the
// process and not to a folder.
class FileSizeLimit : public ProcessFileSizeLimit
{
public:
    FileSizeLimit(const MatchJournal &, qint64 bytes)
        : ProcessFileSizeLimit(bytes)
    { }
};
#else
// Windows has no file size limit for a process: the journal's folder is taken by a file
// instead, so that every write fails until it is lifted.
class FileSizeLimit
{
public:
    FileSizeLimit(const MatchJournal &journal, qint64)
        : m_folder(QFileInfo(journal.path()).absolutePath())
    {
        // The folder has to go, with any journal in it, before a file can take its name. With that
        // file in place, the journal's folder can be neither made nor used.
        QDir(m_folder).removeRecursively();
        QFile blocker(m_folder);
        // The file is closed at the end of the constructor but stays on disk. If it could not be
        // made, set() says so and the test stops there.
        m_set = blocker.open(QIODevice::WriteOnly);
    }
    ~FileSizeLimit() { lift(); }
    bool set() const { return m_set; }
    // May be called more than once: the mark is cleared, so the destructor does nothing after an
    // early lift() and does not touch the folder made since then.
    void lift()
    {
        if (m_set)
            QFile::remove(m_folder);
        m_set = false;
    }

private:
    QString m_folder;
    bool m_set = false;
};
#endif

} // namespace

void TestJournal::failedWriteIsRetried()
{
    Kept kept;
    kept.keeper.setWritesInBackground(true);
    kept.keeper.start();
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    // The sample text of a journal is far longer than 64 bytes, so a write cannot be finished
    // under this limit.
    FileSizeLimit full(kept.journal, 64);
    QVERIFY(full.set());
    kept.board.update([](BoardState &s) { s.home.score = 5; });
    QVERIFY(written.wait(5000));
    QCOMPARE(written.last().first().toBool(), false);
    QVERIFY(kept.keeper.retrying());
    QCOMPARE(kept.keeper.retryDelayMs(), JournalKeeper::RetryFirstMs);
    // A write that fails part of the way leaves no half journal under the real name.
    QVERIFY(!QFile::exists(kept.journal.path()));

    // Nothing changes on the board, yet it is tried again, less often while the disk is full.
    QVERIFY(written.wait(JournalKeeper::RetryFirstMs + 5000));
    QCOMPARE(written.last().first().toBool(), false);
    QCOMPARE(kept.keeper.retryDelayMs(), 2 * JournalKeeper::RetryFirstMs);

    // Room again: the next try writes the match, and the tries stop.
    full.lift();
    QSignalSpy upToDate(&kept.keeper, &JournalKeeper::upToDate);
    // The pause now running is already the doubled one, so the limit on the wait is built from it.
    QVERIFY(upToDate.wait(2 * JournalKeeper::RetryFirstMs + 5000));
    QCOMPARE(written.last().first().toBool(), true);
    QCOMPARE(kept.onDisk()->board.home.score, 5);
    QVERIFY(!kept.keeper.retrying());
    // Two tries failed before this one succeeded, and they made one report between them.
    QCOMPARE(kept.reports.size(), 1);

    // A new failure after a success starts again from the shortest pause.
    FileSizeLimit fullAgain(kept.journal, 64);
    kept.board.update([](BoardState &s) { s.home.score = 6; });
    QVERIFY(written.wait(5000));
    QCOMPARE(written.last().first().toBool(), false);
    QCOMPARE(kept.keeper.retryDelayMs(), JournalKeeper::RetryFirstMs);
    fullAgain.lift();
    // Does not wait for the next try: the score that failed to be written goes to disk within
    // close(), and the retries end with it.
    kept.keeper.close();
    QVERIFY(!kept.keeper.retrying());
    QCOMPARE(kept.onDisk()->board.home.score, 6);
}

// Makes a QCoreApplication, which gives the timers and spies their event loop without needing a
// display. The moc file is included below because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
