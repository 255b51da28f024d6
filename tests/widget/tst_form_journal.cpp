#include "board/journal.h"
#include "board/journal_keeper.h"
#include "support/clock_form.h"
#include "support/journal_sample.h"
#include "ui/recovery_window.h"
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The window with a journal: what it writes, the recovery window an unclean end leaves, and
// what Obnovit and Zahodit do.
class TestFormJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanStartShowsNothingAndJournals();
    void interruptedMatchIsOffered();
    void restoreGoesThroughTheFields();
    void restoreStopsARunningClock();
    void discardClosesTheJournal();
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
        QCOMPARE(journal.write(entry), QString());
    }
    std::optional<JournalEntry> onDisk() const
    {
        QFile file(journal.path());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return journalEntry(file.readAll());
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
    for (const char *part :
        { "Domácí 12 : 7 Hosté", "Část utkání: 3", "Timeout: 00:42.7", "15. 12. 2026 9:50:12" })
        QVERIFY2(recovery->summary().contains(QString::fromUtf8(part)), part);
    // Until the operator chooses, the journal is left as it was.
    QVERIFY(!form.journalKeeper()->keeping());
    form.runAction(BoardAction::HomeScoreUp);
    QTest::qWait(50);
    QVERIFY(*j.onDisk() == interrupted());

    form.show();
    QTRY_VERIFY(recovery->isVisible());
    // START keeps the focus; the real window manager's side is the end-to-end test's.
    QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.StartStop));
    QVERIFY(QApplication::activeWindow() != recovery);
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

    // When the timeout ends, the game comes back as the journal kept it.
    form.MaskEditStartCas->setFieldText(QStringLiteral("00:59.9"));
    form.StartStopClick();
    tickAt(j.fixture, 100);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("12:34.5"));
}

void TestFormJournal::restoreStopsARunningClock()
{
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

void TestFormJournal::discardClosesTheJournal()
{
    Journaled j;
    j.writeJournal(interrupted());
    THlavniForm &form = j.fixture.create();
    form.recoveryWindow()->discardButton()->click();
    QVERIFY(j.onDisk()->closed);
    QCOMPARE(form.board()->state().home.score, 0);
    QVERIFY(form.journalKeeper()->keeping());
    QSignalSpy written(form.journalKeeper(), &JournalKeeper::written);
    form.runAction(BoardAction::HomeScoreUp);
    QVERIFY(written.wait(5000));
    QCOMPARE(j.onDisk()->board.home.score, 1);
    QVERIFY(!j.onDisk()->closed);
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
