/*
 * Checks timed penalties, which store a length and the game tenths at entry and have their
 * remaining time worked out from the current game tenths. SimulatedClock supplies those tenths:
 * each tick derives the shown clock from the milliseconds since the start and passes the same
 * count to GameTenths, which moves on in game time but stands still in timeouts and breaks. On top
 * of that come the choice of penalties to show and PenaltyWatch, which is stepped with game tenths
 * and wall milliseconds as plain numbers. The last cases cover length texts, display texts and the
 * rule for accepting a new penalty.
 */
#include "board/timed_penalties.h"
#include "clock/clock_text.h"
#include "clock/run_control.h"
#include "clock/time_base.h"

#include <QTest>

// Lets the enum travel through QVariant, which addColumn() and QFETCH use for the problem column.
Q_DECLARE_METATYPE(PenaltyProblem)

namespace {

const QString kColon = QStringLiteral(":");
const QString kDot = QStringLiteral(".");

// Turns a clock text into tenths, so \"01:30.0\" gives 900, which lets expected values be written
// as clock texts.
qint64 tenthsOf(const QString &text)
{
    return CasTextNaDesetiny(text);
}

// The clock as the window runs it: the value is derived from the start stamp on every tick
// (PStart, Timer1Timer, PStop), and the game tenths are fed from the same shown tenths.
class SimulatedClock
{
public:
    GameTenths game;
    QString stopText; // none: a text the clock never writes

    // Begins a run from the given text. The per-run state is reset, but game is not, so its total
    // carries on over stops, breaks and changes of direction. That total is what penalties are
    // measured against.
    void start(bool gameTime, const QString &from, bool down)
    {
        m_base = tenthsOf(from);
        m_down = down;
        m_shown = -1;
        m_ms = 0;
        m_running = true;
        game.started(gameTime);
    }
    // One tick `ms` after the previous one; the text shown. A tick that shows the stop text
    // stops the clock, as the end of a period does.
    QString tick(qint64 ms)
    {
        // Time is summed in milliseconds and cut to tenths afterwards. Three ticks of 37 ms make
        // 111 ms, one tenth; cutting each tick by itself would give none.
        m_ms += ms;
        m_shown
            = tenthsToShow(m_base, m_down, m_shown, elapsedTenths(m_ms), stopText, kColon, kDot);
        // Comes before the stop check, so the tenth that ends a period is reported to the game
        // count before the run is closed. The text is built from the same m_shown, which keeps the
        // two in step.
        game.shown(m_shown);
        m_text = DesetinyNaCasText(runningValue(m_base, m_shown, m_down), kColon, kDot).full;
        if (m_text == stopText)
            stop();
        return m_text;
    }
    void stop()
    {
        m_running = false;
        game.stopped();
    }
    bool running() const { return m_running; }
    QString text() const { return m_text; }

    // Runs a whole run of `tenths` in one kind, ticking every 10 ms, then stops.
    void run(bool gameTime, qint64 tenths, bool down)
    {
        // The start text does not affect the game count; what matters is how many tenths the run
        // lasts.
        start(gameTime, QStringLiteral("50:00.0"), down);
        // The last tick must land on the full time, hence <=. For 600 tenths that is 60000 ms;
        // stopping one tick short would show 599.
        for (qint64 ms = 10; ms <= tenths * 100; ms += 10)
            tick(10);
        stop();
    }

private:
    qint64 m_base = 0;
    bool m_down = false;
    qint64 m_shown = -1;
    qint64 m_ms = 0;
    bool m_running = false;
    QString m_text;
};

// The length text has to be a valid one, because the optional is dereferenced unchecked.
// gameTenths is the game count at entry, so the penalty runs out at gameTenths plus its length.
TimedPenalty penaltyAt(int id, const QString &length, qint64 gameTenths)
{
    return { id, 0, *penaltyLengthFromText(length), gameTenths };
}

} // namespace

class TestTimedPenalties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsWhenTheClockHasRunItsLength_data();
    void endsWhenTheClockHasRunItsLength();
    void runsInGameTimeOnly_data();
    void runsInGameTimeOnly();
    void spansThePeriodEnd();
    void severalAtOnce();
    void watchCuesOnceAndLetsGoAfterTheLinger();
    void watchIsSilentForAPenaltyFoundRunOut();
    void watchForgetsRemovedPenalties();
    void lengthTexts_data();
    void lengthTexts();
    void penaltyTexts_data();
    void penaltyTexts();
    void newPenaltyRule_data();
    void newPenaltyRule();
};

void TestTimedPenalties::endsWhenTheClockHasRunItsLength_data()
{
    // The penalty is entered when the clock shows the entered text, and end is the text at which
    // it must run out. With enteredStopped the clock is halted for the entry and then restarted
    // from the same text.
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("enteredStopped");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("tickMs");

    QTest::newRow("down from 20:00, at 18:30") << true << "20:00.0"
                                               << "18:30.0" << false << "02:00"
                                               << "16:30.0" << 10;
    QTest::newRow("up from zero, at 01:30") << false << "00:00.0"
                                            << "01:30.0" << false << "02:00"
                                            << "03:30.0" << 10;
    QTest::newRow("down, at the start") << true << "20:00.0"
                                        << "20:00.0" << false << "05:00"
                                        << "15:00.0" << 10;
    QTest::newRow("down, entered while stopped") << true << "20:00.0"
                                                 << "18:30.0" << true << "02:00"
                                                 << "16:30.0" << 10;
    QTest::newRow("up, entered while stopped") << false << "00:00.0"
                                               << "07:12.3" << true << "10:00"
                                               << "17:12.3" << 10;
    // 19:59.9 is 11999 tenths; less 305 that leaves 11694, which reads 19:29.4.
    QTest::newRow("length with tenths") << true << "20:00.0"
                                        << "19:59.9" << false << "00:30.5"
                                        << "19:29.4" << 10;
    QTest::newRow("shortest") << false << "00:00.0"
                              << "00:00.4" << false << "00:00.1"
                              << "00:00.5" << 10;
    // 99:00.0 is 59400 tenths, and 1200 more make 60600. The clock wraps at 60000, so the end
    // reads 01:00.0.
    QTest::newRow("up across the 100-minute cycle") << false << "98:00.0"
                                                    << "99:00.0" << false << "02:00"
                                                    << "01:00.0" << 10;
    // 300 - 600 is -300, which wraps to 59700 and reads 99:30.0.
    QTest::newRow("down across zero") << true << "01:00.0"
                                      << "00:30.0" << false << "01:00"
                                      << "99:30.0" << 10;
    // Late and irregular ticks skip tenths; the penalty still reads off the shown tenth.
    QTest::newRow("ticks every 37 ms") << true << "20:00.0"
                                       << "18:30.0" << false << "02:00"
                                       << "16:30.0" << 37;
    // The entered text must be one that a tick really shows. 01:30.0 is 90000 ms, exactly 360
    // ticks of 250 ms.
    QTest::newRow("ticks every 250 ms") << false << "00:00.0"
                                        << "01:30.0" << false << "02:00"
                                        << "03:30.0" << 250;
}

void TestTimedPenalties::endsWhenTheClockHasRunItsLength()
{
    QFETCH(bool, down);
    QFETCH(QString, start);
    QFETCH(QString, entered);
    QFETCH(bool, enteredStopped);
    QFETCH(QString, length);
    QFETCH(QString, end);
    QFETCH(int, tickMs);

    SimulatedClock clock;
    clock.start(true, start, down);
    std::optional<TimedPenalty> penalty;
    // Entered before the first tick, since the start text itself may already be gone once a tick
    // has been shown.
    if (start == entered)
        penalty = penaltyAt(1, length, clock.game.value());
    QString firstZero;
    // The bound only keeps a penalty that never reaches zero from looping forever. 200000 ticks of
    // 10 ms are 2000 s, while the longest row needs about 1032 s.
    for (int tick = 0; tick < 200000 && firstZero.isEmpty(); ++tick) {
        const QString shown = clock.tick(tickMs);
        if (!penalty && shown == entered) {
            if (enteredStopped) {
                clock.stop();
                penalty = penaltyAt(1, length, clock.game.value());
                // Stopping must not use up any of the penalty: the full length is still there
                // before the clock starts again.
                QCOMPARE(remainingTenths(*penalty, clock.game.value()), penalty->length);
                clock.start(true, shown, down);
            } else {
                penalty = penaltyAt(1, length, clock.game.value());
            }
        }
        if (!penalty)
            continue;
        // At every tick the time left is the distance from the shown clock to the end.
        const qint64 distance = wrapIntoCycle(
            down ? tenthsOf(shown) - tenthsOf(end) : tenthsOf(end) - tenthsOf(shown));
        // The distance is wrapped so that it holds across the cycle's end: counting up from
        // 99:30.0 to 01:00.0 it is 600 - 59700 = -59100, which wraps to 900.
        const qint64 remaining = remainingTenths(*penalty, clock.game.value());
        // At zero the distance is not compared, because a coarse tick may already be past the end.
        // One tenth past it, the wrapped distance would be 59999.
        if (remaining == 0)
            firstZero = shown;
        else
            QCOMPARE(remaining, distance);
    }
    // Fails if the entered text was never shown, and protects the dereference below.
    QVERIFY(penalty);
    // A tick that divides 100 ms shows every tenth, so the end itself must be seen.
    if (100 % tickMs == 0) {
        QCOMPARE(firstZero, end);
    } else {
        // The first tick past the end, never one before it.
        const qint64 past
            = down ? tenthsOf(end) - tenthsOf(firstZero) : tenthsOf(firstZero) - tenthsOf(end);
        // In whole tenths this allows 0 or 1 past the end for 37 ms ticks, and 0 to 3 for 250 ms
        // ticks.
        QVERIFY2(past >= 0 && past * 100 < tickMs + 100, qPrintable(firstZero));
    }
    // It stays at zero.
    clock.tick(5000);
    // Another 50 tenths of game time pass, and the remaining time must not come back or turn
    // negative.
    QVERIFY(hasRunOut(*penalty, clock.game.value()));
}

void TestTimedPenalties::runsInGameTimeOnly_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("remaining");

    // "P" enters the penalty; G, T, B run the game, a timeout or a break for so many tenths,
    // counting up, or down with "d". Each run starts and stops the clock.
    QTest::newRow("game counting up") << "P G600" << qint64(1200) << qint64(600);
    QTest::newRow("game counting down") << "P G600d" << qint64(1200) << qint64(600);
    // Counting down uses up a penalty just as counting up does: 1200 - 300 - 300 - 100 = 500.
    QTest::newRow("both directions") << "P G300 G300d G100" << qint64(1200) << qint64(500);
    QTest::newRow("timeout only") << "P T600 T600d" << qint64(1200) << qint64(1200);
    QTest::newRow("break only") << "P B3000 B200d" << qint64(1200) << qint64(1200);
    QTest::newRow("timeout between") << "P G300 T600 G300d" << qint64(1200) << qint64(600);
    QTest::newRow("stopped many times")
        << "P G100 G100 G100 G100 G100" << qint64(1200) << qint64(700);
    QTest::newRow("entered in a break") << "B100 P B500 G200" << qint64(1000) << qint64(800);
    // Only the G300d after the entry counts. The 100 game tenths before P are already in the entry
    // stamp, and the 200 of the timeout do not move the count.
    QTest::newRow("entered in a timeout")
        << "G100 T100 P T200 G300d" << qint64(1200) << qint64(900);
    QTest::newRow("entered after game time") << "G5000 P G100" << qint64(1200) << qint64(1100);
    QTest::newRow("a tenth before its end") << "P G1199" << qint64(1200) << qint64(1);
    QTest::newRow("at its end") << "P G600 T100 G600" << qint64(1200) << qint64(0);
    QTest::newRow("long after its end") << "P G3000" << qint64(1200) << qint64(0);
    // The longest length is 59990 tenths, so one is left. The run also takes the clock past the
    // end of its 100-minute cycle.
    QTest::newRow("longest") << "P G59989" << kLongestPenalty << qint64(1);
}

void TestTimedPenalties::runsInGameTimeOnly()
{
    QFETCH(QString, script);
    QFETCH(qint64, length);
    QFETCH(qint64, remaining);

    SimulatedClock clock;
    std::optional<TimedPenalty> penalty;
    for (const QString &step : script.split(QLatin1Char(' '))) {
        if (step == QLatin1String("P")) {
            penalty = TimedPenalty { 1, 0, length, clock.game.value() };
            continue;
        }
        const bool down = step.endsWith(QLatin1Char('d'));
        // Strips the leading letter and, when counting down, the trailing d: \"G300d\" has 5
        // characters, so mid(1, 3) gives \"300\".
        const qint64 tenths = step.mid(1, step.size() - (down ? 2 : 1)).toLongLong();
        const qint64 before = penalty ? remainingTenths(*penalty, clock.game.value()) : 0;
        // Timeouts and breaks are the same thing to the clock; only a step that starts with G is
        // game time.
        clock.run(step.startsWith(QLatin1Char('G')), tenths, down);
        // Outside the game it does not move at all.
        if (penalty && !step.startsWith(QLatin1Char('G')))
            QCOMPARE(remainingTenths(*penalty, clock.game.value()), before);
    }
    QVERIFY(penalty);
    QCOMPARE(remainingTenths(*penalty, clock.game.value()), remaining);
}

void TestTimedPenalties::spansThePeriodEnd()
{
    // A 2:00 penalty entered 30 s before the end of a period counting down to zero.
    SimulatedClock clock;
    clock.stopText = QStringLiteral("00:00.0");
    clock.start(true, QStringLiteral("01:00.0"), true);
    // Ticks of 10 ms show every tenth, so the loop cannot step over the text it waits for.
    while (clock.tick(10) != QLatin1String("00:30.0")) { }
    const TimedPenalty penalty = penaltyAt(1, QStringLiteral("02:00"), clock.game.value());
    while (clock.running())
        clock.tick(10);
    QCOMPARE(clock.text(), QStringLiteral("00:00.0"));
    // 300 of the 1200 tenths were used before the period ended.
    QCOMPARE(remainingTenths(penalty, clock.game.value()), 900);

    // The break runs its 15 minutes; the penalty waits.
    clock.stopText = QStringLiteral("15:00.0");
    clock.start(false, QStringLiteral("00:00.0"), false);
    while (clock.running())
        clock.tick(10);
    QCOMPARE(remainingTenths(penalty, clock.game.value()), 900);

    // It goes on in the next period and ends when the clock has run the 1:30 left.
    clock.stopText = QStringLiteral("00:00.0");
    clock.start(true, QStringLiteral("20:00.0"), true);
    QString shown;
    while (!hasRunOut(penalty, clock.game.value())) {
        shown = clock.tick(10);
        // If the penalty failed to end, the clock would stop at 00:00.0 and this check would end
        // the loop.
        QVERIFY(clock.running());
    }
    QCOMPARE(shown, QStringLiteral("18:30.0"));
}

void TestTimedPenalties::severalAtOnce()
{
    SimulatedClock clock;
    clock.start(true, QStringLiteral("20:00.0"), true);
    QList<TimedPenalty> team;
    team.append(penaltyAt(1, QStringLiteral("05:00"), clock.game.value()));
    while (clock.tick(10) != QLatin1String("19:00.0")) { }
    team.append(penaltyAt(2, QStringLiteral("02:00"), clock.game.value()));
    team.append(penaltyAt(4, QStringLiteral("02:00"), clock.game.value()));
    while (clock.tick(10) != QLatin1String("18:30.0")) { }
    team.append(penaltyAt(7, QStringLiteral("10:00"), clock.game.value()));

    // Least time left first; of two with the same, the one entered first.
    ShownPenalties shown = penaltiesToShow(team, clock.game.value());
    QCOMPARE(shown.first.size(), 2);
    QCOMPARE(shown.first[0].id, 2);
    QCOMPARE(shown.first[1].id, 4);
    QCOMPARE(shown.more, 2);
    QCOMPARE(moreText(shown.more), QStringLiteral("+2"));
    QCOMPARE(penaltyText(remainingTenths(shown.first[0], clock.game.value())),
        QStringLiteral("01:30.0"));

    // Each ends on its own tenth, the others going on.
    QMap<QString, QList<int>> endedAt;
    QList<int> out;
    // The text is tested before the tick, so the tick that reaches 08:30.0 is still examined and
    // the end of id 7 is recorded.
    while (clock.text() != QLatin1String("08:30.0")) {
        const QString text = clock.tick(10);
        for (const TimedPenalty &penalty : team) {
            // A penalty stays run out from then on; the out list makes sure that only the first
            // clock text is recorded for it.
            if (hasRunOut(penalty, clock.game.value()) && !out.contains(penalty.id)) {
                out.append(penalty.id);
                endedAt[text].append(penalty.id);
            }
        }
    }
    const QMap<QString, QList<int>> expected { { QStringLiteral("17:00.0"), { 2, 4 } },
        { QStringLiteral("15:00.0"), { 1 } }, { QStringLiteral("08:30.0"), { 7 } } };
    QCOMPARE(endedAt, expected);

    // Shown: the run-out ones at 00:00 still come first until they leave.
    shown = penaltiesToShow(team, clock.game.value(), 3);
    QCOMPARE(shown.first.size(), 3);
    QCOMPARE(shown.more, 1);
    // Two penalties fit the default number shown, so none are left over.
    QCOMPARE(penaltiesToShow(team.mid(0, 2), clock.game.value()).more, 0);
    QCOMPARE(moreText(0), QString());
    QCOMPARE(penaltiesToShow({}, 0).first.size(), 0);
}

void TestTimedPenalties::watchCuesOnceAndLetsGoAfterTheLinger()
{
    // Id 5 runs out at 100 + 600 = 700 game tenths and id 3 at 1300. The steps below pass the game
    // tenths first and the wall milliseconds second.
    const QList<TimedPenalty> penalties { { 3, 7, 1200, 100 }, { 5, 0, 600, 100 } };
    PenaltyWatch watch;
    // The first step lets the watch see both penalties still running, which is what makes a later
    // zero count as running out.
    PenaltyWatch::Step step = watch.step(penalties, 100, 0);
    QVERIFY(step.ranOut.isEmpty());
    QVERIFY(step.gone.isEmpty());
    QCOMPARE(watch.nextLeaveMs(), std::nullopt);

    step = watch.step(penalties, 699, 1000);
    QVERIFY(step.ranOut.isEmpty());
    step = watch.step(penalties, 700, 1010);
    QCOMPARE(step.ranOut, QList<int> { 5 });
    QVERIFY(step.gone.isEmpty());
    QCOMPARE(watch.nextLeaveMs(), 1010 + PenaltyWatch::kLingerMs);

    // Its linger is wall time: the game may stand or run meanwhile.
    step = watch.step(penalties, 700, 1010 + PenaltyWatch::kLingerMs - 1);
    QVERIFY(step.ranOut.isEmpty());
    QVERIFY(step.gone.isEmpty());
    // The linger ends on its exact millisecond: one earlier, in the step above, nothing had left
    // yet.
    step = watch.step(penalties, 705, 1010 + PenaltyWatch::kLingerMs);
    QVERIFY(step.ranOut.isEmpty());
    QCOMPARE(step.gone, QList<int> { 5 });

    // Two run out in one step; the one that has left is not there any more.
    const QList<TimedPenalty> left { penalties[0], { 8, 0, 20, 1290 } };
    // Id 8 is due at 1290 + 20 = 1310 and has to be seen running first, so this step falls at
    // 1295, before either end.
    QVERIFY(watch.step(left, 1295, 8000).ranOut.isEmpty());
    step = watch.step(left, 1310, 9000);
    QCOMPARE(step.ranOut, (QList<int> { 3, 8 }));
    QCOMPARE(watch.nextLeaveMs(), 9000 + PenaltyWatch::kLingerMs);
    step = watch.step(left, 1310, 20000);
    QCOMPARE(step.gone, (QList<int> { 3, 8 }));
    QVERIFY(step.ranOut.isEmpty());

    // Two run out a second apart: the next to leave is the first, when its own linger ends.
    const QList<TimedPenalty> apart { { 10, 0, 100, 1300 }, { 11, 0, 110, 1300 } };
    watch.step(apart, 1300, 30000);
    // Due at 1400 and 1410 game tenths, the two get separate linger ends because each takes the
    // wall time of the step that found it at zero.
    QCOMPARE(watch.step(apart, 1400, 30000).ranOut, QList<int> { 10 });
    QCOMPARE(watch.step(apart, 1410, 31000).ranOut, QList<int> { 11 });
    QCOMPARE(watch.nextLeaveMs(), 30000 + PenaltyWatch::kLingerMs);
    // Id 10 is still in the list passed in, but once reported as gone it no longer decides the
    // next time to leave.
    QCOMPARE(watch.step(apart, 1420, 30000 + PenaltyWatch::kLingerMs).gone, QList<int> { 10 });
    QCOMPARE(watch.nextLeaveMs(), 31000 + PenaltyWatch::kLingerMs);
}

void TestTimedPenalties::watchIsSilentForAPenaltyFoundRunOut()
{
    // A restored match: the penalty had run out when the journal was written.
    const QList<TimedPenalty> penalties { { 1, 0, 1200, 0 } };
    PenaltyWatch watch;
    PenaltyWatch::Step step = watch.step(penalties, 1500, 100);
    QVERIFY(step.ranOut.isEmpty());
    QVERIFY(step.gone.isEmpty());
    // The linger runs from the first step that saw the penalty, at 100 ms, because the moment it
    // really ran out is not known to the watch.
    QCOMPARE(watch.nextLeaveMs(), 100 + PenaltyWatch::kLingerMs);
    step = watch.step(penalties, 1500, 100 + PenaltyWatch::kLingerMs);
    QVERIFY(step.ranOut.isEmpty());
    QCOMPARE(step.gone, QList<int> { 1 });
}

void TestTimedPenalties::watchForgetsRemovedPenalties()
{
    PenaltyWatch watch;
    // Already at zero when first seen, so it goes straight into its linger.
    watch.step({ { 1, 0, 100, 0 } }, 100, 0);
    QVERIFY(watch.nextLeaveMs());
    // Ended early while lingering: nothing is due any more.
    watch.step({}, 100, 10);
    QCOMPARE(watch.nextLeaveMs(), std::nullopt);
    // An id never comes back in a match; a new watch state for it starts afresh.
    const PenaltyWatch::Step step = watch.step({ { 1, 0, 100, 100 } }, 150, 20);
    QVERIFY(step.ranOut.isEmpty());
    QVERIFY(step.gone.isEmpty());
}

void TestTimedPenalties::lengthTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("tenths"); // -1: refused

    // Accepted are one or two digits of minutes, a colon, two digits of seconds and, if wanted, a
    // dot with one digit of tenths. Nothing is trimmed, so a blank at either end is enough to
    // refuse a text.
    QTest::newRow("02:00") << "02:00" << qint64(1200);
    QTest::newRow("2:00") << "2:00" << qint64(1200);
    QTest::newRow("05:00.0") << "05:00.0" << qint64(3000);
    QTest::newRow("10:00") << "10:00" << qint64(6000);
    QTest::newRow("00:30.5") << "00:30.5" << qint64(305);
    QTest::newRow("shortest") << "00:00.1" << qint64(1);
    // 99 * 60 + 59 is 5999 s, or 59990 tenths. One tenth more, as in the 99:59.1 row, is refused.
    QTest::newRow("longest") << "99:59" << qint64(59990);
    QTest::newRow("longest with tenths") << "99:59.0" << qint64(59990);

    QTest::newRow("zero") << "00:00" << qint64(-1);
    QTest::newRow("zero with tenths") << "00:00.0" << qint64(-1);
    QTest::newRow("past 99:59") << "99:59.1" << qint64(-1);
    QTest::newRow("three-digit minutes") << "100:00" << qint64(-1);
    QTest::newRow("seconds past 59") << "02:60" << qint64(-1);
    QTest::newRow("one-digit seconds") << "2:0" << qint64(-1);
    QTest::newRow("three-digit seconds") << "02:000" << qint64(-1);
    QTest::newRow("dot without tenths") << "02:00." << qint64(-1);
    QTest::newRow("two tenths digits") << "02:00.10" << qint64(-1);
    QTest::newRow("comma for tenths") << "02:00,5" << qint64(-1);
    QTest::newRow("negative") << "-2:00" << qint64(-1);
    QTest::newRow("blank before") << " 2:00" << qint64(-1);
    QTest::newRow("blank after") << "2:00 " << qint64(-1);
    QTest::newRow("dot for colon") << "02.00" << qint64(-1);
    QTest::newRow("no minutes") << ":30" << qint64(-1);
    QTest::newRow("hours") << "01:02:00" << qint64(-1);
    QTest::newRow("minutes only") << "2" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0660\u0662:00") << qint64(-1);
}

void TestTimedPenalties::lengthTexts()
{
    QFETCH(QString, text);
    QFETCH(qint64, tenths);
    QCOMPARE(penaltyLengthFromText(text).value_or(-1), tenths);
}

void TestTimedPenalties::penaltyTexts_data()
{
    QTest::addColumn<qint64>("tenths");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortText");
    QTest::newRow("zero") << qint64(0) << "00:00.0"
                          << "00:00";
    // The short text drops the tenths without rounding, so a penalty can read 00:00 while it still
    // has up to 9 tenths to run.
    QTest::newRow("last tenth") << qint64(9) << "00:00.9"
                                << "00:00";
    QTest::newRow("two minutes") << qint64(1200) << "02:00.0"
                                 << "02:00";
    QTest::newRow("a tenth under two minutes") << qint64(1199) << "01:59.9"
                                               << "01:59";
    QTest::newRow("with tenths") << qint64(1032) << "01:43.2"
                                 << "01:43";
    QTest::newRow("longest") << kLongestPenalty << "99:59.0"
                             << "99:59";
}

void TestTimedPenalties::penaltyTexts()
{
    QFETCH(qint64, tenths);
    QFETCH(QString, text);
    QFETCH(QString, shortText);
    QCOMPARE(penaltyText(tenths), text);
    QCOMPARE(penaltyShortText(tenths), shortText);
    // The display text must read back as the same length. Zero is left out because it is shown but
    // not accepted as a length.
    if (tenths > 0)
        QCOMPARE(penaltyLengthFromText(text), tenths);
}

void TestTimedPenalties::newPenaltyRule_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<qint64>("length");
    // How many timed penalties the team already has, not counting the new one. The entry is
    // refused once this reaches kMostTimedPenalties, so one below it still leaves room.
    QTest::addColumn<int>("running");
    QTest::addColumn<PenaltyProblem>("problem");

    // 0 stands for a penalty without a player number and is accepted like 1 to 99.
    QTest::newRow("no number") << 0 << qint64(1200) << 0 << PenaltyProblem::None;
    QTest::newRow("first player") << 1 << qint64(1200) << 0 << PenaltyProblem::None;
    QTest::newRow("last player") << 99 << qint64(1200) << 0 << PenaltyProblem::None;
    QTest::newRow("player 100") << 100 << qint64(1200) << 0 << PenaltyProblem::Player;
    QTest::newRow("player -1") << -1 << qint64(1200) << 0 << PenaltyProblem::Player;
    QTest::newRow("a tenth") << 7 << qint64(1) << 0 << PenaltyProblem::None;
    QTest::newRow("longest") << 7 << kLongestPenalty << 0 << PenaltyProblem::None;
    QTest::newRow("zero length") << 7 << qint64(0) << 0 << PenaltyProblem::Length;
    QTest::newRow("past the longest") << 7 << kLongestPenalty + 1 << 0 << PenaltyProblem::Length;
    QTest::newRow("room for the last")
        << 7 << qint64(1200) << kMostTimedPenalties - 1 << PenaltyProblem::None;
    QTest::newRow("team full") << 7 << qint64(1200) << kMostTimedPenalties
                               << PenaltyProblem::TeamFull;
    // The first problem in the order the entry is filled in.
    QTest::newRow("player before length")
        << 100 << qint64(0) << kMostTimedPenalties << PenaltyProblem::Player;
    QTest::newRow("length before a full team")
        << 7 << qint64(0) << kMostTimedPenalties << PenaltyProblem::Length;
}

void TestTimedPenalties::newPenaltyRule()
{
    QFETCH(int, player);
    QFETCH(qint64, length);
    QFETCH(int, running);
    QFETCH(PenaltyProblem, problem);
    QCOMPARE(penaltyProblem(player, length, running), problem);
}

// No application object is needed: time comes in as plain numbers, and nothing waits on an event
// loop.
QTEST_APPLESS_MAIN(TestTimedPenalties)
#include "tst_timed_penalties.moc"
