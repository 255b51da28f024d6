#include "board/journal.h"
#include "board/journal_keeper.h"
#include "support/clock_form.h"
#include "support/journal_sample.h"
#include "ui/board_window.h"
#include "ui/match_window.h"
#include "ui/recovery_window.h"
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Under Wine these tests pass, then the process never ends: its last thread waits inside the
// C++ runtime's unloading (libstdc++-6.dll). Not yet understood; see the README.
#ifdef Q_OS_WIN
#define SKIP_WHERE_THE_PROCESS_NEVER_ENDS()                                                        \
    QSKIP("the process hangs at its end under Wine after this test")
#else
#define SKIP_WHERE_THE_PROCESS_NEVER_ENDS() (void)0
#endif

Q_DECLARE_METATYPE(JournalEntry)
Q_DECLARE_METATYPE(BoardSide)

// The window with a journal: what it writes, the recovery window an unclean end leaves, and
// what Obnovit and Zahodit do.
class TestFormJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanStartShowsNothingAndJournals();
    void interruptedMatchIsOffered();
    void offerNamesTheMatch_data();
    void offerNamesTheMatch();
    void viewsShowTheOfferedMatch_data();
    void viewsShowTheOfferedMatch();
    void matchWindowComesBack_data();
    void matchWindowComesBack();
    void restoreGoesThroughTheFields();
    void restoreStopsARunningClock();
    void restoreBringsBackKindAndDirection_data();
    void restoreBringsBackKindAndDirection();
    void restoredPenaltiesGoOnWithTheGame();
    void handEditedJournal_data();
    void handEditedJournal();
    void discardDropsTheHeldMatch();
    void closingWithTheOfferOpenKeepsIt();
    void crashWhileOfferedLosesNothing();
    void closedJournalOffersNothing();
    void badJournalIsSetAside();
    void cleanCloseMarksTheJournalClosed();
};

namespace {

// A window whose journal lives in its own temporary folder.
struct Journaled
{
    QTemporaryDir dir;
    MatchJournal journal { dir.path() + QStringLiteral("/state/Velorina") };
    FormFixture fixture { dir.path() + QStringLiteral("/velorina") };

    Journaled() { fixture.journal = &journal; }
    void writeJournal(const JournalEntry &entry)
    {
        journal.setSettingsFile(dir.path() + QStringLiteral("/velorina.ini"));
        QVERIFY(!journal.write(entry).has_value());
    }
    std::optional<JournalEntry> onDisk() const { return readEntry(journal.path()); }
    std::optional<JournalEntry> held() const { return readEntry(journal.heldPath()); }
    static std::optional<JournalEntry> readEntry(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return journalEntry(file.readAll());
    }
    // The interrupted match offered, and a guest's goal played meanwhile, journaled.
    THlavniForm &offeredAndPlayed()
    {
        writeJournal(sampleEntry());
        THlavniForm &form = fixture.create();
        QSignalSpy written(form.journalKeeper(), &JournalKeeper::written);
        form.runAction(BoardAction::GuestScoreUp);
        [&] { QVERIFY(written.wait(5000)); }();
        return form;
    }
    // What a crash leaves: the journal as last written, and no clean end.
    void crash()
    {
        // The writes already under way end before the window goes.
        fixture.form->journalKeeper()->flush();
        fixture.form.reset();
    }
    void closeWithYes()
    {
        // A real close; the program's end then closes every window left, as quitting does.
        fixture.messages.answers.enqueue(MessageBoxResult::Yes);
        QVERIFY(fixture.form->close());
        QApplication::closeAllWindows();
        fixture.form.reset();
    }
};

JournalEntry interrupted()
{
    return sampleEntry();
}

} // namespace

void TestFormJournal::cleanStartShowsNothingAndJournals()
{
    Journaled j;
    THlavniForm &form = j.fixture.create();
    QVERIFY(!form.recoveryWindow());
    QVERIFY(form.journalKeeper()->keeping());
    // Nothing happened yet, so nothing is written.
    QVERIFY(!QFile::exists(j.journal.path()));
    QSignalSpy written(form.journalKeeper(), &JournalKeeper::written);
    form.runAction(BoardAction::GuestScoreUp);
    QVERIFY(written.wait(5000));
    QCOMPARE(j.onDisk()->board.guest.score, 1);
    QVERIFY(!j.onDisk()->closed);
}

void TestFormJournal::interruptedMatchIsOffered()
{
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = j.fixture.create();
    RecoveryWindow *recovery = form.recoveryWindow();
    QVERIFY(recovery);
    QCOMPARE(recovery->windowTitle(), QStringLiteral("Velorina - obnovení zápasu"));
    QCOMPARE(recovery->restoreButton()->text(), QStringLiteral("Obnovit"));
    QCOMPARE(recovery->discardButton()->text(), QStringLiteral("Zahodit"));
    QVERIFY(recovery->restoreButton()->isDefault());
    QVERIFY(!recovery->isModal());
    QVERIFY(recovery->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(recovery->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (const char *part :
        { "Domácí 12 : 7 Hosté", "Část utkání: 3", "Timeout: 00:42.7", "15. 12. 2026 9:50:12" })
        QVERIFY2(recovery->summary().contains(QString::fromUtf8(part)), part);
    QVERIFY(!recovery->summary().contains(QStringLiteral("Starší")));
    // Until the operator chooses, the found match is held in a file of its own, and the
    // match played meanwhile is journaled as usual.
    QVERIFY(*j.held() == interrupted());
    QVERIFY(form.journalKeeper()->keeping());
    QSignalSpy written(form.journalKeeper(), &JournalKeeper::written);
    form.runAction(BoardAction::HomeScoreUp);
    QVERIFY(written.wait(5000));
    QCOMPARE(j.onDisk()->board.home.score, 1);
    QVERIFY(!j.onDisk()->closed);
    QVERIFY(*j.held() == interrupted());

    form.show();
    QTRY_VERIFY(recovery->isVisible());
    // START keeps the focus; the real window manager's side is the end-to-end test's.
    QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.StartStop));
    QVERIFY(QApplication::activeWindow() != recovery);
}

// What the operator reads before answering: the teams, the score, and the penalties still
// running with the time each has left; names as they were typed, never as markup.
void TestFormJournal::offerNamesTheMatch_data()
{
    QTest::addColumn<JournalEntry>("entry");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("named home, unnamed guest, three penalties")
        << interrupted()
        << QStringList { QString::fromUtf8("Domácí: Sokol Žďár \"B\"\nHosté: (bez jména)\n"
                                           "Domácí 12 : 7 Hosté"),
               QString::fromUtf8("Tresty na čas:\nDomácí č. 7: zbývá 00:20.0\n"
                                 "Domácí bez čísla: zbývá 04:50.0\nHosté č. 99: zbývá 09:10.0\n") }
        << QStringList { QString::fromUtf8("žádné") };
    JournalEntry markup = interrupted();
    markup.board.homeTeam.name = QStringLiteral("<b>HC</b> &amp; <i>Kometa</i>");
    markup.board.guestTeam.name = QStringLiteral("Slavia");
    QTest::newRow("markup in a name")
        << markup
        << QStringList { QString::fromUtf8(
               "Domácí: <b>HC</b> &amp; <i>Kometa</i>\nHosté: Slavia\n") }
        << QStringList {};
    // One ran out as the program went down: it no longer runs.
    JournalEntry ranOut = interrupted();
    ranOut.board.gameTenths = 36200;
    QTest::newRow("a penalty that ran out")
        << ranOut
        << QStringList { QString::fromUtf8("Tresty na čas:\nDomácí bez čísla: zbývá 04:30.0\n") }
        << QStringList { QString::fromUtf8("č. 7:") };
    QTest::newRow("no penalties, default names")
        << countingDownBreak()
        << QStringList { QString::fromUtf8("Domácí: (bez jména)\nHosté: (bez jména)\nDomácí 2 : 3 Hosté"),
               QString::fromUtf8("Tresty na čas: žádné\n") }
        << QStringList { QString::fromUtf8("zbývá") };
}

void TestFormJournal::offerNamesTheMatch()
{
    QFETCH(JournalEntry, entry);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    Journaled j;
    j.writeJournal(entry);
    THlavniForm &form = j.fixture.create();
    RecoveryWindow *recovery = form.recoveryWindow();
    QVERIFY(recovery);
    const QString summary = recovery->summary();
    for (const QString &part : shown)
        QVERIFY2(summary.contains(part), qPrintable(summary));
    for (const QString &part : absent)
        QVERIFY2(!summary.contains(part), qPrintable(summary));
    const QList<QLabel *> labels = recovery->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0]->textFormat(), Qt::PlainText);
}

// While the offer waits the views (the feed's state, the hall's board) show the crashed
// match, marked, until the answer or until the operator plays; at the answer they switch
// once, to exactly what the answer leaves.
void TestFormJournal::viewsShowTheOfferedMatch_data()
{
    QTest::addColumn<QString>("meanwhile"); // what the operator does while the offer waits
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("offeredUntilAnswer");
    QTest::addColumn<int>("homeAfter");
    QTest::newRow("nothing, Obnovit") << QString() << true << true << 12;
    QTest::newRow("nothing, Zahodit") << QString() << false << true << 0;
    QTest::newRow("digit size, Obnovit") << "size" << true << true << 12;
    QTest::newRow("goal, Obnovit") << "goal" << true << false << 12;
    QTest::newRow("goal, Zahodit") << "goal" << false << false << 1;
    QTest::newRow("clock started, Zahodit") << "clock" << false << false << 0;
}

void TestFormJournal::viewsShowTheOfferedMatch()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, restore);
    QFETCH(bool, offeredUntilAnswer);
    QFETCH(int, homeAfter);
    SKIP_WHERE_THE_PROCESS_NEVER_ENDS();
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = j.fixture.create();
    BoardWindow hall(form.board());
    form.show();
    QTRY_VERIFY(form.recoveryWindow()->isVisible());
    if (meanwhile == QStringLiteral("size"))
        form.SpinEditVelikost->setValue(55);
    else if (meanwhile == QStringLiteral("goal"))
        form.runAction(BoardAction::HomeScoreUp);
    else if (meanwhile == QStringLiteral("clock"))
        form.StartStopClick();
    QCoreApplication::processEvents();

    const BoardState shown = form.board()->state();
    const BoardState &played = form.playedBoard()->state();
    QCOMPARE(hall.state().revision, shown.revision);
    QCOMPARE(shown.recoveryOffered, offeredUntilAnswer);
    QCOMPARE(hall.state().recoveryOffered, offeredUntilAnswer);
    if (offeredUntilAnswer) {
        // The crashed match as Obnovit would bring it back, in the look set now.
        QCOMPARE(hall.shownText(BoardPart::HomeName), interrupted().board.homeTeam.name);
        QCOMPARE(hall.shownText(BoardPart::HomeScore), QStringLiteral("12"));
        QCOMPARE(shown.guestTeam.timedPenalties, interrupted().board.guestTeam.timedPenalties);
        QCOMPARE(shown.gameTenths, interrupted().board.gameTenths);
        QCOMPARE(shown.clockFull, QStringLiteral("00:42.7"));
        QCOMPARE(shown.kind, TimeKind::Timeout);
        QCOMPARE(shown.period, 3);
        QVERIFY(!shown.running);
        QCOMPARE(shown.digitSize, played.digitSize);
        QCOMPARE(played.home.score, 0);
    } else {
        // What the window plays, as the window shows it.
        QVERIFY(shown.sameContent(played));
    }

    QSignalSpy switched(form.board(), &BoardPublisher::changed);
    QPushButton *button
        = restore ? form.recoveryWindow()->restoreButton() : form.recoveryWindow()->discardButton();
    QTest::mouseClick(button, Qt::LeftButton);
    const BoardState after = form.board()->state();
    QVERIFY(!after.recoveryOffered);
    QVERIFY(!hall.state().recoveryOffered);
    QVERIFY(after.sameContent(form.playedBoard()->state()));
    QCOMPARE(after.home.score, homeAfter);
    QCOMPARE(hall.state().revision, after.revision);
    // No step of the restore reaches the views: one switch, or none when they already
    // showed the match played on.
    QCOMPARE(switched.count(), offeredUntilAnswer || restore ? 1 : 0);
    if (offeredUntilAnswer && restore) {
        BoardState offered = shown;
        offered.recoveryOffered = false;
        QVERIFY(after.sameContent(offered));
    }
}

// The match window was open when the program went down: Obnovit opens it again.
void TestFormJournal::matchWindowComesBack_data()
{
    QTest::addColumn<QStringList>("steps"); // on the window before the crash
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("openAfter");
    QTest::newRow("open, Obnovit") << QStringList { "open" } << true << true;
    QTest::newRow("never opened, Obnovit") << QStringList {} << true << false;
    QTest::newRow("opened and closed, Obnovit") << QStringList { "open", "close" } << true << false;
    QTest::newRow("open, Zahodit") << QStringList { "open" } << false << false;
}

void TestFormJournal::matchWindowComesBack()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, restore);
    QFETCH(bool, openAfter);
    SKIP_WHERE_THE_PROCESS_NEVER_ENDS();
    Journaled j;
    THlavniForm &form = j.fixture.create();
    form.show();
    form.runAction(BoardAction::HomeScoreUp);
    for (const QString &step : steps) {
        if (step == QStringLiteral("open"))
            form.showMatchWindow();
        else
            form.matchWindow()->close();
    }
    // Opening and closing the window is written as a goal is.
    QTRY_VERIFY(j.onDisk() && j.onDisk()->board.home.score == 1
        && j.onDisk()->matchWindowOpen == form.matchWindow()->isVisible());
    j.crash();

    THlavniForm &next = j.fixture.create();
    next.show();
    QTRY_VERIFY(next.recoveryWindow()->isVisible());
    // Nothing of the crashed match comes back before the answer.
    QVERIFY(!next.matchWindow()->isVisible());
    QPushButton *button
        = restore ? next.recoveryWindow()->restoreButton() : next.recoveryWindow()->discardButton();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(next.matchWindow()->isVisible(), openAfter);
    QCOMPARE(next.board()->state().home.score, restore ? 1 : 0);
    QVERIFY(next.matchWindow()->isActiveWindow() == false);
}

void TestFormJournal::restoreGoesThroughTheFields()
{
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = j.fixture.create();
    j.fixture.sounds.played.clear();
    QSignalSpy written(form.journalKeeper(), &JournalKeeper::written);
    QTest::mouseClick(form.recoveryWindow()->restoreButton(), Qt::LeftButton);

    const BoardState &b = form.board()->state();
    QCOMPARE(b.home, (BoardSide { 12, 3, 2 }));
    QCOMPARE(b.guest, (BoardSide { 7, 1, 9 }));
    QCOMPARE(b.period, 3);
    QVERIFY(!b.penaltiesShown);
    QVERIFY(!form.CheckBoxTrestySetyHoste->isChecked());
    QCOMPARE(b.kind, TimeKind::Timeout);
    QCOMPARE(form.ComboBoxTypCasu->currentIndex(), 0);
    QCOMPARE(form.AktualniTyp, 0);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:42.7"));
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:42.7"));
    QCOMPARE(form.MaskEditStopCas->fieldText(), QStringLiteral("01:00.0"));
    QVERIFY(!b.running);
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.ZaznamHra, interrupted().records[Hra]);
    QCOMPARE(form.SkoreHoste->caption(), QStringLiteral("7"));
    // As if typed: each score's change sounds.
    QCOMPARE(j.fixture.sounds.count(QStringLiteral("chimes")), 2);
    // The restored match is journaled at once, open.
    QVERIFY(form.journalKeeper()->keeping());
    QVERIFY(written.count() > 0 || written.wait(5000));
    QCOMPARE(j.onDisk()->board.guest.score, 7);
    QVERIFY(!j.onDisk()->closed);
    QVERIFY(!form.recoveryWindow()->isVisible());
    // The journal holds the match now: the held copy goes.
    QVERIFY(!QFile::exists(j.journal.heldPath()));

    // When the timeout ends, the game comes back as the journal kept it.
    form.MaskEditStartCas->setFieldText(QStringLiteral("00:59.9"));
    form.StartStopClick();
    tickAt(j.fixture, 100);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("12:34.5"));
}

void TestFormJournal::restoreStopsARunningClock()
{
    SKIP_WHERE_THE_PROCESS_NEVER_ENDS();
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = j.fixture.create();
    form.Timer1->setInterval(std::chrono::hours(1));
    form.StartStopClick();
    tickAt(j.fixture, 2000);
    form.recoveryWindow()->restoreButton()->click();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.board()->state().clockFull, QStringLiteral("00:42.7"));
    QCOMPARE(form.StartStop->text(), QStringLiteral("START"));
}

void TestFormJournal::restoreBringsBackKindAndDirection_data()
{
    QTest::addColumn<JournalEntry>("entry");
    QTest::addColumn<QString>("afterASecond");
    QTest::addColumn<QString>("gameShown"); // once the kind is switched to the game
    QTest::newRow("timeout counting up") << interrupted() << "00:43.7"
                                         << "12:34.5";
    QTest::newRow("break counting down") << countingDownBreak() << "07:12.2"
                                         << "20:00.0";
    // Written between the selector's change and its handler: the fields held the break.
    JournalEntry between = countingDownBreak();
    between.board.kind = TimeKind::Game;
    QTest::newRow("fields held the break") << between << "07:12.2"
                                           << "20:00.0";
}

void TestFormJournal::restoreBringsBackKindAndDirection()
{
    QFETCH(JournalEntry, entry);
    QFETCH(QString, afterASecond);
    QFETCH(QString, gameShown);
    Journaled j;
    j.writeJournal(entry);
    THlavniForm &form = createClockForm(j.fixture);
    const QString kind = QStringList { QStringLiteral("Timeout"), QStringLiteral("Hra"),
        QString::fromUtf8("Přestávka") }[entry.currentKind];
    QVERIFY(form.recoveryWindow()->summary().contains(
        kind + QStringLiteral(": ") + entry.board.clockFull));
    form.recoveryWindow()->restoreButton()->click();

    QCOMPARE(form.ComboBoxTypCasu->currentIndex(), entry.currentKind);
    QCOMPARE(form.AktualniTyp, entry.currentKind);
    QCOMPARE(form.board()->state().kind, TimeKind(entry.currentKind));
    QCOMPARE(form.Pozpatku->isChecked(), entry.board.countdown);
    QCOMPARE(form.MaskEditStartCas->fieldText(), entry.board.clockFull);
    // The match data as they were.
    const BoardState &restored = form.board()->state();
    QCOMPARE(restored.homeTeam, entry.board.homeTeam);
    QCOMPARE(restored.guestTeam, entry.board.guestTeam);
    QCOMPARE(restored.gameTenths, entry.board.gameTenths);
    QCOMPARE(restored.nextPenaltyId, entry.board.nextPenaltyId);
    // The clock goes on in the direction it had.
    form.StartStopClick();
    tickAt(j.fixture, 1000);
    form.StartStopClick();
    QCOMPARE(form.MaskEditStartCas->fieldText(), afterASecond);

    // Leaving the kind keeps what the fields held in that kind's own record.
    form.ComboBoxTypCasu->setCurrentIndex(Hra);
    form.ComboBoxTypCasuChange();
    const ZaznamTypu *records[] = { &form.ZaznamTimeout, &form.ZaznamHra, &form.ZaznamPrestavka };
    const ZaznamTypu &left = *records[entry.currentKind];
    QCOMPARE(left.Start, afterASecond);
    QCOMPARE(left.Pozpatku, entry.board.countdown);
    QCOMPARE(form.MaskEditStartCas->fieldText(), gameShown);
    QCOMPARE(form.Pozpatku->isChecked(), entry.records[Hra].Pozpatku);
}

void TestFormJournal::restoredPenaltiesGoOnWithTheGame()
{
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = createClockForm(j.fixture);
    form.recoveryWindow()->restoreButton()->click();
    // The restored scores rang the same cue; only what follows counts.
    const int chimes = j.fixture.sounds.count(QStringLiteral("chimes"));
    // The timeout runs; the penalties wait.
    form.StartStopClick();
    tickAt(j.fixture, 10'000);
    form.StartStopClick();
    QCOMPARE(form.board()->state().gameTenths, interrupted().board.gameTenths);

    form.ComboBoxTypCasu->setCurrentIndex(Hra);
    form.ComboBoxTypCasuChange();
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("12:34.5"));
    form.StartStopClick();
    // Penalty 2 had 20 s left, penalty 4 had 4:50, penalty 3 had 9:55.
    tickAt(j.fixture, 19'900);
    const BoardState &state = form.board()->state();
    QCOMPARE(remainingTenths(state.homeTeam.timedPenalties[0], state.gameTenths), qint64(1));
    QCOMPARE(j.fixture.sounds.count(QStringLiteral("chimes")), chimes);
    tickAt(j.fixture, 20'000);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("12:14.5"));
    QVERIFY(hasRunOut(
        form.board()->state().homeTeam.timedPenalties[0], form.board()->state().gameTenths));
    QCOMPARE(j.fixture.sounds.count(QStringLiteral("chimes")), chimes + 1);
    const TimedPenalty &major = form.board()->state().homeTeam.timedPenalties[1];
    QCOMPARE(penaltyText(remainingTenths(major, form.board()->state().gameTenths)),
        QStringLiteral("04:30.0"));
}

// A journal changed by hand: what the window offers is what Obnovit brings back.
void TestFormJournal::handEditedJournal_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("shown"); // in the summary; empty when nothing is offered
    QTest::addColumn<BoardSide>("home");
    QTest::newRow("negative score")
        << QByteArray("\"score\": 12") << QByteArray("\"score\": -3")
        << QString::fromUtf8("Domácí 0 : 7 Hosté") << BoardSide { 0, 3, 2 };
    QTest::newRow("score 500") << QByteArray("\"score\": 12") << QByteArray("\"score\": 500")
                               << QString::fromUtf8("Domácí 500 : 7 Hosté")
                               << BoardSide { 500, 3, 2 };
    QTest::newRow("period 77") << QByteArray("\"period\": 3") << QByteArray("\"period\": 77")
                               << QString::fromUtf8("Část utkání: 9") << BoardSide { 12, 3, 2 };
    QTest::newRow("timeouts 12") << QByteArray("\"timeouts\": 2") << QByteArray("\"timeouts\": 12")
                                 << QString::fromUtf8("Domácí 12 : 7 Hosté")
                                 << BoardSide { 12, 3, 9 };
    QTest::newRow("clock 77:77.7")
        << QByteArray("\"clock\": \"00:42.7\"") << QByteArray("\"clock\": \"77:77.7\"") << QString()
        << BoardSide {};
}

void TestFormJournal::handEditedJournal()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, shown);
    QFETCH(BoardSide, home);
    Journaled j;
    j.writeJournal(interrupted());
    QFile file(j.journal.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    QCOMPARE(text.count(from), 1);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.replace(from, to));
    file.close();

    THlavniForm &form = j.fixture.create();
    if (shown.isEmpty()) {
        // Not guessed at: set aside, and the new match is journaled.
        QVERIFY(!form.recoveryWindow());
        QVERIFY(QFile::exists(j.journal.path() + QStringLiteral(".bad")));
        QVERIFY(form.journalKeeper()->keeping());
        return;
    }
    QVERIFY2(form.recoveryWindow()->summary().contains(shown),
        qPrintable(form.recoveryWindow()->summary()));
    form.recoveryWindow()->restoreButton()->click();
    QCOMPARE(form.board()->state().home, home);
    QCOMPARE(form.SpinEditTimeoutyDomaci->value(), home.timeouts);
}

void TestFormJournal::discardDropsTheHeldMatch()
{
    Journaled j;
    THlavniForm &form = j.offeredAndPlayed();
    QVERIFY(j.onDisk());
    QSignalSpy written(form.journalKeeper(), &JournalKeeper::written);
    form.recoveryWindow()->discardButton()->click();
    QVERIFY(!QFile::exists(j.journal.heldPath()));
    // The match played meanwhile goes on, journaled.
    QCOMPARE(form.board()->state().guest.score, 1);
    QVERIFY(form.journalKeeper()->keeping());
    form.runAction(BoardAction::HomeScoreUp);
    QVERIFY(written.wait(5000));
    QCOMPARE(j.onDisk()->board.home.score, 1);
    QCOMPARE(j.onDisk()->board.guest.score, 1);
    QVERIFY(!j.onDisk()->closed);
    // Nothing is offered after a crash now but the new match.
    j.crash();
    THlavniForm &next = j.fixture.create();
    QVERIFY(next.recoveryWindow());
    QVERIFY(next.recoveryWindow()->summary().contains(QString::fromUtf8("Domácí 1 : 1 Hosté")));
}

void TestFormJournal::closingWithTheOfferOpenKeepsIt()
{
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = j.fixture.create();
    form.show();
    QTRY_VERIFY(form.recoveryWindow()->isVisible());
    form.runAction(BoardAction::HomeScoreUp);
    j.closeWithYes();
    // The new match ended cleanly; the offer was not answered and comes again.
    QVERIFY(j.onDisk()->closed);
    QCOMPARE(j.onDisk()->board.home.score, 1);
    QVERIFY(*j.held() == interrupted());
    THlavniForm &next = j.fixture.create();
    QVERIFY(next.recoveryWindow());
    QVERIFY(next.recoveryWindow()->summary().contains(QString::fromUtf8("Domácí 12 : 7 Hosté")));
    next.recoveryWindow()->restoreButton()->click();
    QCOMPARE(next.board()->state().home.score, 12);
    QVERIFY(!QFile::exists(j.journal.heldPath()));
}

void TestFormJournal::crashWhileOfferedLosesNothing()
{
    Journaled j;
    j.offeredAndPlayed();
    QCOMPARE(j.onDisk()->board.guest.score, 1);
    j.crash();

    // The newer match is offered; the older, still unanswered, is kept and named.
    THlavniForm &next = j.fixture.create();
    RecoveryWindow *recovery = next.recoveryWindow();
    QVERIFY(recovery);
    QVERIFY(recovery->summary().contains(QString::fromUtf8("Domácí 0 : 1 Hosté")));
    const QString aside = j.journal.path() + QStringLiteral(".older-20261215-095012");
    QVERIFY2(recovery->summary().contains(aside), qPrintable(recovery->summary()));
    QVERIFY(Journaled::readEntry(aside) == interrupted());
    QCOMPARE(j.held()->board.guest.score, 1);
    recovery->restoreButton()->click();
    QCOMPARE(next.board()->state().guest.score, 1);
    QCOMPARE(next.board()->state().home.score, 0);
}

void TestFormJournal::closedJournalOffersNothing()
{
    Journaled j;
    JournalEntry entry = interrupted();
    entry.closed = true;
    j.writeJournal(entry);
    THlavniForm &form = j.fixture.create();
    QVERIFY(!form.recoveryWindow());
    QVERIFY(form.journalKeeper()->keeping());
    QCOMPARE(form.board()->state().home.score, 0);
}

void TestFormJournal::badJournalIsSetAside()
{
    Journaled j;
    j.journal.setSettingsFile(j.dir.path() + QStringLiteral("/velorina.ini"));
    QVERIFY(QDir().mkpath(j.journal.folder()));
    QFile file(j.journal.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not json at all");
    file.close();
    THlavniForm &form = j.fixture.create();
    QVERIFY(!form.recoveryWindow());
    QVERIFY(QFile::exists(j.journal.path() + QStringLiteral(".bad")));
    QVERIFY(!QFile::exists(j.journal.path()));
    QVERIFY(form.journalKeeper()->keeping());
}

void TestFormJournal::cleanCloseMarksTheJournalClosed()
{
    Journaled j;
    THlavniForm &form = j.fixture.create();
    form.runAction(BoardAction::HomeScoreUp);
    // The close question answered No: nothing changes.
    j.fixture.messages.answers.enqueue(MessageBoxResult::No);
    QCloseEvent refused;
    QApplication::sendEvent(&form, &refused);
    QVERIFY(!refused.isAccepted());
    form.journalKeeper()->flush();
    QVERIFY(!j.onDisk()->closed);
    // Yes: the journal is marked closed, with the last score.
    j.fixture.messages.answers.enqueue(MessageBoxResult::Yes);
    QCloseEvent accepted;
    QApplication::sendEvent(&form, &accepted);
    QVERIFY(accepted.isAccepted());
    QVERIFY(j.onDisk()->closed);
    QCOMPARE(j.onDisk()->board.home.score, 1);
}

QTEST_MAIN(TestFormJournal)
#include "tst_form_journal.moc"
