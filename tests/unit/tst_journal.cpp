#include "board/journal.h"
#include "board/journal_keeper.h"
#include "support/journal_sample.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The match journal: its text, its file beside no other, and when the keeper writes it.
class TestJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textRoundTrip();
    void badTextIsRefused_data();
    void badTextIsRefused();
    void folder_data();
    void folder();
    void oneFilePerSettingsFile();
    void writeAndReadBack();
    void noFileIsNone();
    void corruptFileIsRenamedAside();
    void unwritableFolderIsReportedOnce();
    void matchChangesAreWrittenAtOnce();
    void runningClockIsWrittenOnceASecond();
    void nothingIsWrittenBeforeStart();
    void closeMarksTheJournalClosed();
    void backgroundWritesLandInOrder();
    void failuresAreLoggedOnlyWhenAskedFor();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A keeper on a journal in a temporary folder, with a clock the test moves.
struct Kept
{
    QTemporaryDir dir;
    BoardPublisher board;
    MatchJournal journal { dir.path() + QStringLiteral("/state") };
    qint64 now = 0;
    JournalKeeper keeper { &board, &journal, [](JournalEntry &e) { e.currentKind = Prestavka; } };
    QStringList reports;

    Kept()
    {
        journal.setSettingsFile(dir.path() + QStringLiteral("/velorina.ini"));
        keeper.setNow([this] { return now; });
        keeper.setReporter([this](const QString &message) { reports << message; });
    }
    std::optional<JournalEntry> onDisk() const { return journalEntry(readAll(journal.path())); }
};

} // namespace

void TestJournal::textRoundTrip()
{
    const JournalEntry entry = sampleEntry();
    const std::optional<JournalEntry> back = journalEntry(journalText(entry));
    QVERIFY(back);
    QVERIFY(*back == entry);
    JournalEntry closed = entry;
    closed.closed = true;
    QVERIFY(journalEntry(journalText(closed))->closed);
}

void TestJournal::badTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray good = journalText(sampleEntry());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x02 not a journal");
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("an array") << QByteArray("[1, 2, 3]");
    QTest::newRow("other format") << QByteArray(good).replace("\"format\": 1", "\"format\": 2");
    QTest::newRow("score as text")
        << QByteArray(good).replace("\"score\": 12", "\"score\": \"12\"");
    QTest::newRow("score with a fraction")
        << QByteArray(good).replace("\"score\": 12", "\"score\": 12.5");
    QTest::newRow("unknown kind") << QByteArray(good).replace("\"kind\": 0", "\"kind\": 7");
    QTest::newRow("no records") << QByteArray(good).replace("\"records\"", "\"recordz\"");
    QTest::newRow("bad date") << QByteArray(good).replace(
        "\"written\": \"2026", "\"written\": \"x026");
    QTest::newRow("running as a number")
        << QByteArray(good).replace("\"running\": true", "\"running\": 1");
}

void TestJournal::badTextIsRefused()
{
    QFETCH(QByteArray, text);
    QCOMPARE(journalEntry(text), std::nullopt);
}

void TestJournal::folder_data()
{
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

void TestJournal::oneFilePerSettingsFile()
{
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
    MatchJournal journal(dir.path() + QStringLiteral("/a/b/Velorina"));
    journal.setSettingsFile(QStringLiteral("/hala/velorina.ini"));
    QCOMPARE(journal.write(sampleEntry()), QString());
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
    file.close();
    JournalEntry entry;
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::Bad);
    QVERIFY(!QFile::exists(journal.path()));
    QCOMPARE(
        readAll(journal.path() + QStringLiteral(".bad")), QByteArray("{\"format\": 1, \"home\": "));
    // Set aside, it is not found again; a new journal is written as usual.
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::None);
    QCOMPARE(journal.write(sampleEntry()), QString());
    QCOMPARE(journal.read(entry), MatchJournal::ReadResult::Found);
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
    QVERIFY(!journal.write(sampleEntry()).isEmpty());

    JournalKeeper keeper(&kept.board, &journal, [](JournalEntry &) {});
    QStringList reports;
    keeper.setReporter([&](const QString &message) { reports << message; });
    QSignalSpy written(&keeper, &JournalKeeper::written);
    keeper.start();
    for (int score = 1; score <= 3; ++score) {
        kept.board.update([score](BoardState &s) { s.home.score = score; });
        QVERIFY(written.wait(5000));
        QCOMPARE(written.last().first().toBool(), false);
    }
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.first().contains(journal.path()));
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
    QCOMPARE(written.count(), 0);
    QVERIFY(written.wait(5000));
    QCOMPARE(written.count(), 1);
    const std::optional<JournalEntry> disk = kept.onDisk();
    QVERIFY(disk);
    QCOMPARE(disk->board.guest.score, 4);
    QCOMPARE(disk->board.kind, TimeKind::Break);
    QCOMPARE(disk->currentKind, int(Prestavka));
    QVERIFY(!disk->closed);
    QVERIFY(kept.reports.isEmpty());
}

void TestJournal::runningClockIsWrittenOnceASecond()
{
    Kept kept;
    kept.keeper.start();
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
    kept.board.update([](BoardState &s) { s.running = true; });
    QVERIFY(written.wait(5000));
    // 0.3 s after that write, the clock moves on: the next write is due 0.7 s later, not now.
    kept.now += 300;
    kept.board.update([](BoardState &s) { s.clockFull = QStringLiteral("00:00.3"); });
    kept.board.update([](BoardState &s) { s.clockFull = QStringLiteral("00:00.4"); });
    QTest::qWait(100);
    QCOMPARE(written.count(), 1);
    QCOMPARE(kept.onDisk()->board.clockFull, QStringLiteral("00:00.0"));
    QVERIFY(written.wait(5000));
    QCOMPARE(written.count(), 2);
    QCOMPARE(kept.onDisk()->board.clockFull, QStringLiteral("00:00.4"));
    // A score change while the clock runs does not wait for the second.
    kept.now += 10;
    kept.board.update([](BoardState &s) { s.home.score = 1; });
    QVERIFY(written.wait(5000));
    QCOMPARE(kept.onDisk()->board.home.score, 1);
    // Appearance alone is not worth a write.
    kept.board.update([](BoardState &s) { s.digitSize = 100; });
    QTest::qWait(50);
    QCOMPARE(written.count(), 3);
}

void TestJournal::nothingIsWrittenBeforeStart()
{
    Kept kept;
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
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
    kept.keeper.close();
    const std::optional<JournalEntry> disk = kept.onDisk();
    QVERIFY(disk);
    QVERIFY(disk->closed);
    QCOMPARE(disk->board.home.score, 2);
    // Nothing more is written after the close.
    QSignalSpy written(&kept.keeper, &JournalKeeper::written);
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
        kept.board.update([score](BoardState &s) { s.guest.score = score; });
        QCoreApplication::processEvents();
    }
    kept.keeper.close();
    QTest::qWait(50);
    const std::optional<JournalEntry> disk = kept.onDisk();
    QVERIFY(disk);
    QVERIFY(disk->closed);
    QCOMPARE(disk->board.guest.score, 27);
}

namespace {
QStringList logged;
void recordMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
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
    keeper.setReporter([](const QString &) {});
    keeper.start();
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);

    keeper.writeNow();
    QCOMPARE(logged, QStringList()); // quiet by default
    QLoggingCategory::setFilterRules(QStringLiteral("velorina.*=true"));
    keeper.writeNow();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().startsWith(QStringLiteral("velorina.journal: journal not written:")));
    QVERIFY(logged.first().contains(journal.path()));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
