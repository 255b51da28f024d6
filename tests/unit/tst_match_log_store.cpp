#include "record/match_log.h"
#include "record/match_log_store.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The match log on disk: its lines, the kept matches, and the writer's thread.
class TestMatchLogStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textRoundTrip();
    void tornLastLineIsSkipped();
    void badLinesAreSkipped_data();
    void badLinesAreSkipped();
    void notALogIsNone_data();
    void notALogIsNone();
    void keptMatchesAreBounded();
    void keepingSetsAsideWhatIsNoLog();
    void lastMatchOfASettingsFile();
    void holdingAtStartUp();
    void writerAppendsInOrder();
    void writerWritesAGoneLogAgain();
    void writerRetriesAFailedWrite_data();
    void writerRetriesAFailedWrite();
};

namespace {

QDateTime at(int minute)
{
    return QDateTime(QDate(2026, 12, 15), QTime(19, minute, 0, 250), Qt::OffsetFromUTC, 3600);
}

MatchEvent event(EventKind kind, std::optional<Team> team, int minute)
{
    MatchEvent e;
    e.kind = kind;
    e.team = team;
    e.period = 2;
    e.clock = QStringLiteral("12:34.5");
    e.gameTenths = 4321;
    e.wall = at(minute);
    return e;
}

// One event of every kind, each with the values it carries.
MatchRecord sampleRecord(int minute = 0)
{
    MatchRecord r;
    r.homeName = QStringLiteral("Baník Ostrava");
    r.guestName = QStringLiteral("HOSTÉ");
    r.began = at(minute);
    MatchEvent goal = event(EventKind::Score, Team::Home, minute + 1);
    goal.value = 1;
    r.events << goal;
    MatchEvent back = event(EventKind::Score, Team::Home, minute + 2);
    back.previous = 1;
    back.correction = true;
    r.events << back;
    MatchEvent given = event(EventKind::PenaltyStarted, Team::Guest, minute + 3);
    given.penaltyId = 3;
    given.player = 17;
    given.length = 1200;
    r.events << given;
    MatchEvent ended = given;
    ended.kind = EventKind::PenaltyEnded;
    r.events << ended << event(EventKind::ClockStarted, std::nullopt, minute + 4)
             << event(EventKind::ClockStopped, std::nullopt, minute + 5);
    MatchEvent kind = event(EventKind::KindChanged, std::nullopt, minute + 6);
    kind.value = 2;
    kind.previous = 1;
    r.events << kind;
    MatchEvent name = event(EventKind::TeamName, Team::Guest, minute + 7);
    name.text = QStringLiteral("Žluťoučký kůň \"Ď\"");
    r.events << name;
    r.guestName = name.text;
    return r;
}

QByteArray logText(const MatchRecord &record)
{
    QByteArray text = matchLogHead(record, QStringLiteral("/hala/velorina.ini"));
    for (const MatchEvent &e : record.events)
        text += matchEventLine(e);
    return text;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestMatchLogStore::textRoundTrip()
{
    const MatchRecord record = sampleRecord();
    const QByteArray text = logText(record);
    QCOMPARE(text.count('\n'), record.events.size() + 1);
    const std::optional<MatchLogText> read = matchLogFromText(text);
    QVERIFY(read);
    QCOMPARE(read->record, record);
    QCOMPARE(read->settingsPath, QStringLiteral("/hala/velorina.ini"));
    QCOMPARE(read->skipped, 0);
    // Times keep their offset, and a line says only what its event carries.
    QVERIFY(text.contains("\"wall\":\"2026-12-15T19:01:00.250+01:00\""));
    QVERIFY(!text.split('\n')[5].contains("penaltyId"));
}

void TestMatchLogStore::tornLastLineIsSkipped()
{
    const MatchRecord record = sampleRecord();
    const QByteArray whole = logText(record);
    // Every cut inside the last line: the rest of the log is all there.
    const qsizetype lastStart = whole.lastIndexOf('\n', whole.size() - 2) + 1;
    for (qsizetype cut = lastStart + 1; cut < whole.size() - 1; ++cut) {
        const std::optional<MatchLogText> read = matchLogFromText(whole.left(cut));
        QVERIFY(read);
        QCOMPARE(read->record.events, record.events.mid(0, record.events.size() - 1));
        QCOMPARE(read->skipped, 1);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("torn.log"));
    writeFile(path, whole.left(whole.size() - 3));
    QCOMPARE(readMatchLog(path)->events.size(), record.events.size() - 1);
}

void TestMatchLogStore::badLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("line");
    const QByteArray wall = "\"wall\":\"2026-12-15T19:01:00+01:00\"";
    const auto line = [&wall](const char *rest) {
        return "{\"period\":1,\"clock\":\"00:10.0\",\"gameTenths\":100," + wall + "," + rest + "}";
    };
    QTest::newRow("unknown kind") << line("\"kind\":\"goal\",\"team\":\"home\"");
    QTest::newRow("score without a team") << line("\"kind\":\"score\"");
    QTest::newRow("period with a team") << line("\"kind\":\"period\",\"team\":\"home\"");
    QTest::newRow("unknown team") << line("\"kind\":\"score\",\"team\":\"both\"");
    QTest::newRow("value not a number")
        << line("\"kind\":\"score\",\"team\":\"home\",\"value\":\"3\"");
    QTest::newRow("value with a fraction")
        << line("\"kind\":\"score\",\"team\":\"home\",\"value\":1.5");
    QTest::newRow("penalty too long")
        << line("\"kind\":\"penalty-started\",\"team\":\"home\",\"length\":99999999");
    QTest::newRow("name with a line break")
        << line("\"kind\":\"team-name\",\"team\":\"home\",\"text\":\"a\\nb\"");
    QTest::newRow("correction not a truth")
        << line("\"kind\":\"score\",\"team\":\"home\",\"correction\":1");
    QTest::newRow("clock not as shown") << QByteArray(
        "{\"kind\":\"clock-started\",\"period\":1,\"clock\":\"0:10\",\"gameTenths\":0," + wall
        + "}");
    QTest::newRow("no wall time") << QByteArray(
        "{\"kind\":\"clock-started\",\"period\":1,\"clock\":\"00:10.0\",\"gameTenths\":0}");
    QTest::newRow("period out of range") << QByteArray(
        "{\"kind\":\"clock-started\",\"period\":10,\"clock\":\"00:10.0\",\"gameTenths\":0," + wall
        + "}");
    QTest::newRow("not json") << QByteArray("kind=score");
    QTest::newRow("an array") << QByteArray("[1,2]");
}

// A line that cannot be read is skipped; the lines around it are kept.
void TestMatchLogStore::badLinesAreSkipped()
{
    QFETCH(QByteArray, line);
    MatchRecord record = sampleRecord();
    QByteArray text = logText(record);
    const qsizetype third = text.indexOf('\n', text.indexOf('\n', text.indexOf('\n') + 1) + 1) + 1;
    text.insert(third, line + '\n');
    const std::optional<MatchLogText> read = matchLogFromText(text);
    QVERIFY(read);
    QCOMPARE(read->skipped, 1);
    QCOMPARE(read->record, record);
}

void TestMatchLogStore::notALogIsNone_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray good = logText(sampleRecord());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("head without its line end") << good.left(good.indexOf('\n'));
    QTest::newRow("a journal") << QByteArray("{\"format\":1,\"board\":{}}\n");
    QTest::newRow("another format") << QByteArray(good).replace("\"format\":1", "\"format\":2");
    QTest::newRow("no start") << QByteArray(good).replace("\"began\"", "\"begun\"");
}

void TestMatchLogStore::notALogIsNone()
{
    QFETCH(QByteArray, text);
    QVERIFY(!matchLogFromText(text));
    QTemporaryDir dir;
    QVERIFY(!readMatchLog(dir.filePath(QStringLiteral("missing.log"))));
}

// At most a hundred of all settings files; the oldest go first, whatever order they came in.
void TestMatchLogStore::keptMatchesAreBounded()
{
    QTemporaryDir dir;
    const MatchLogStore store(dir.path(), dir.filePath(QStringLiteral("hala.ini")));
    const MatchLogStore other(dir.path(), dir.filePath(QStringLiteral("jina/hala.ini")));
    constexpr int kMatches = MatchLogStore::kMostKept + 3;
    for (int i = 0; i < kMatches; ++i) {
        // Played a day apart, kept in a shuffled order, alternately from two settings files.
        const int day = (i * 37) % kMatches;
        MatchRecord record = sampleRecord();
        record.began = at(0).addDays(day);
        record.homeName = QStringLiteral("Den %1").arg(day);
        const MatchLogStore &s = i % 2 ? other : store;
        QCOMPARE(s.start(record), QString());
        QVERIFY(!s.keep(s.runningPath()).isEmpty());
        QVERIFY(!QFile::exists(s.runningPath()));
    }
    const QList<PastMatch> kept = pastMatches(dir.path());
    QCOMPARE(kept.size(), MatchLogStore::kMostKept);
    for (int i = 0; i < kept.size(); ++i) {
        const int day = kMatches - 1 - i;
        QCOMPARE(kept[i].homeName, QStringLiteral("Den %1").arg(day));
        QCOMPARE(kept[i].began, at(0).addDays(day));
        QCOMPARE(kept[i].guestName, sampleRecord().guestName);
        QCOMPARE(kept[i].events, sampleRecord().events.size());
        QCOMPARE(readMatchLog(kept[i].path)->homeName, kept[i].homeName);
    }
    QCOMPARE(QDir(store.keptFolder()).entryList(QDir::Files).size(), MatchLogStore::kMostKept);
}

void TestMatchLogStore::keepingSetsAsideWhatIsNoLog()
{
    QTemporaryDir dir;
    const MatchLogStore store(dir.path(), dir.filePath(QStringLiteral("hala.ini")));
    // A match without events is not worth keeping.
    MatchRecord empty = sampleRecord();
    empty.events.clear();
    QCOMPARE(store.start(empty), QString());
    QCOMPARE(store.keep(store.runningPath()), QString());
    QVERIFY(!QFile::exists(store.runningPath()));
    // What is not a log is not lost either.
    writeFile(store.runningPath(), "garbage\n");
    QCOMPARE(store.keep(store.runningPath()), QString());
    QCOMPARE(readAll(store.runningPath() + QStringLiteral(".bad")), QByteArray("garbage\n"));
    QVERIFY(pastMatches(dir.path()).isEmpty());
    // Two matches begun in the same second keep apart.
    QCOMPARE(store.start(sampleRecord()), QString());
    const QString first = store.keep(store.runningPath());
    QCOMPARE(store.start(sampleRecord()), QString());
    const QString second = store.keep(store.runningPath());
    QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
    QCOMPARE(pastMatches(dir.path()).size(), 2);
}

void TestMatchLogStore::lastMatchOfASettingsFile()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("hala.ini"));
    const MatchLogStore store(dir.path(), settings);
    const MatchLogStore other(dir.path(), dir.filePath(QStringLiteral("jina/hala.ini")));
    QVERIFY(!lastMatchPlayed(dir.path(), settings));
    for (const auto &[s, minute] :
        { std::pair { &store, 0 }, std::pair { &store, 20 }, std::pair { &other, 40 } }) {
        QCOMPARE(s->start(sampleRecord(minute)), QString());
        QVERIFY(!s->keep(s->runningPath()).isEmpty());
    }
    std::optional<PastMatch> last = lastMatchPlayed(dir.path(), settings);
    QVERIFY(last);
    QCOMPARE(last->began, at(20));
    QCOMPARE(last->settingsPath, settings);
    // A match still running, or left by a crash, is the last one; one without events is not.
    MatchRecord running = sampleRecord(30);
    running.events.clear();
    QCOMPARE(store.start(running), QString());
    QCOMPARE(lastMatchPlayed(dir.path(), settings)->began, at(20));
    running.events = sampleRecord().events.mid(0, 1);
    QCOMPARE(store.start(running), QString());
    last = lastMatchPlayed(dir.path(), settings);
    QCOMPARE(last->path, store.runningPath());
    QCOMPARE(readMatchLog(last->path)->events.size(), 1);
}

void TestMatchLogStore::holdingAtStartUp()
{
    QTemporaryDir dir;
    const MatchLogStore store(dir.path(), dir.filePath(QStringLiteral("hala.ini")));
    // A crash left the running log: it is held, an older held one is kept.
    QCOMPARE(store.start(sampleRecord(10)), QString());
    QVERIFY(store.holdRunning());
    QVERIFY(!QFile::exists(store.runningPath()));
    QCOMPARE(store.readHeld()->began, at(10));
    QCOMPARE(store.start(sampleRecord(20)), QString());
    QVERIFY(store.holdRunning());
    QCOMPARE(store.readHeld()->began, at(20));
    QCOMPARE(pastMatches(dir.path()).size(), 1);
    QCOMPARE(pastMatches(dir.path())[0].began, at(10));
    // The offer is the one held before (the program was closed with it open): it stays.
    QVERIFY(store.holdRunning());
    QCOMPARE(store.readHeld()->began, at(20));
    // Without an offer, whatever is left is kept.
    QCOMPARE(store.start(sampleRecord(30)), QString());
    store.keepLeftovers();
    QVERIFY(!QFile::exists(store.heldPath()));
    QVERIFY(!QFile::exists(store.runningPath()));
    QCOMPARE(pastMatches(dir.path()).size(), 3);
}

namespace {

// A log of a board, written by a writer into a temporary folder.
struct Written
{
    QTemporaryDir dir;
    MatchLogStore store { dir.filePath(QStringLiteral("state")),
        dir.filePath(QStringLiteral("hala.ini")) };
    BoardPublisher board;
    MatchLog log;
    MatchLogWriter writer { store };
    QList<WriteFailure> reports;

    Written()
    {
        writer.setReporter([this](const WriteFailure &failure) { reports << failure; });
        writer.follow(&log);
        log.follow(&board);
        log.begin(board.state());
    }
    void goal(Team team)
    {
        board.update([team](BoardState &s) { ++(team == Team::Home ? s.home : s.guest).score; });
        log.catchUp();
    }
    std::optional<MatchRecord> onDisk()
    {
        writer.waitForDone();
        // The writes' outcomes, already posted, arrive now rather than in a later wait.
        QCoreApplication::sendPostedEvents();
        return readMatchLog(store.runningPath());
    }
};

} // namespace

void TestMatchLogStore::writerAppendsInOrder()
{
    Written w;
    QCOMPARE(w.onDisk()->events.size(), 0);
    for (int i = 0; i < 50; ++i)
        w.goal(i % 3 ? Team::Home : Team::Guest);
    QCOMPARE(*w.onDisk(), w.log.record());
    QCOMPARE(w.onDisk()->events.size(), 50);
    // A resumed record replaces the file whole.
    MatchRecord old = sampleRecord();
    w.log.resume(old, w.board.state());
    w.goal(Team::Guest);
    old.events << w.log.record().events.last();
    QCOMPARE(*w.onDisk(), old);
    QVERIFY(w.reports.isEmpty());
}

void TestMatchLogStore::writerWritesAGoneLogAgain()
{
    Written w;
    w.goal(Team::Home);
    QCOMPARE(w.onDisk()->events.size(), 1);
    QVERIFY(QFile::remove(w.store.runningPath()));
    w.goal(Team::Home);
    QCOMPARE(*w.onDisk(), w.log.record());
    QCOMPARE(w.onDisk()->events.size(), 2);
}

namespace {

enum class Outage { FolderInItsPlace, DiskFull };

} // namespace

void TestMatchLogStore::writerRetriesAFailedWrite_data()
{
    QTest::addColumn<Outage>("outage");
    // Neither an append nor a new log can go there; the log is written whole again after.
    QTest::newRow("a folder in the log's place") << Outage::FolderInItsPlace;
#ifdef Q_OS_UNIX
    // Part of a line reaches the file; it must not glue itself to the lines that follow.
    QTest::newRow("disk full in the middle of a line") << Outage::DiskFull;
#endif
}

// A log that cannot be written is said once; what it should hold waits and goes as soon as
// it can, with or without a new event, and once only.
void TestMatchLogStore::writerRetriesAFailedWrite()
{
    QFETCH(Outage, outage);
    Written w;
    w.goal(Team::Home);
    QCOMPARE(w.onDisk()->events.size(), 1);
#ifdef Q_OS_UNIX
    std::optional<ProcessFileSizeLimit> full;
#endif
    if (outage == Outage::FolderInItsPlace) {
        QVERIFY(QFile::remove(w.store.runningPath()));
        QVERIFY(QDir().mkpath(w.store.runningPath()));
    } else {
#ifdef Q_OS_UNIX
        full.emplace(QFileInfo(w.store.runningPath()).size() + 20);
        QVERIFY(full->set());
#endif
    }
    QSignalSpy written(&w.writer, &MatchLogWriter::written);
    w.goal(Team::Guest);
    w.goal(Team::Guest);
    // Both fail, and so does any try while the outage lasts.
    QTRY_VERIFY(written.size() >= 2);
    for (const QList<QVariant> &outcome : std::as_const(written))
        QVERIFY(!outcome[0].toBool());
    QCOMPARE(w.reports.size(), 1);
    QCOMPARE(w.reports[0].step, WriteFailure::Step::ReplaceFile);
    QCOMPARE(w.reports[0].path, w.store.runningPath());
    QVERIFY(!w.reports[0].systemReason.isEmpty());
    if (outage == Outage::FolderInItsPlace) {
        QVERIFY(QDir(w.store.runningPath()).removeRecursively());
    } else {
#ifdef Q_OS_UNIX
        full->lift();
#endif
    }
    // The next try comes after a pause, without any new event.
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() && written.last()[0].toBool(), 10000);
    QCOMPARE(*w.onDisk(), w.log.record());
    QCOMPARE(w.onDisk()->events.size(), 3);
    // The lines that waited went once: the next event follows them alone, on a line of its own.
    w.goal(Team::Home);
    QCOMPARE(*w.onDisk(), w.log.record());
    QCOMPARE(w.onDisk()->events.size(), 4);
    const std::optional<MatchLogText> text = matchLogFromText(readAll(w.store.runningPath()));
    QVERIFY(text);
    QCOMPARE(text->skipped, 0);
    QCOMPARE(w.reports.size(), 1);
}

QTEST_GUILESS_MAIN(TestMatchLogStore)
#include "tst_match_log_store.moc"
