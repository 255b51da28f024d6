/*
 * Runs the steps that fill, save, load and end the three kinds of period (0 timeout, 1 game, 2
 * break) against plain values, with no window. Values owns the records and settings, Controls
 * stands in for the fields, and both go into fillRecords, switchKind, switchToTimeout and
 * moveOnAfterEnd. A test calls fillRecords first, because the later calls read the records and the
 * current kind it sets. It then edits the fields as a user or a clock would, makes the call and
 * compares records, fields and sometimes the log of writes.
 */
#include "clock/kind_controls.h"
#include "clock/kinds_of_time.h"

#include <QStringList>
#include <QTest>

#include <functional>

// Lets a whole record stand in a test data column, as endOfAPeriod_data needs. The macro has to
// stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ZaznamTypu)

namespace {

// The program-wide values of the kinds, held here instead of by the window.
struct Values
{
    // Left empty here: a test gets its starting records from fillRecords, which builds them from
    // the lengths and directions below.
    ZaznamTypu ZaznamTimeout;
    ZaznamTypu ZaznamHra;
    ZaznamTypu ZaznamPrestavka;
    // Starts at 0 although the game is 1, so the check for 1 after fillRecords proves that the
    // call set it.
    int AktualniTyp = 0;
    QString TimeoutCas = QStringLiteral("01:00.0");
    QString HraCas = QStringLiteral("30:00.0");
    QString PrestavkaCas = QStringLiteral("15:00.0");
    bool TimeoutPozpatkuAN = false;
    bool HraPozpatkuAN = false;
    bool PrestavkaPozpatkuAN = false;

    // The functions under test change this object through what is returned, so the Values must
    // outlive it. The braces match by position: three records, three texts and three flags stand
    // side by side, and swapping two of the same type would still compile.
    KindValues refs()
    {
        return { ZaznamTimeout, ZaznamHra, ZaznamPrestavka, AktualniTyp, TimeoutCas, HraCas,
            PrestavkaCas, TimeoutPozpatkuAN, HraPozpatkuAN, PrestavkaPozpatkuAN };
    }
};

// The fields, the box and the selector as plain values, with a log of every write in order.
class Controls final : public KindControls
{
public:
    QString start = QStringLiteral("00:00.0");
    QString stop = QStringLiteral("99:59.9");
    bool down = false;
    // The game, to agree with what fillRecords shows. That call writes start, stop and direction
    // but not the index, so another starting value here would leave the selector and AktualniTyp
    // apart.
    int index = 1;
    bool isRunning = false;
    QStringList log;
    std::function<void()> onStartWrite; // a handler that runs inside the start field's write

    QString startText() const override { return start; }
    void setStartText(const QString &text) override
    {
        // Logged before the comparison, so that a write of the text already shown still counts as
        // a write. endWritesInTheOrderOfItsSteps relies on this: its second "start 00:00.0"
        // changes nothing in the field.
        log << QStringLiteral("start ") + text;
        if (text == start)
            return;
        // Stored before the handler runs, so a handler that reads the field finds the new text.
        // With an unchanged text the handler does not run.
        start = text;
        if (onStartWrite)
            onStartWrite();
    }
    QString stopText() const override { return stop; }
    void setStopText(const QString &text) override
    {
        log << QStringLiteral("stop ") + text;
        stop = text;
    }
    bool countsDown() const override { return down; }
    void setCountsDown(bool value) override
    {
        log << (value ? QStringLiteral("down") : QStringLiteral("up"));
        down = value;
    }
    int kindIndex() const override { return index; }
    void setKindIndex(int value) override
    {
        // Writing the index here sets off no switchKind. Code that moves the selector therefore
        // has to update AktualniTyp and the fields itself, and the tests check all of them.
        log << QStringLiteral("index %1").arg(value);
        index = value;
    }
    bool running() const override { return isRunning; }
};

// Takes the parts in the order start, stop, Delka, direction. Three of them are plain texts, so a
// mix-up compiles and shows only as a failed comparison.
ZaznamTypu record(const char *start, const char *stop, const char *delka, bool down)
{
    return { QString::fromUtf8(start), QString::fromUtf8(stop), QString::fromUtf8(delka), down };
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a slot with the one of the
// same name ending in _data, so the two must be renamed together. The tests share no state: those
// that need Values and Controls build their own.
class TestKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshPeriod_data();
    void freshPeriod();
    void fillsTheRecordsAndShowsTheGame_data();
    void fillsTheRecordsAndShowsTheGame();
    void switchingSavesAndLoads();
    void aTimeoutIsAlwaysShownFresh();
    void choosingTheShownKindAgain_data();
    void choosingTheShownKindAgain();
    void ctrlT_data();
    void ctrlT();
    void endOfAPeriod_data();
    void endOfAPeriod();
    void endWritesInTheOrderOfItsSteps();
    void delkaOverItsLife();
    void gameEndThenBreakEndStartsAFreshGameInItsOwnDirection();
    void aHandlerInsideAWriteIsSeen();
    void anEndWhoseKindIsNoLongerShown_data();
    void anEndWhoseKindIsNoLongerShown();
};

// The length handed over is 12:00.0. Counting up it becomes the stop text, counting down the start
// text, and the other end is zero.
void TestKinds::freshPeriod_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::newRow("counts up") << false << "00:00.0"
                               << "12:00.0";
    QTest::newRow("counts down") << true << "12:00.0"
                                 << "00:00.0";
}

void TestKinds::freshPeriod()
{
    QFETCH(bool, down);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    // Start, stop and Delka differ from one another and from the new length. A result that kept an
    // old end, or took its length from Delka, would therefore fail.
    ZaznamTypu zaznam = record("01:02.3", "04:05.6", "07:08.9", down);
    ZaznamNaZacatek(zaznam, QStringLiteral("12:00.0"));
    // Delka comes through untouched at 07:08.9: beginning afresh rewrites the two ends and keeps
    // the direction.
    QCOMPARE(zaznam, (ZaznamTypu { start, stop, QStringLiteral("07:08.9"), down }));
}

void TestKinds::fillsTheRecordsAndShowsTheGame_data()
{
    QTest::addColumn<bool>("gameDown");
    QTest::addColumn<bool>("timeoutDown");
    QTest::addColumn<bool>("breakDown");

    QTest::newRow("defaults, all up") << false << false << false;
    QTest::newRow("game down") << true << false << false;
    QTest::newRow("timeout and break down") << false << true << true;
}

void TestKinds::fillsTheRecordsAndShowsTheGame()
{
    QFETCH(bool, gameDown);
    QFETCH(bool, timeoutDown);
    QFETCH(bool, breakDown);
    Values values;
    values.HraPozpatkuAN = gameDown;
    values.TimeoutPozpatkuAN = timeoutDown;
    values.PrestavkaPozpatkuAN = breakDown;
    values.HraCas = QStringLiteral("x2:74.5"); // stored as it is; only the field corrects it
    Controls controls;

    fillRecords(values.refs(), controls);

    const QString zero = QStringLiteral("00:00.0");
    // Builds the expected record from a configured length: 01:00.0 counting down gives start
    // 01:00.0, stop 00:00.0 and Delka 01:00.0. Delka is the full length in both directions.
    const auto fresh = [&](const QString &length, bool down) {
        return ZaznamTypu { down ? length : zero, down ? zero : length, length, down };
    };
    QCOMPARE(values.ZaznamHra, fresh(values.HraCas, gameDown));
    QCOMPARE(values.ZaznamTimeout, fresh(values.TimeoutCas, timeoutDown));
    QCOMPARE(values.ZaznamPrestavka, fresh(values.PrestavkaCas, breakDown));
    QCOMPARE(values.AktualniTyp, 1);
    QCOMPARE(controls.start, values.ZaznamHra.Start);
    QCOMPARE(controls.stop, values.ZaznamHra.Stop);
    QCOMPARE(controls.down, gameDown);
    // The whole log is compared, so an extra write, such as one to the selector, fails as much as
    // a wrong order does.
    QCOMPARE(controls.log,
        (QStringList { "start " + values.ZaznamHra.Start, "stop " + values.ZaznamHra.Stop,
            gameDown ? "down" : "up" }));
}

void TestKinds::switchingSavesAndLoads()
{
    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    // An edit of the fields alone. The game's record still says 00:00.0 and up until switchKind
    // saves what the fields hold.
    controls.start = QStringLiteral("12:34.5");
    controls.down = true;

    // The selector changes before the call, as when a user picks a kind. At that moment
    // AktualniTyp still names the game, which is how switchKind knows whose record to save into.
    controls.index = 0;
    switchKind(values.refs(), controls);
    // The direction was turned to down, so Delka is taken from the start text, 12:34.5, and not
    // from the stop text 30:00.0.
    QCOMPARE(values.ZaznamHra, record("12:34.5", "30:00.0", "12:34.5", true));
    QCOMPARE(values.AktualniTyp, 0);
    QCOMPARE(controls.start, QStringLiteral("00:00.0"));
    QCOMPARE(controls.stop, QStringLiteral("01:00.0"));
    QCOMPARE(controls.down, false);

    controls.index = 1;
    switchKind(values.refs(), controls);
    QCOMPARE(values.AktualniTyp, 1);
    // The game comes back where it was left, direction included, and not at its configured
    // 30:00.0.
    QCOMPARE(controls.start, QStringLiteral("12:34.5"));
    QCOMPARE(controls.stop, QStringLiteral("30:00.0"));
    QCOMPARE(controls.down, true);

    controls.index = 2;
    switchKind(values.refs(), controls);
    QCOMPARE(values.AktualniTyp, 2);
    QCOMPARE(controls.start, QStringLiteral("00:00.0"));
    QCOMPARE(controls.stop, QStringLiteral("15:00.0"));
}

void TestKinds::aTimeoutIsAlwaysShownFresh()
{
    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    controls.index = 0;
    switchKind(values.refs(), controls);
    // Both ends are edited, so that what was typed, 02:00.0, can be told from the configured
    // 01:00.0.
    controls.stop = QStringLiteral("02:00.0");
    controls.start = QStringLiteral("00:17.3");

    controls.index = 1;
    switchKind(values.refs(), controls);
    // Leaving the timeout saves the fields as they stand. It counted up, so Delka is the stop
    // text, 02:00.0.
    QCOMPARE(values.ZaznamTimeout, record("00:17.3", "02:00.0", "02:00.0", false));

    controls.index = 0;
    switchKind(values.refs(), controls);
    // On the way back the saved 00:17.3 and 02:00.0 are not used: the timeout runs from zero to
    // the configured length again. Delka alone keeps the 02:00.0, as beginning afresh does not
    // touch it.
    QCOMPARE(controls.start, QStringLiteral("00:00.0"));
    QCOMPARE(controls.stop, QStringLiteral("01:00.0"));
    QCOMPARE(values.ZaznamTimeout.Delka, QStringLiteral("02:00.0"));
}

void TestKinds::choosingTheShownKindAgain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("down");

    // A timeout or a break begins afresh in the direction it was left in; the game stays.
    QTest::newRow("timeout") << 0 << "01:00.0"
                             << "00:00.0" << true;
    QTest::newRow("game") << 1 << "00:41.2"
                          << "01:00.0" << true;
    QTest::newRow("break") << 2 << "15:00.0"
                           << "00:00.0" << true;
}

void TestKinds::choosingTheShownKindAgain()
{
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(bool, down);
    Values values;
    values.HraCas = QStringLiteral("01:00.0");
    values.TimeoutCas = QStringLiteral("01:00.0");
    values.PrestavkaCas = QStringLiteral("15:00.0");
    Controls controls;
    fillRecords(values.refs(), controls);
    // The first switch makes the wanted kind the shown one. The fields are then edited, and the
    // second switch below finds the selector and AktualniTyp already equal.
    controls.index = kind;
    switchKind(values.refs(), controls);
    controls.start = QStringLiteral("00:41.2");
    controls.stop = QStringLiteral("01:00.0");
    // The stored direction was up, so a result counting down proves that the box was saved before
    // the period began afresh. For the break, the typed stop of 01:00.0 gives way to the
    // configured 15:00.0.
    controls.down = true;

    switchKind(values.refs(), controls);
    QCOMPARE(controls.start, start);
    QCOMPARE(controls.stop, stop);
    QCOMPARE(controls.down, down);
    QCOMPARE(values.AktualniTyp, kind);
}

// The shortcut acts when the clock stands still and another kind is shown. The last two rows break
// one of these conditions each.
void TestKinds::ctrlT_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("switches");

    QTest::newRow("stopped game") << 1 << false << true;
    QTest::newRow("stopped break") << 2 << false << true;
    QTest::newRow("running game") << 1 << true << false;
    QTest::newRow("timeout already shown") << 0 << false << false;
}

void TestKinds::ctrlT()
{
    QFETCH(int, kind);
    QFETCH(bool, running);
    QFETCH(bool, switches);
    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    controls.index = kind;
    switchKind(values.refs(), controls);
    controls.start = QStringLiteral("00:12.3");
    controls.isRunning = running;
    // Clears what the setup wrote, so that an empty log below means that switchToTimeout wrote
    // nothing at all, not even an equal text.
    controls.log.clear();
    const Values before = values;

    switchToTimeout(values.refs(), controls);
    if (!switches) {
        QVERIFY(controls.log.isEmpty());
        QCOMPARE(controls.start, QStringLiteral("00:12.3"));
        QCOMPARE(values.ZaznamTimeout, before.ZaznamTimeout);
        QCOMPARE(values.AktualniTyp, kind);
        return;
    }
    QCOMPARE(controls.index, 0);
    QCOMPARE(values.AktualniTyp, 0);
    QCOMPARE(controls.start, QStringLiteral("00:00.0"));
    QCOMPARE(controls.stop, QStringLiteral("01:00.0"));
    // The kind that was left keeps its 00:12.3 in its own record, so it can be resumed after the
    // timeout.
    QCOMPARE(values.refs().record(kind)->Start, QStringLiteral("00:12.3"));
}

void TestKinds::endOfAPeriod_data()
{
    QTest::addColumn<int>("ended");
    QTest::addColumn<bool>("ranDown"); // the box while the period ran
    QTest::addColumn<ZaznamTypu>("gameBefore"); // what the game record held
    QTest::addColumn<ZaznamTypu>("breakBefore"); // what the break record held
    QTest::addColumn<ZaznamTypu>("timeout");
    QTest::addColumn<ZaznamTypu>("game");
    QTest::addColumn<ZaznamTypu>("pause");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("fields"); // start, stop, direction afterwards

    // In these records Delka follows the direction: the stop text when counting up (30:00.0), the
    // start text when counting down (17:25.5).
    const ZaznamTypu gameLeft = record("12:34.5", "30:00.0", "30:00.0", false);
    const ZaznamTypu gameLeftDown = record("17:25.5", "00:00.0", "17:25.5", true);
    const ZaznamTypu breakUp = record("00:00.0", "15:00.0", "15:00.0", false);
    const ZaznamTypu breakDown = record("15:00.0", "00:00.0", "15:00.0", true);

    // A timeout: fresh in its run's direction; the game is shown as it was left.
    QTest::newRow("timeout up") << 0 << false << gameLeft << breakUp
                                << record("00:00.0", "01:00.0", "01:00.0", false) << gameLeft
                                << breakUp << 1 << QStringList { "12:34.5", "30:00.0", "up" };
    QTest::newRow("timeout down, game left counting down")
        << 0 << true << gameLeftDown << breakUp << record("01:00.0", "00:00.0", "01:00.0", true)
        << gameLeftDown << breakUp << 1 << QStringList { "17:25.5", "00:00.0", "down" };
    // A game: fresh in its run's direction; a fresh break in the break's stored direction.
    QTest::newRow("game up, break down")
        << 1 << false << gameLeft << breakDown << record("00:00.0", "01:00.0", "01:00.0", false)
        << record("00:00.0", "30:00.0", "30:00.0", false) << breakDown << 2
        << QStringList { "15:00.0", "00:00.0", "down" };
    // The stored direction says up but the box said down during the run. The box wins for the kind
    // that ended, while the break that follows uses its own stored direction.
    QTest::newRow("game ran down though stored up")
        << 1 << true << gameLeft << breakUp << record("00:00.0", "01:00.0", "01:00.0", false)
        << record("30:00.0", "00:00.0", "30:00.0", true) << breakUp << 2
        << QStringList { "00:00.0", "15:00.0", "up" };
    // A break: fresh in its run's direction; a fresh game in the game's stored direction.
    QTest::newRow("break up, game stored down")
        << 2 << false << gameLeftDown << breakUp << record("00:00.0", "01:00.0", "01:00.0", false)
        << record("30:00.0", "00:00.0", "30:00.0", true)
        << record("00:00.0", "15:00.0", "15:00.0", false) << 1
        << QStringList { "30:00.0", "00:00.0", "down" };
    QTest::newRow("break down, game stored up")
        << 2 << true << gameLeft << breakUp << record("00:00.0", "01:00.0", "01:00.0", false)
        << record("00:00.0", "30:00.0", "30:00.0", false)
        << record("15:00.0", "00:00.0", "15:00.0", true) << 1
        << QStringList { "00:00.0", "30:00.0", "up" };
}

void TestKinds::endOfAPeriod()
{
    QFETCH(int, ended);
    QFETCH(bool, ranDown);
    QFETCH(ZaznamTypu, gameBefore);
    QFETCH(ZaznamTypu, breakBefore);
    QFETCH(ZaznamTypu, timeout);
    QFETCH(ZaznamTypu, game);
    QFETCH(ZaznamTypu, pause);
    QFETCH(int, shown);
    QFETCH(QStringList, fields);

    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    // The records are replaced after fillRecords, while the configured lengths stay at 01:00.0,
    // 30:00.0 and 15:00.0. A fresh period must therefore show those lengths and not the 17:25.5
    // left in a record.
    values.ZaznamHra = gameBefore;
    values.ZaznamPrestavka = breakBefore;
    values.AktualniTyp = ended;
    controls.index = ended;
    // The period has just ended: start text equal to stop text.
    controls.start = controls.stop = QStringLiteral("00:00.0");
    controls.down = ranDown;

    moveOnAfterEnd(values.refs(), controls, ended);

    QCOMPARE(values.ZaznamTimeout, timeout);
    QCOMPARE(values.ZaznamHra, game);
    QCOMPARE(values.ZaznamPrestavka, pause);
    QCOMPARE(controls.index, shown);
    QCOMPARE(values.AktualniTyp, shown);
    // The fields are checked apart from the records, since a right record could still be shown
    // wrongly.
    QCOMPARE(
        (QStringList { controls.start, controls.stop, controls.down ? "down" : "up" }), fields);
}

void TestKinds::endWritesInTheOrderOfItsSteps()
{
    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    // A game that counted up to its end. The direction is left at up, as fillRecords wrote it.
    controls.start = controls.stop = QStringLiteral("30:00.0");
    controls.log.clear();

    moveOnAfterEnd(values.refs(), controls, 1);
    // The fresh game passes through the fields before the break replaces it.
    QCOMPARE(controls.log,
        (QStringList {
            "start 00:00.0", "stop 30:00.0", "index 2", "start 00:00.0", "stop 15:00.0", "up" }));
}

// Follows Delka through one life: the configured length at first, then what was saved on leaving
// the kind, then the configured length again once the period ends.
void TestKinds::delkaOverItsLife()
{
    Values values;
    values.HraPozpatkuAN = true;
    Controls controls;
    fillRecords(values.refs(), controls);
    QCOMPARE(values.ZaznamHra.Delka, QStringLiteral("30:00.0"));

    // Left in the middle of a period counting down: the remaining time.
    controls.start = QStringLiteral("21:09.7");
    controls.index = 0;
    switchKind(values.refs(), controls);
    QCOMPARE(values.ZaznamHra.Delka, QStringLiteral("21:09.7"));

    // Left while counting up: the stop text, as typed.
    controls.stop = QStringLiteral("00:45.0");
    controls.index = 1;
    switchKind(values.refs(), controls);
    QCOMPARE(values.ZaznamTimeout.Delka, QStringLiteral("00:45.0"));

    // The end of the game's period gives it the configured length again.
    controls.start = QStringLiteral("00:00.0");
    moveOnAfterEnd(values.refs(), controls, 1);
    QCOMPARE(values.ZaznamHra.Delka, QStringLiteral("30:00.0"));
    QCOMPARE(values.ZaznamPrestavka.Delka, QStringLiteral("15:00.0"));
}

void TestKinds::gameEndThenBreakEndStartsAFreshGameInItsOwnDirection()
{
    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    // The game runs down this time; its end stores that direction.
    controls.down = true;
    controls.start = controls.stop = QStringLiteral("00:00.0");
    moveOnAfterEnd(values.refs(), controls, 1);
    QCOMPARE(controls.index, 2);

    // The break counts up, so its end is the start text reaching 15:00.0.
    controls.start = controls.stop;
    moveOnAfterEnd(values.refs(), controls, 2);
    QCOMPARE(controls.index, 1);
    QCOMPARE(controls.start, QStringLiteral("30:00.0"));
    QCOMPARE(controls.stop, QStringLiteral("00:00.0"));
    QCOMPARE(controls.down, true);
}

void TestKinds::aHandlerInsideAWriteIsSeen()
{
    Values values;
    Controls controls;
    fillRecords(values.refs(), controls);
    // Must differ from the 00:00.0 that the timeout will write, because the handler runs only when
    // the start text really changes.
    controls.start = QStringLiteral("12:34.5");
    controls.index = 0;
    // Something handled while the timeout's start text is written changes its record; the
    // stop text written next comes from the record as it is then.
    controls.onStartWrite = [&] { values.ZaznamTimeout.Stop = QStringLiteral("00:30.0"); };
    switchKind(values.refs(), controls);
    QCOMPARE(controls.stop, QStringLiteral("00:30.0"));
}

// A notice of an end may be answered late, when another kind is already shown. Each row runs some
// steps first and then reports an end of a kind that is no longer the shown one.
void TestKinds::anEndWhoseKindIsNoLongerShown_data()
{
    QTest::addColumn<QStringList>("before"); // what ran while the end notice was open
    QTest::addColumn<int>("ended");

    // "end N": the period of kind N ended (start text equal to stop text) and moved on.
    QTest::newRow("game restarted, ended again and moved on") << QStringList { "end 1" } << 1;
    QTest::newRow("timeout restarted, ended again and moved on")
        << QStringList { "ctrl+t", "end 0" } << 0;
    QTest::newRow("break restarted, ended again and moved on")
        << QStringList { "end 1", "end 2" } << 2;
    QTest::newRow("Ctrl+T showed the timeout") << QStringList { "ctrl+t" } << 1;
}

void TestKinds::anEndWhoseKindIsNoLongerShown()
{
    QFETCH(QStringList, before);
    QFETCH(int, ended);

    Values values;
    // Every kind runs in a direction of its own, so that a record taking another's shows.
    values.TimeoutPozpatkuAN = true;
    values.PrestavkaPozpatkuAN = true;
    values.PrestavkaCas = QStringLiteral("10:00.0");
    Controls controls;
    fillRecords(values.refs(), controls);
    for (const QString &step : before) {
        if (step == QLatin1String("ctrl+t")) {
            switchToTimeout(values.refs(), controls);
        } else {
            controls.start = controls.stop;
            // The kind is the number after the four characters "end ", so "end 2" gives 2. It has
            // to be the kind shown at that step, or the call would be ignored and the row would
            // test something else.
            moveOnAfterEnd(values.refs(), controls, step.mid(4).toInt());
        }
    }
    // Both are full copies, taken after the steps and before the late call, so the comparisons
    // below cover its effect alone.
    const Values kept = values;
    const Controls shown = controls;
    controls.log.clear();

    moveOnAfterEnd(values.refs(), controls, ended);

    QCOMPARE(values.ZaznamTimeout, kept.ZaznamTimeout);
    QCOMPARE(values.ZaznamHra, kept.ZaznamHra);
    QCOMPARE(values.ZaznamPrestavka, kept.ZaznamPrestavka);
    QCOMPARE(values.AktualniTyp, kept.AktualniTyp);
    // An empty log is stricter than equal fields: writing the same texts again would also fail
    // here.
    QCOMPARE(controls.log, QStringList());
    QCOMPARE((QStringList { controls.start, controls.stop, controls.down ? "down" : "up" }),
        (QStringList { shown.start, shown.stop, shown.down ? "down" : "up" }));
    QCOMPARE(controls.index, shown.index);
}

// Starts a QCoreApplication without any GUI, which is enough because Controls takes the place of
// the widgets.
QTEST_GUILESS_MAIN(TestKinds)
#include "tst_kinds.moc"
