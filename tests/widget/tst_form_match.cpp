/*
 * Drives a whole window through match actions and a clock moved by hand, then checks the published
 * board state and the sounds played. Each test builds its own fixture, starts and stops the clock
 * with StartStopClick, and moves time with tickAt, so no test waits for real seconds.
 * runMatchAction answers with an empty text when it accepts an action and with a reason when it
 * refuses. Game time and penalties are counted in tenths of a second, while tickAt takes
 * milliseconds.
 */
#include "board/board_state.h"
#include "clock/clock_text.h"
#include "support/clock_form.h"

#include <QSignalSpy>
#include <QTest>

// The window's side of the match's own actions: the game tenths come from the clock's run,
// the penalties end on the clock's tenth, the cues play.
class TestFormMatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void penaltyEndsWhenTheClockShowsItsEnd_data();
    void penaltyEndsWhenTheClockShowsItsEnd();
    void penaltyWaitsOutsideTheGame();
    void namesAndHorn();
    void refusedActionChangesNothing();
};

namespace {

TimedPenalty onlyPenalty(const BoardState &state)
{
    // On an empty list value(0) gives a default-made penalty instead of failing, so callers first
    // make sure that a penalty was accepted.
    return state.homeTeam.timedPenalties.value(0);
}

} // namespace

void TestFormMatch::penaltyEndsWhenTheClockShowsItsEnd_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("end");
    // The penalty entered lasts 1200 tenths, two minutes: from 18:30.0 down to 16:30.0 here, from
    // 01:30.0 up to 03:30.0 in the next row.
    QTest::newRow("down from 20:00") << true << "20:00.0"
                                     << "18:30.0"
                                     << "16:30.0";
    QTest::newRow("up from zero") << false << "00:00.0"
                                  << "01:30.0"
                                  << "03:30.0";
}

void TestFormMatch::penaltyEndsWhenTheClockShowsItsEnd()
{
    QFETCH(bool, down);
    QFETCH(QString, start);
    QFETCH(QString, entered);
    QFETCH(QString, end);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    setClock(form, start, QStringLiteral("50:00.0"), down);
    form.StartStopClick();
    qint64 ms = 0;
    // Steps of 10 ms are finer than the tenth shown, so the loop cannot jump over the time it
    // waits for.
    while (form.MaskEditStartCas->fieldText() != entered)
        tickAt(fixture, ms += 10);
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Home, 7, 1200 }).isEmpty());

    // Every state published shows the penalty's time and the clock of the same tenth.
    QSignalSpy published(form.board(), &BoardPublisher::changed);
    while (form.MaskEditStartCas->fieldText() != end)
        tickAt(fixture, ms += 10);
    // Two minutes hold 1200 tenths, so fewer changes would mean that some tenth was never
    // published.
    QVERIFY(published.count() >= 1200);
    for (const QList<QVariant> &change : published) {
        const BoardState state = change.first().value<BoardState>();
        const qint64 clock = CasTextNaDesetiny(state.clockFull);
        // Counting down, the time left is the clock minus the end; counting up, the end minus the
        // clock. With the clock at 17:30.0 and the end at 16:30.0 that is 600 tenths.
        const qint64 left = down ? clock - CasTextNaDesetiny(end) : CasTextNaDesetiny(end) - clock;
        QCOMPARE(remainingTenths(onlyPenalty(state), state.gameTenths), left);
    }
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), 1);

    // It shows 00:00 while the clock goes on, then leaves after its moment.
    tickAt(fixture, ms + PenaltyWatch::kLingerMs - 10);
    // Ten milliseconds before the linger time is over the penalty is still listed; at the exact
    // time it is gone, without a second chime.
    QCOMPARE(form.board()->state().homeTeam.timedPenalties.size(), 1);
    tickAt(fixture, ms + PenaltyWatch::kLingerMs);
    QVERIFY(form.board()->state().homeTeam.timedPenalties.isEmpty());
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), 1);
}

void TestFormMatch::penaltyWaitsOutsideTheGame()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.StartStopClick();
    tickAt(fixture, 30'000);
    form.StartStopClick();
    QCOMPARE(form.board()->state().gameTenths, qint64(300));
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Home, 0, 1200 }).isEmpty());
    QCOMPARE(onlyPenalty(form.board()->state()).startedAt, qint64(300));

    // A timeout runs for 40 s: the penalty waits.
    form.runAction(BoardAction::Timeout);
    QCOMPARE(form.ComboBoxTypCasu->currentIndex(), int(Timeout));
    form.StartStopClick();
    tickAt(fixture, 40'000);
    form.StartStopClick();
    const BoardState &state = form.board()->state();
    QCOMPARE(state.gameTenths, qint64(300));
    QCOMPARE(remainingTenths(onlyPenalty(state), state.gameTenths), qint64(1200));

    // Back in the game it goes on.
    form.ComboBoxTypCasu->setCurrentIndex(Hra);
    form.ComboBoxTypCasuChange();
    form.StartStopClick();
    tickAt(fixture, 10'000);
    // The game went from 300 to 400 tenths, so 1200 - (400 - 300) = 1100 are left. The 40 s of the
    // timeout count for nothing.
    QCOMPARE(remainingTenths(onlyPenalty(form.board()->state()), form.board()->state().gameTenths),
        qint64(1100));
    form.StartStopClick();
    QCOMPARE(form.gameTenths.value(), qint64(400));
}

void TestFormMatch::namesAndHorn()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QCOMPARE(form.board()->state().homeTeam.name, QString()); // no name, not the side's word
    QVERIFY(form.runMatchAction(TeamNameAction { Team::Guest, QStringLiteral("Sokol Brno") })
                .isEmpty());
    QCOMPARE(form.board()->state().guestTeam.name, QStringLiteral("Sokol Brno"));
    // The horn sounds while the clock keeps running.
    form.StartStopClick();
    tickAt(fixture, 1000);
    const quint64 revision = form.board()->state().revision;
    QVERIFY(form.runMatchAction(HornAction {}).isEmpty());
    QCOMPARE(fixture.sounds.played.last(), QStringLiteral("horn"));
    QVERIFY(form.Timer1->isActive());
    // The horn is a sound and no change of the board, so the revision stays.
    QCOMPARE(form.board()->state().revision, revision);
}

void TestFormMatch::refusedActionChangesNothing()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    const quint64 revision = form.board()->state().revision;
    QCOMPARE(
        form.runMatchAction(PenaltyEndAction { 1 }), QStringLiteral("no penalty with that id"));
    QCOMPARE(form.runMatchAction(TeamNameAction { Team::Home, QStringLiteral("a\nb") }),
        QStringLiteral("control character in name"));
    // Neither refusal may touch the board: a higher revision would show a change made before the
    // check.
    QCOMPARE(form.board()->state().revision, revision);
    QVERIFY(fixture.sounds.played.isEmpty());
}

QTEST_MAIN(TestFormMatch)
#include "tst_form_match.moc"
