/*
 * Drives the window's clock with a simulated time source and checks the fields, the big clock, the
 * title, the sounds and the notices. A run is prepared with setClock() or through the fields,
 * started with PStartStop() or StartStopClick(), and moved on by tickAt(), whose times count from
 * the start of the run. What has to hold while an end notice is open is checked from the fixture's
 * whileOpen callback, since the kind and the time fields move on once it closes. Two tests do
 * without tickAt(): one moves the fallback clock, the other lets the real timer fire.
 */
#include "clock/clock_text.h"
#include "clock/error.h"
#include "clock/kinds.h"
#include "support/clock_form.h"

#include <QSignalBlocker>
#include <QTest>

// Starting and stopping the clock, the tick and the end of a period.
class TestFormClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startAndStop();
    void tick_data();
    void tick();
    void bigClockShowsWholeSecondsWhileRunning();
    void endOfAPeriod_data();
    void endOfAPeriod();
    void startWhileTheEndNoticeIsOpen_data();
    void startWhileTheEndNoticeIsOpen();
    void countingDownToZeroEndsTheGameAfterTenSeconds();
    void startEqualToStopEndsOnTheFirstTick_data();
    void startEqualToStopEndsOnTheFirstTick();
    void aTickThatJumpsOverTheStopTextEndsThePeriod_data();
    void aTickThatJumpsOverTheStopTextEndsThePeriod();
    void aStopTextAlreadyPassedComesRoundACycleLater();
    void stopTextEditedWhileRunning();
    void unreadableStartTextRaisesFromPStart();
    void endRestoresAMinimisedWindow();
    void fallbackClockStillRuns();
    void theTimerDrivesTheTicks();
};

void TestFormClock::startAndStop()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // A number that nothing else in the test produces, so finding it in CasStartu shows that the
    // start took its stamp from this counter.
    fixture.time.counter = 4242;
    form.MaskEditStartCas->setFieldText(QStringLiteral("12:34.5"));

    form.StartStopClick();
    // The cues tell the two halves apart: "ding" for a start and "chord" for a stop by hand. An
    // end by the clock plays "tada" instead, see endOfAPeriod().
    QCOMPARE(fixture.sounds.played, QStringList { "ding" });
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.StartStop->text(), QStringLiteral("STOP"));
    QCOMPARE(form.timeBase.CasStartu, qint64(4242));
    // The start text in tenths of a second: (12 * 60 + 34) * 10 + 5 = 7545. Ticks are reckoned
    // from this base and the stamp.
    QCOMPARE(form.timeBase.ZakladDesetin, qint64(7545));
    // While the clock runs, the kind, the start field and the direction are locked; the stop field
    // stays open, and stopTextEditedWhileRunning() relies on that.
    QVERIFY(!form.ComboBoxTypCasu->isEnabled());
    QVERIFY(!form.MaskEditStartCas->isEnabled());
    QVERIFY(form.MaskEditStartCas->isReadOnly());
    QVERIFY(!form.Pozpatku->isEnabled());
    QVERIFY(form.MaskEditStopCas->isEnabled());
    QVERIFY(!form.MaskEditStopCas->isReadOnly());

    // 1000 ms are ten tenths on top of the base: 7545 + 10 = 7555, which reads 12:35.5.
    tickAt(fixture, 1000);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("12:35.5"));

    form.StartStopClick();
    QCOMPARE(fixture.sounds.played, (QStringList { "ding", "chord" }));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.StartStop->text(), QStringLiteral("START"));
    QVERIFY(form.ComboBoxTypCasu->isEnabled());
    QVERIFY(form.MaskEditStartCas->isEnabled());
    QVERIFY(!form.MaskEditStartCas->isReadOnly());
    QVERIFY(form.Pozpatku->isEnabled());
    // Stopped, the big clock and the title show the tenths too.
    QCOMPARE(form.Cas->caption(), QStringLiteral("12:35.5"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("12:35.5 - Velorina"));
    QVERIFY(fixture.messages.shown.isEmpty());
}

void TestFormClock::tick_data()
{
    // Each row gives one tick, ms after the start, with the text expected in the start field and
    // the one in the big clock. Both are cut off, not rounded: 1999 ms are 19 whole tenths, so the
    // field reads 00:01.9 and the big clock 00:01.
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("down");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("bigClock");

    QTest::newRow("up, before the first 100 ms") << "00:00.0" << false << qint64(99) << "00:00.0"
                                                 << "00:00";
    QTest::newRow("up, 100 ms") << "00:00.0" << false << qint64(100) << "00:00.1"
                                << "00:00";
    QTest::newRow("up, 1999 ms") << "00:00.0" << false << qint64(1999) << "00:01.9"
                                 << "00:01";
    QTest::newRow("down from a minute, 100 ms") << "01:00.0" << true << qint64(100) << "00:59.9"
                                                << "00:59";
    // The clock is a ring of 100 minutes, that is 60000 tenths. One tenth below zero is 59999, or
    // 99:59.9; the next row crosses the same point upwards.
    QTest::newRow("down from zero wraps") << "00:00.0" << true << qint64(100) << "99:59.9"
                                          << "99:59";
    QTest::newRow("up from the end wraps") << "99:59.9" << false << qint64(100) << "00:00.0"
                                           << "00:00";
    QTest::newRow("12:34.5 at once") << "12:34.5" << false << qint64(0) << "12:34.5"
                                     << "12:34";
    // 2700000 ms are 45 minutes and 4567 ms add 45 whole tenths, so a single tick has to land on
    // 45:04.5. The result depends on the time since the start and not on how many ticks came
    // before.
    QTest::newRow("a late tick") << "00:00.0" << false << qint64(2700000 + 4567) << "45:04.5"
                                 << "45:04";
}

void TestFormClock::tick()
{
    QFETCH(QString, start);
    QFETCH(bool, down);
    QFETCH(qint64, ms);
    QFETCH(QString, field);
    QFETCH(QString, bigClock);

    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // The stop text is kept out of the way: no row travels as far as 50:00.0, so what is tested is
    // the reckoning alone and not the end of a period.
    setClock(form, start, QStringLiteral("50:00.0"), down);
    form.PStartStop();
    tickAt(fixture, ms);

    QCOMPARE(form.MaskEditStartCas->fieldText(), field);
    QCOMPARE(form.Cas->caption(), bigClock);
    QCOMPARE(form.applicationTitle(), bigClock + QStringLiteral(" - Velorina"));
    QVERIFY(form.Timer1->isActive());
}

void TestFormClock::bigClockShowsWholeSecondsWhileRunning()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.PStartStop();
    // Starting does not touch the big clock. The tenths disappear with the first tick, even one
    // that comes before a tenth has passed.
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:00.0"));

    tickAt(fixture, 50);
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:00"));
    // At 950 ms the field is already at 00:00.9 but the big clock must not round up; it changes
    // only when the full second is reached.
    tickAt(fixture, 950);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:00.9"));
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:00"));
    tickAt(fixture, 1000);
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:01"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("00:01 - Velorina"));
    // The start field's handler does nothing while the clock runs.
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:01.0"));
}

void TestFormClock::endOfAPeriod_data()
{
    // Kinds are given as indices of the combo box. Timeout (0) and break (2) both lead to the game
    // (1), and the game leads to the break.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("next");

    QTest::newRow("timeout") << 0 << "KONEC TIMEOUTU" << 1;
    QTest::newRow("game") << 1 << "KONEC HRY" << 2;
    QTest::newRow("break") << 2 << "KONEC PŘESTÁVKY" << 1;
}

void TestFormClock::endOfAPeriod()
{
    QFETCH(int, kind);
    QFETCH(QString, notice);
    QFETCH(int, next);

    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.ComboBoxTypCasu->setCurrentIndex(kind);
    form.ComboBoxTypCasuChange();
    // Set after the kind is chosen, because the choice brings the kind's own times into the fields
    // and would overwrite it.
    form.MaskEditStopCas->setFieldText(QStringLiteral("00:02.0"));
    form.PStartStop();
    // 1999 ms are 19 whole tenths, one short of the 20 that 00:02.0 stands for, so the period must
    // not have ended yet.
    tickAt(fixture, 1999);
    QVERIFY(fixture.messages.shown.isEmpty());

    // Proves that the checks in the callback ran to their end. If no notice opened, or a check
    // failed and left the lambda early, the flag would stay false.
    bool checkedWhileOpen = false;
    fixture.messages.whileOpen = [&] {
        // Stopped before the notice, with the stop text everywhere and the kind unchanged.
        QVERIFY(!form.Timer1->isActive());
        QCOMPARE(form.StartStop->text(), QStringLiteral("START"));
        QCOMPARE(form.Cas->caption(), QStringLiteral("00:02.0"));
        QCOMPARE(form.applicationTitle(), QStringLiteral("00:02.0 - Velorina"));
        QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:02.0"));
        QCOMPARE(form.ComboBoxTypCasu->currentIndex(), kind);
        QCOMPARE(fixture.sounds.played, (QStringList { "ding", "tada" }));
        checkedWhileOpen = true;
    };
    tickAt(fixture, 2000);
    QVERIFY(checkedWhileOpen);

    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.shown[0].text, notice);
    QCOMPARE(fixture.messages.shown[0].caption, QStringLiteral("Velorina"));
    QCOMPARE(fixture.messages.shown[0].flags, 0x1000u);
    // Then the kinds move on.
    QCOMPARE(form.ComboBoxTypCasu->currentIndex(), next);
    // AktualniTyp has to follow the combo box; if the two fell apart, the next change of kind
    // would start from the wrong one.
    QCOMPARE(form.AktualniTyp, next);
    QVERIFY(!form.Timer1->isActive());
}

namespace {

// The game left at 00:01.5, then `kind` run to its end; `whileOpen` runs inside the notice.
void endAPeriod(FormFixture &fixture, int kind, const std::function<void()> &whileOpen)
{
    // Gives each kind its own length and lets the break count down, so a time or direction taken
    // from the wrong kind cannot pass unnoticed.
    ClockConfig config;
    config.game = QStringLiteral("00:03.0");
    config.timeout = QStringLiteral("00:02.0");
    config.pause = QStringLiteral("00:04.0");
    config.pauseDown = true;
    THlavniForm &form = createClockForm(fixture, config);
    // Entered while the game is still the current kind, so that it is the game's own value and can
    // be brought back after a timeout.
    form.MaskEditStartCas->setFieldText(QStringLiteral("00:01.5"));
    form.ComboBoxTypCasu->setCurrentIndex(kind);
    form.ComboBoxTypCasuChange();
    form.PStartStop();
    // The length of the run is taken from the fields instead of being written down per kind. The
    // difference is in tenths and one tenth is 100 ms: from 00:01.5 up to 00:03.0 is 30 - 15 = 15
    // tenths, so the tick comes at 1500 ms. Counting down swaps the operands to keep the result
    // positive.
    const qint64 start = CasTextNaDesetiny(form.MaskEditStartCas->fieldText());
    const qint64 stop = CasTextNaDesetiny(form.MaskEditStopCas->fieldText());
    fixture.messages.whileOpen = whileOpen;
    tickAt(fixture, (form.Pozpatku->isChecked() ? start - stop : stop - start) * 100);
    // Dropped again, so that a later notice cannot call back into the caller's objects.
    fixture.messages.whileOpen = nullptr;
}

} // namespace

void TestFormClock::startWhileTheEndNoticeIsOpen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("runsFrom");
    QTest::addColumn<QString>("aSecondLater");

    // After a timeout the game resumes as it was left; after the game a fresh break (here
    // counting down), after the break a fresh game.
    QTest::newRow("timeout") << 0 << 1 << "00:01.5"
                             << "00:02.5";
    QTest::newRow("game") << 1 << 2 << "00:04.0"
                          << "00:03.0";
    QTest::newRow("break") << 2 << 1 << "00:00.0"
                           << "00:01.0";
}

void TestFormClock::startWhileTheEndNoticeIsOpen()
{
    QFETCH(int, kind);
    QFETCH(int, next);
    QFETCH(QString, runsFrom);
    QFETCH(QString, aSecondLater);

    // What the notice's OK leaves, for comparison.
    FormFixture closedByOk;
    // The reference run: the same period with an empty callback, so nothing happens while its
    // notice is open.
    endAPeriod(closedByOk, kind, {});
    const THlavniForm &byOk = *closedByOk.form;
    QCOMPARE(byOk.ComboBoxTypCasu->currentIndex(), next);
    QCOMPARE(byOk.MaskEditStartCas->fieldText(), runsFrom);

    FormFixture fixture;
    // The start hotkey arrives inside the tick that opened the notice. That tick has not returned
    // yet, so the kinds must be moved on before the new run begins and must not be moved a second
    // time afterwards.
    endAPeriod(fixture, kind, [&fixture] { fixture.hotkeys.press(1); });
    THlavniForm &form = *fixture.form;

    // The notice was closed by the start, once, and no other opened.
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.closedByProgram, QList<int> { 1 });
    // Start, end of the period, second start. A "chord" in between would mean that the hotkey had
    // been taken as a stop.
    QCOMPARE(fixture.sounds.played, (QStringList { "ding", "tada", "ding" }));
    // The kinds moved on exactly as on OK ...
    QCOMPARE(form.ZaznamHra, byOk.ZaznamHra);
    QCOMPARE(form.ZaznamTimeout, byOk.ZaznamTimeout);
    QCOMPARE(form.ZaznamPrestavka, byOk.ZaznamPrestavka);
    QCOMPARE(form.AktualniTyp, next);
    QCOMPARE(form.MaskEditStopCas->fieldText(), byOk.MaskEditStopCas->fieldText());
    QCOMPARE(form.Pozpatku->isChecked(), byOk.Pozpatku->isChecked());
    // ... and the next kind runs from its own value.
    QVERIFY(form.Timer1->isActive());
    // The new run has to be based on the next kind's value and not on the stop text left by the
    // old one: 00:01.5 gives 15 tenths, 00:04.0 gives 40.
    QCOMPARE(form.timeBase.ZakladDesetin, CasTextNaDesetiny(runsFrom));
    tickAt(fixture, 1000);
    QCOMPARE(form.MaskEditStartCas->fieldText(), aSecondLater);
    // The tick above belongs to the new run, and it must not bring up the old period's notice
    // again.
    QCOMPARE(fixture.messages.shown.size(), 1);
    // The game tenths count only in game time.
    QCOMPARE(form.gameTenths.value() > byOk.gameTenths.value(), next == Hra);
}

void TestFormClock::countingDownToZeroEndsTheGameAfterTenSeconds()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    setClock(form, QStringLiteral("00:10.0"), QStringLiteral("00:00.0"), true);
    form.PStartStop();
    // Steps by 10 ms, the interval of Timer1. The last pass is at 9990 ms, 99 whole tenths, which
    // leaves 100 - 99 = 1 tenth and the text 00:00.1.
    for (qint64 ms = 0; ms < 10000; ms += 10)
        tickAt(fixture, ms);
    QVERIFY(fixture.messages.shown.isEmpty());
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:00.1"));
    tickAt(fixture, 10000);
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.shown[0].text, QStringLiteral("KONEC HRY"));
    QCOMPARE(fixture.messages.shown[0].caption, form.NazevAplikace);
}

void TestFormClock::startEqualToStopEndsOnTheFirstTick_data()
{
    QTest::addColumn<qint64>("firstTick");
    QTest::newRow("within 100 ms") << qint64(40);
    // A late first tick has passed the start value all the same.
    QTest::newRow("after 100 ms") << qint64(250);
}

void TestFormClock::startEqualToStopEndsOnTheFirstTick()
{
    QFETCH(qint64, firstTick);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // With equal texts the stop value is the first position of the run, not something reached
    // later. Looking only at positions after the start would let the clock run a whole cycle of
    // 100 minutes.
    setClock(form, QStringLiteral("00:00.0"), QStringLiteral("00:00.0"), false);
    form.PStartStop();
    tickAt(fixture, firstTick);
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.shown[0].text, QStringLiteral("KONEC HRY"));
    // A tick at 250 ms would have shown two tenths; the big clock has to be back on the stop text.
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:00.0"));
}

void TestFormClock::aTickThatJumpsOverTheStopTextEndsThePeriod_data()
{
    // Each row places one tick before the stop text and the next beyond it, never on it. Down
    // across the wrap: 00:00.5 less 9 tenths is 99:59.6, past 99:59.8. Up across the wrap: 99:59.5
    // plus 9 tenths is 00:00.4, past 00:00.2. A plain comparison of the two numbers would get both
    // of these wrong.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("down");
    QTest::addColumn<qint64>("lastTick"); // the tick before the jump
    QTest::addColumn<qint64>("jump");

    QTest::newRow("counting up") << "00:00.0"
                                 << "00:01.0" << false << qint64(500) << qint64(1500);
    QTest::newRow("counting down") << "01:00.0"
                                   << "00:59.0" << true << qint64(500) << qint64(1500);
    QTest::newRow("down across the wrap") << "00:00.5"
                                          << "99:59.8" << true << qint64(0) << qint64(900);
    QTest::newRow("up across the wrap") << "99:59.5"
                                        << "00:00.2" << false << qint64(0) << qint64(900);
    // 499 ms are 4 tenths and 600 ms are 6, so only the 5 of the stop text is passed over.
    QTest::newRow("one tenth skipped") << "00:00.0"
                                       << "00:00.5" << false << qint64(499) << qint64(600);
}

void TestFormClock::aTickThatJumpsOverTheStopTextEndsThePeriod()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(bool, down);
    QFETCH(qint64, lastTick);
    QFETCH(qint64, jump);

    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    setClock(form, start, stop, down);
    form.PStartStop();
    tickAt(fixture, lastTick);
    QVERIFY(fixture.messages.shown.isEmpty());

    QString shownWhileOpen;
    // Read while the notice is open, because closing it moves on to the next kind and puts other
    // times into the field.
    fixture.messages.whileOpen = [&] { shownWhileOpen = form.MaskEditStartCas->fieldText(); };
    tickAt(fixture, jump);
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.shown[0].text, QStringLiteral("KONEC HRY"));
    // The clock stops exactly on the stop text, not where the late tick would have put it.
    QCOMPARE(shownWhileOpen, stop);
}

void TestFormClock::aStopTextAlreadyPassedComesRoundACycleLater()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    setClock(form, QStringLiteral("00:00.0"), QStringLiteral("50:00.0"), false);
    form.PStartStop();
    tickAt(fixture, 5000);
    // The clock stands at 00:05.0, so 00:03.0 lies behind it. The period must not end at once; the
    // stop text counts only when the clock next comes to it.
    form.MaskEditStopCas->setFieldText(QStringLiteral("00:03.0"));
    tickAt(fixture, 6000);
    tickAt(fixture, 60000);
    QVERIFY(fixture.messages.shown.isEmpty());
    QVERIFY(form.Timer1->isActive());

    // A full cycle of 100 minutes later, jumped over by a late tick.
    tickAt(fixture, 6000000 + 2500);
    QVERIFY(fixture.messages.shown.isEmpty());
    QString bigClock;
    fixture.messages.whileOpen = [&] { bigClock = form.Cas->caption(); };
    tickAt(fixture, 6000000 + 3700);
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(bigClock, QStringLiteral("00:03.0"));
}

void TestFormClock::stopTextEditedWhileRunning()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.PStartStop();
    tickAt(fixture, 1500);
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:01"));

    // Corrected as usual; the big clock and the title stay the running clock's.
    form.MaskEditStopCas->setFieldText(QStringLiteral(" 0:02.0"));
    QCOMPARE(form.MaskEditStopCas->fieldText(), QStringLiteral("00:02.0"));
    QCOMPARE(form.MaskEditStopCas->selectionStart(), 1);
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:01"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("00:01 - Velorina"));

    // The edited text takes effect in the run already under way: 19 tenths are still short of
    // 00:02.0, and 2000 ms reach it.
    tickAt(fixture, 1900);
    QVERIFY(fixture.messages.shown.isEmpty());
    tickAt(fixture, 2000);
    QCOMPARE(fixture.messages.shown.size(), 1);
}

void TestFormClock::unreadableStartTextRaisesFromPStart()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    fixture.time.counter = 777;
    // Like the counter above, a value that would not arise here by itself. If it is still there
    // after the failure, the base was not written.
    form.timeBase.ZakladDesetin = 1234;
    {
        // Only a damaged field holds such a text: its handler would repair it.
        const QSignalBlocker blocker(form.MaskEditStartCas);
        form.MaskEditStartCas->setFieldText(QStringLiteral(" 2:34.5"));
    }
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral(" 2:34.5"));

    QString kind;
    QString message;
    // The handler is called directly, so the exception comes straight back to this test and does
    // not have to pass through Qt's event delivery, which does not support that.
    try {
        form.StartStopClick();
    } catch (const Error &error) {
        kind = error.kind();
        message = error.message();
    }
    QCOMPARE(kind, QStringLiteral("EConvertError"));
    // The message quotes the minutes as they were cut from the text, blank included, so the
    // conversion failed on the first part of " 2:34.5".
    QCOMPARE(message, QStringLiteral("' 2' is not a valid integer value"));
    // The cue had started and the stamp was taken; everything else stays as it was.
    QCOMPARE(fixture.sounds.played, QStringList { "ding" });
    // Shows the order inside the start: the stamp is taken before the text is converted, so
    // CasStartu is new while ZakladDesetin is still the old one. The timer, the caption and the
    // locks come after the conversion and are not reached.
    QCOMPARE(form.timeBase.CasStartu, qint64(777));
    QCOMPARE(form.timeBase.ZakladDesetin, qint64(1234));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.StartStop->text(), QStringLiteral("START"));
    QVERIFY(form.ComboBoxTypCasu->isEnabled());
    QVERIFY(form.MaskEditStartCas->isEnabled());
    QVERIFY(!form.MaskEditStartCas->isReadOnly());
    QVERIFY(form.Pozpatku->isEnabled());
}

void TestFormClock::endRestoresAMinimisedWindow()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    setClock(form, QStringLiteral("00:00.0"), QStringLiteral("00:00.5"), false);
    form.PStartStop();
    form.showMinimized();
    // Minimising may be carried out by the window system a little later, so the state is awaited;
    // otherwise the tick could come while the window is still normal.
    QTRY_VERIFY(form.isMinimized());

    // Starts as true so that the test also fails when the notice never opens and the callback does
    // not run.
    bool minimisedWhileOpen = true;
    fixture.messages.whileOpen = [&] { minimisedWhileOpen = form.isMinimized(); };
    tickAt(fixture, 500);
    QCOMPARE(fixture.messages.shown.size(), 1);
    QVERIFY(!minimisedWhileOpen);
    QVERIFY(form.isVisible());
}

void TestFormClock::fallbackClockStillRuns()
{
    FormFixture fixture;
    // With the counter failing, the stamp and the ticks have to come from the fallback value,
    // which counts in milliseconds: 99 more give no tenth yet and the hundredth gives one.
    fixture.time.counterFails = true;
    fixture.time.fallback = 90000;
    THlavniForm &form = createClockForm(fixture);
    form.PStartStop();
    QCOMPARE(form.timeBase.CasStartu, qint64(90000));
    fixture.time.fallback += 99;
    // The tick is called by hand, because the test itself moves the fallback value on.
    form.Timer1Timer();
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:00.0"));
    fixture.time.fallback += 1;
    form.Timer1Timer();
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:00.1"));
}

void TestFormClock::theTimerDrivesTheTicks()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    QCOMPARE(form.Timer1->interval(), 10);
    QVERIFY(!form.Timer1->isActive());
    form.PStartStop();
    // The simulated time jumps once and then stands still. The wait below lets real timer events
    // through, and however many ticks arrive they all compute 00:01.5, so the result does not
    // depend on the speed of the machine.
    fixture.time.advanceMs(1500);
    QTRY_COMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:01.5"));
    form.PStartStop();
    QVERIFY(!form.Timer1->isActive());
}

// Gives this source its own main() and application object, separate from the board tests. The
// generated moc code follows because the test class is declared in this .cpp file.
QTEST_MAIN(TestFormClock)
#include "tst_form_clock.moc"
