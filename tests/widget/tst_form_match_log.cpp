#include "board/journal.h"
#include "board/journal_keeper.h"
#include "record/match_log.h"
#include "record/match_log_store.h"
#include "support/clock_form.h"
#include "ui/match_log_view.h"
#include "ui/match_window.h"
#include "ui/recovery_window.h"
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The window keeps the match's log: shown in the match window, on disk as it grows, going on
// after a crash when the match is restored, kept with the matches played when it closes.
class TestFormMatchLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void matchWindowListsTheLogNewestFirst();
    void typedScoreIsOneEvent();
    void penaltyEndsOnItsLastTenth();
    void restoredMatchGoesOnWithItsLog();
    void discardedMatchIsKept();
    void crashWhileOfferedKeepsBothLogs();
    void closedMatchIsKept();
    void matchWithoutEventsIsNotKept();
};

namespace {

// A window whose journal and logs live in a temporary folder.
struct Logged
{
    QTemporaryDir dir;
    MatchJournal journal { dir.path() + QStringLiteral("/state/Velorina") };
    FormFixture fixture { dir.path() + QStringLiteral("/velorina") };

    Logged() { fixture.journal = &journal; }
    MatchLogStore store() const
    {
        return MatchLogStore(journal.folder(), dir.path() + QStringLiteral("/velorina.ini"));
    }
    int eventsOnDisk() const
    {
        const std::optional<MatchRecord> record = readMatchLog(store().runningPath());
        return record ? int(record->events.size()) : -1;
    }
    // Goals, as the hotkeys make them, each one on disk before the next.
    void play(const QList<BoardAction> &actions)
    {
        QTRY_VERIFY(eventsOnDisk() >= 0);
        for (const BoardAction action : actions) {
            const int before = eventsOnDisk();
            fixture.form->runAction(action);
            QTRY_COMPARE(eventsOnDisk(), before + 1);
        }
    }
    // What a crash leaves: no clean end.
    void crash()
    {
        fixture.form->journalKeeper()->flush();
        fixture.form.reset();
    }
    void closeWithYes()
    {
        fixture.messages.answers.enqueue(MessageBoxResult::Yes);
        QVERIFY(fixture.form->close());
        QApplication::closeAllWindows();
        fixture.form.reset();
    }
};

QStringList listed(const THlavniForm &form)
{
    QStringList lines;
    const MatchLogView *list = form.matchWindow()->ListZaznam;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

} // namespace

void TestFormMatchLog::matchWindowListsTheLogNewestFirst()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.showMatchWindow();
    QVERIFY(listed(form).isEmpty());
    // In one go, as hotkeys read in one batch are: still one line each.
    form.runAction(BoardAction::HomeScoreUp);
    form.runAction(BoardAction::GuestScoreUp);
    form.runAction(BoardAction::HomeScoreUp);
    form.runAction(BoardAction::HomeScoreDown);
    form.runAction(BoardAction::GuestTimeoutsUp);
    QCOMPARE(listed(form).size(), 5);
    QCOMPARE(listed(form),
        (QStringList { QString::fromUtf8("00:00.0  1. část  HOSTÉ: timeouty 1"),
            QString::fromUtf8("00:00.0  1. část  DOMÁCÍ: skóre 1 (oprava, bylo 2)"),
            QString::fromUtf8("00:00.0  1. část  DOMÁCÍ: skóre 2"),
            QString::fromUtf8("00:00.0  1. část  HOSTÉ: skóre 1"),
            QString::fromUtf8("00:00.0  1. část  DOMÁCÍ: skóre 1") }));
    QCOMPARE(form.matchLog()->record().events.size(), 5);
    // Read only: the operator cannot edit a line.
    QCOMPARE(form.matchWindow()->ListZaznam->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The clock's run and a penalty, with the game time they happened at.
    form.MaskEditStartCas->setFieldText(QStringLiteral("10:00.0"));
    form.runAction(BoardAction::StartStop);
    tickAt(fixture, 1500);
    QCOMPARE(form.runMatchAction(PenaltyAction { Team::Guest, 23, 1200 }), QString());
    tickAt(fixture, 2000);
    form.runAction(BoardAction::StartStop);
    QCOMPARE(listed(form).size(), 8);
    QCOMPARE(listed(form).mid(0, 3),
        (QStringList { QString::fromUtf8("10:02.0  1. část  Stop"),
            QString::fromUtf8("10:01.5  1. část  HOSTÉ: trest na čas 02:00, hráč č. 23"),
            QString::fromUtf8("10:00.0  1. část  Start") }));
}

void TestFormMatchLog::typedScoreIsOneEvent()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    const QList<MatchEvent> &events = form.matchLog()->record().events;
    QLineEdit *field = form.SpinEditSkoreDomaci->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("12"));
    QCOMPARE(form.board()->state().home.score, 12);
    QTest::qWait(100);
    QVERIFY(events.isEmpty());
    // A pause in the typing ends it.
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, 10000);
    QCOMPARE(events[0].kind, EventKind::Score);
    QCOMPARE(std::pair(events[0].previous, events[0].value), std::pair(0, 12));
    // So does leaving the field, with the clamp that comes with it.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("-7"));
    QCOMPARE(form.board()->state().home.score, -7);
    form.StartStop->setFocus();
    QCOMPARE(form.board()->state().home.score, 0);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 1000);
    QCOMPARE(std::pair(events[1].previous, events[1].value), std::pair(12, 0));
    QVERIFY(events[1].correction);
    QTest::qWait(100);
    QCOMPARE(events.size(), 2);
}

// The tick that shows its last tenth ends it; the 00:00 shown after and its leaving are not
// events of their own.
void TestFormMatchLog::penaltyEndsOnItsLastTenth()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    const QList<MatchEvent> &events = form.matchLog()->record().events;
    QCOMPARE(form.runMatchAction(PenaltyAction { Team::Home, 9, 10 }), QString());
    form.runAction(BoardAction::StartStop);
    for (const qint64 ms : { 500, 990, 1000, 1100, 5000 }) {
        tickAt(fixture, ms);
        QTest::qWait(1);
    }
    QVERIFY(form.board()->state().homeTeam.timedPenalties.isEmpty());
    form.runAction(BoardAction::StartStop);
    QCOMPARE(events.size(), 4);
    QCOMPARE(events[0].kind, EventKind::PenaltyStarted);
    QCOMPARE(events[1].kind, EventKind::ClockStarted);
    QCOMPARE(events[2].kind, EventKind::PenaltyEnded);
    QCOMPARE(events[2].clock, QStringLiteral("00:01.0"));
    QCOMPARE(events[2].gameTenths, 10);
    QCOMPARE(std::pair(events[2].penaltyId, events[2].player), std::pair(events[0].penaltyId, 9));
    QCOMPARE(events[3].kind, EventKind::ClockStopped);
}

void TestFormMatchLog::restoredMatchGoesOnWithItsLog()
{
    Logged l;
    l.fixture.create();
    l.play({ BoardAction::HomeScoreUp, BoardAction::HomeScoreUp, BoardAction::GuestScoreUp });
    const MatchRecord before = *readMatchLog(l.store().runningPath());
    l.crash();

    THlavniForm &next = l.fixture.create();
    QVERIFY(next.recoveryWindow());
    QCOMPARE(*readMatchLog(l.store().heldPath()), before);
    // Played while the offer is open: a log of its own.
    l.play({ BoardAction::GuestTimeoutsUp });
    next.showMatchWindow();
    QCOMPARE(listed(next).size(), 1);
    next.recoveryWindow()->restoreButton()->click();

    // The old log goes on; the restore itself is no event.
    QCOMPARE(next.matchLog()->record(), before);
    QCOMPARE(listed(next).size(), 3);
    QCOMPARE(listed(next).first(), QString::fromUtf8("00:00.0  1. část  HOSTÉ: skóre 1"));
    QTRY_COMPARE(l.eventsOnDisk(), 3);
    QTRY_VERIFY(!QFile::exists(l.store().heldPath()));
    QTest::qWait(20);
    QCOMPARE(next.matchLog()->record().events.size(), 3);
    l.play({ BoardAction::GuestScoreUp });
    QCOMPARE(readMatchLog(l.store().runningPath())->events.mid(0, 3), before.events);
    QCOMPARE(readMatchLog(l.store().runningPath())->events.last().value, 2);
    // What was played while the offer was open is kept as a match of its own.
    const QList<PastMatch> kept = pastMatches(l.journal.folder());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].events, 1);
}

void TestFormMatchLog::discardedMatchIsKept()
{
    Logged l;
    l.fixture.create();
    l.play({ BoardAction::GuestScoreUp, BoardAction::GuestScoreUp });
    l.crash();

    THlavniForm &next = l.fixture.create();
    next.recoveryWindow()->discardButton()->click();
    QTRY_VERIFY(!QFile::exists(l.store().heldPath()));
    const QList<PastMatch> kept = pastMatches(l.journal.folder());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].events, 2);
    QCOMPARE(kept[0].settingsPath, next.CestaINI);
    // The new match's log is the one that grows.
    QVERIFY(next.matchLog()->record().events.isEmpty());
    l.play({ BoardAction::HomeScoreUp });
    QCOMPARE(next.matchLog()->record().events.size(), 1);
}

// The journal offers the newer match and keeps the older aside; so does the log.
void TestFormMatchLog::crashWhileOfferedKeepsBothLogs()
{
    Logged l;
    l.fixture.create();
    l.play({ BoardAction::HomeScoreUp, BoardAction::HomeScoreUp });
    l.crash();
    l.fixture.create();
    l.play({ BoardAction::GuestScoreUp });
    l.crash();

    THlavniForm &third = l.fixture.create();
    QVERIFY(third.recoveryWindow());
    const QList<PastMatch> kept = pastMatches(l.journal.folder());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].events, 2);
    third.recoveryWindow()->restoreButton()->click();
    QCOMPARE(third.matchLog()->record().events.size(), 1);
    QCOMPARE(third.matchLog()->record().events[0].team, Team::Guest);
    QTRY_COMPARE(l.eventsOnDisk(), 1);
}

void TestFormMatchLog::closedMatchIsKept()
{
    Logged l;
    l.fixture.create();
    l.play({ BoardAction::HomeScoreUp });
    l.fixture.form->runAction(BoardAction::GuestScoreUp);
    // Closed before the last change was even taken: it is in the kept match all the same.
    l.closeWithYes();
    QVERIFY(!QFile::exists(l.store().runningPath()));
    const std::optional<PastMatch> last
        = lastMatchPlayed(l.journal.folder(), l.dir.path() + QStringLiteral("/velorina.ini"));
    QVERIFY(last);
    QCOMPARE(last->homeName, QString()); // no name, not the side's word
    const MatchRecord kept = *readMatchLog(last->path);
    QCOMPARE(kept.events.size(), 2);
    QCOMPARE(kept.events[1].kind, EventKind::Score);
    QCOMPARE(kept.events[1].team, Team::Guest);
    // The next start has nothing to offer and a fresh log.
    THlavniForm &next = l.fixture.create();
    QVERIFY(!next.recoveryWindow());
    QTRY_COMPARE(l.eventsOnDisk(), 0);
    QCOMPARE(pastMatches(l.journal.folder()).size(), 1);
}

void TestFormMatchLog::matchWithoutEventsIsNotKept()
{
    Logged l;
    l.fixture.create();
    QTRY_COMPARE(l.eventsOnDisk(), 0);
    l.closeWithYes();
    QVERIFY(!QFile::exists(l.store().runningPath()));
    QVERIFY(pastMatches(l.journal.folder()).isEmpty());
}

QTEST_MAIN(TestFormMatchLog)
#include "tst_form_match_log.moc"
