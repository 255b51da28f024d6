/*
 * Presses hotkeys by id on a fake hotkey service and checks what the main window does in answer:
 * its counters, digit size, clock, panel, match window and recorded cues. Each test builds its own
 * FormFixture, lets create() make the window, and only then presses, because the window registers
 * its ids while it is being made. Whatever the fake services should refuse must therefore be set
 * before create(). Tests that first set a counter by hand clear the recorded cues before they
 * press. Snapshot lets a test compare the whole state at once, to show that nothing else moved.
 */
#include "board/board_state.h"
#include "support/fakes.h"
#include "ui/hotkey_table.h"
#include "ui/match_window.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

// The hotkeys as the window sees them: what it registers, what each id does when
// it arrives, and the release when the window goes.
class TestHotkeyDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersEveryCombination();
    void heldCombinationStaysQuiet();
    void destructionUnregistersAll();
    // Qt Test runs counterSteps() once for each row this slot adds; the two are tied together only
    // by the _data suffix, so they must be renamed together.
    void counterSteps_data();
    void counterSteps();
    void repeatsStepOncePerPress();
    void sizeSteps_data();
    void sizeSteps();
    void startStopToggles();
    void timeoutSwitch_data();
    void timeoutSwitch();
    void hidesAndRestoresPanel();
    void ignoresUnknownIds_data();
    void ignoresUnknownIds();
    void actsWhileCloseQuestionIsOpen();
    void matchActions();
};

namespace {

using Combination = QPair<Qt::KeyboardModifiers, Qt::Key>;

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The seven counters in the order of the values group.
QList<SpinEdit *> allCounters(THlavniForm &form)
{
    // The position in this list is what counterSteps_data() puts in its counter column, so a
    // reordering makes its rows point at another spin box. Index 2, SpinEditCastUtkani, has no row
    // there.
    return { form.SpinEditSkoreDomaci, form.SpinEditSkoreHoste, form.SpinEditCastUtkani,
        form.SpinEditTrestySetyDomaci, form.SpinEditTrestySetyHoste, form.SpinEditTimeoutyDomaci,
        form.SpinEditTimeoutyHoste };
}

// Everything a hotkey can change, to show that an ignored one changed nothing.
struct Snapshot
{
    // In the order of allCounters(), so counterSteps() can replace a single expected entry by its
    // index.
    QList<int> counters;
    int size;
    bool running;
    int kind;
    // 0 while the panel is shown and 1 while it is hidden, as hidesAndRestoresPanel() checks.
    int panelTag;
    // The names of the cues recorded so far, in order; one cue too many makes two snapshots
    // differ.
    QStringList cues;

    // Copies the values at the moment of the call, so a snapshot taken before a press keeps the
    // earlier state for the comparison.
    static Snapshot of(THlavniForm &form, const CueRecorder &sounds)
    {
        Snapshot s;
        for (SpinEdit *edit : allCounters(form))
            s.counters.append(edit->value());
        s.size = form.SpinEditVelikost->value();
        s.running = form.Timer1->isActive();
        s.kind = form.ComboBoxTypCasu->currentIndex();
        s.panelTag = form.SpeedButtonSchovatObnovit->tag();
        s.cues = sounds.played;
        return s;
    }
    // Compares member by member, so a new field takes part without further work, provided that
    // of() fills it in.
    bool operator==(const Snapshot &) const = default;
};

} // namespace

void TestHotkeyDispatch::registersEveryCombination()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();

    // Written out by hand instead of taken from the hotkey table, so a changed default fails here.
    // A plus action has Ctrl and the minus action after it the same key with Ctrl+Alt, as with 2
    // and 3.
    const QMap<int, Combination> expected {
        { 1, { kCtrl, Qt::Key_Space } },
        { 2, { kCtrl, Qt::Key_D } },
        { 3, { kCtrlAlt, Qt::Key_D } },
        { 4, { kCtrl, Qt::Key_H } },
        { 5, { kCtrlAlt, Qt::Key_H } },
        { 6, { kCtrl, Qt::Key_F5 } },
        { 7, { kCtrlAlt, Qt::Key_F5 } },
        { 8, { kCtrl, Qt::Key_F8 } },
        { 9, { kCtrlAlt, Qt::Key_F8 } },
        { 10, { kCtrl, Qt::Key_F1 } },
        { 11, { kCtrlAlt, Qt::Key_F1 } },
        { 12, { kCtrl, Qt::Key_F12 } },
        { 13, { kCtrlAlt, Qt::Key_F12 } },
        { 14, { kCtrl, Qt::Key_T } },
        { 15, { kCtrl, Qt::Key_Up } },
        { 16, { kCtrl, Qt::Key_Down } },
        { 17, { kCtrl, Qt::Key_Q } },
        { 18, { kCtrl, Qt::Key_F6 } },
        { 19, { kCtrl, Qt::Key_F9 } },
        { 20, { kCtrl, Qt::Key_F10 } },
        { 21, { kCtrl, Qt::Key_F11 } },
        { 22, { kCtrl, Qt::Key_F7 } },
        { 23, { kCtrlAlt, Qt::Key_F7 } },
    };
    QCOMPARE(fixture.hotkeys.registered, expected);
    // The map above shows only the outcome; this list shows that each id was tried once, in
    // ascending order.
    QCOMPARE(fixture.hotkeys.attempted,
        QList<int>(
            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 }));
    QCOMPARE(fixture.hotkeys.attachedTo, static_cast<QWidget *>(&form));
}

void TestHotkeyDispatch::heldCombinationStaysQuiet()
{
    FormFixture fixture;
    // Must come before create(), since the window tries its combinations while it is being made.
    fixture.hotkeys.refused = { 17 };
    THlavniForm &form = fixture.create();

    QVERIFY(fixture.messages.shown.isEmpty());
    // 23 actions less the refused one.
    QCOMPARE(fixture.hotkeys.registered.size(), 22);
    QVERIFY(!fixture.hotkeys.registered.contains(17));
    // The others still work, and the panel still hides with its own button.
    fixture.hotkeys.press(2);
    QCOMPARE(form.SpinEditSkoreDomaci->value(), 1);
    // With id 17 not registered, the click handler is called directly; tag 1 means the panel is
    // hidden.
    form.SpeedButtonSchovatObnovitClick();
    QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 1);
}

void TestHotkeyDispatch::destructionUnregistersAll()
{
    FormFixture fixture;
    fixture.create();
    QVERIFY(fixture.hotkeys.unregistered.isEmpty());

    // Destroys only the window. The fixture and its fake service live on, so what was released can
    // still be read below.
    fixture.form.reset();
    QCOMPARE(fixture.hotkeys.unregistered,
        QList<int>(
            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 }));
    QVERIFY(fixture.hotkeys.registered.isEmpty());
}

// Six rows for each of six pairs, 36 in all. For the home penalties, with 9 as the top, id 6 goes
// 0 to 1, 8 to 9 and stays at 9, while id 7 goes 2 to 1, 1 to 0 and stays at 0.
void TestHotkeyDispatch::counterSteps_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("counter"); // index into allCounters()
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Used as a yes or no: any value but 0 expects one "chimes" cue.
    QTest::addColumn<int>("chimes");

    const struct
    {
        // The id of the step up. The step down is this plus one, a pairing the rows below rely on.
        int up;
        const char *name;
        int counter;
        int maximum;
        // Only the two scores play a cue; penalties and timeouts change silently.
        bool score;
    } pairs[] = {
        { 2, "home score", 0, 999, true },
        { 4, "guest score", 1, 999, true },
        { 6, "home penalties", 3, 9, false },
        { 8, "guest penalties", 4, 9, false },
        { 10, "home timeouts", 5, 9, false },
        { 12, "guest timeouts", 6, 9, false },
    };
    for (const auto &pair : pairs) {
        const int cue = pair.score ? 1 : 0;
        const QString up = QStringLiteral("%1 %2 up ").arg(pair.up).arg(pair.name);
        const QString down = QStringLiteral("%1 %2 down ").arg(pair.up + 1).arg(pair.name);
        const int counter = pair.counter;
        QTest::newRow(qPrintable(up + "from 0")) << pair.up << counter << 0 << 1 << cue;
        QTest::newRow(qPrintable(up + "to the top"))
            << pair.up << counter << pair.maximum - 1 << pair.maximum << cue;
        // At either end of the range the value can't move, and then a score plays no cue either.
        QTest::newRow(qPrintable(up + "at the top"))
            << pair.up << counter << pair.maximum << pair.maximum << 0;
        QTest::newRow(qPrintable(down + "from 2")) << pair.up + 1 << counter << 2 << 1 << cue;
        QTest::newRow(qPrintable(down + "to 0")) << pair.up + 1 << counter << 1 << 0 << cue;
        QTest::newRow(qPrintable(down + "at 0")) << pair.up + 1 << counter << 0 << 0 << 0;
    }
}

// Takes a snapshot before the press, edits in it the one counter and the cue that should change,
// and expects the window to match it afterwards. A hotkey that also touched the clock, the panel
// or another counter would fail here.
void TestHotkeyDispatch::counterSteps()
{
    QFETCH(int, id);
    QFETCH(int, counter);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, chimes);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    SpinEdit *edit = allCounters(form).at(counter);
    edit->setValue(before);
    // Drops what was recorded while the window was made and the start value set, so only cues of
    // the press are left.
    fixture.sounds.played.clear();
    Snapshot expected = Snapshot::of(form, fixture.sounds);
    expected.counters[counter] = after;
    if (chimes)
        expected.cues.append(QStringLiteral("chimes"));

    fixture.hotkeys.press(id);

    QCOMPARE(edit->value(), after);
    QCOMPARE(fixture.sounds.played, expected.cues);
    // Nothing else moved.
    QVERIFY(Snapshot::of(form, fixture.sounds) == expected);
}

void TestHotkeyDispatch::repeatsStepOncePerPress()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.SpinEditSkoreDomaci->setValue(995);
    fixture.sounds.played.clear();

    // A held Ctrl+D: one step and one cue per repeat, until the top of the range.
    for (int repeat = 0; repeat < 7; ++repeat)
        fixture.hotkeys.press(2);
    // From 995 the first four presses reach 999; the other three change nothing and play nothing,
    // hence four cues for seven presses.
    QCOMPARE(form.SpinEditSkoreDomaci->value(), 999);
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), 4);
}

// The step is 5 and the range 10 to 300. A step past an end stops on it: 298 goes to 300, not 303,
// and 12 to 10, not 7. A value off the step isn't rounded: 33 goes to 28.
void TestHotkeyDispatch::sizeSteps_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("up from the design size") << 15 << 30 << 35;
    QTest::newRow("up to the top") << 15 << 295 << 300;
    QTest::newRow("up near the top clamps") << 15 << 298 << 300;
    QTest::newRow("up at the top") << 15 << 300 << 300;
    QTest::newRow("down from the design size") << 16 << 30 << 25;
    QTest::newRow("down near the bottom clamps") << 16 << 12 << 10;
    QTest::newRow("down at the bottom") << 16 << 10 << 10;
    QTest::newRow("down off the step") << 16 << 33 << 28;
}

void TestHotkeyDispatch::sizeSteps()
{
    QFETCH(int, id);
    QFETCH(int, before);
    QFETCH(int, after);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.SpinEditVelikost->setValue(before);
    // Makes sure the spin box took the start value as given, or the result after the press would
    // prove nothing.
    QCOMPARE(form.SpinEditVelikost->value(), before);

    fixture.hotkeys.press(id);
    QCOMPARE(form.SpinEditVelikost->value(), after);
}

void TestHotkeyDispatch::startStopToggles()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    QVERIFY(!form.Timer1->isActive());

    fixture.hotkeys.press(1);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(fixture.sounds.played, QStringList({ QStringLiteral("ding") }));

    // Time passes on the fake clock only, so the test doesn't wait and the second press stops a
    // clock that has run for 1.5 s.
    fixture.time.advanceMs(1500);
    fixture.hotkeys.press(1);
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(
        fixture.sounds.played, QStringList({ QStringLiteral("ding"), QStringLiteral("chord") }));
}

// The kinds are indexes of ComboBoxTypCasu: 0 timeout, 1 game, 2 break. The hotkey goes to 0 only
// while the clock is stopped; while it runs, the kind stays and the clock isn't disturbed.
void TestHotkeyDispatch::timeoutSwitch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("kindAfter");

    QTest::newRow("game, stopped: switches") << 1 << false << 0;
    QTest::newRow("break, stopped: switches") << 2 << false << 0;
    QTest::newRow("game, running: nothing") << 1 << true << 1;
    QTest::newRow("timeout, stopped: nothing") << 0 << false << 0;
}

void TestHotkeyDispatch::timeoutSwitch()
{
    QFETCH(int, kind);
    QFETCH(bool, running);
    QFETCH(int, kindAfter);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    // Selecting by program is followed by a direct call of the change handler, so the window is
    // brought in line with the new kind. Both are skipped when the window starts with that kind
    // already.
    if (form.ComboBoxTypCasu->currentIndex() != kind) {
        form.ComboBoxTypCasu->setCurrentIndex(kind);
        form.ComboBoxTypCasuChange();
    }
    if (running)
        form.PStartStop();
    // Read after the setup and before the press, as the value that must stay when nothing
    // switches.
    const int startedRecords = form.AktualniTyp;

    fixture.hotkeys.press(14);

    QCOMPARE(form.ComboBoxTypCasu->currentIndex(), kindAfter);
    QCOMPARE(form.Timer1->isActive(), running);
    // The records follow the selector only when it really switched.
    QCOMPARE(form.AktualniTyp, kindAfter == kind ? startedRecords : 0);
}

void TestHotkeyDispatch::hidesAndRestoresPanel()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    // A child widget counts as visible only while its window is shown, so the checks of
    // isVisible() below need this.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.GroupBoxHodnoty->isVisible());

    fixture.hotkeys.press(17);
    QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 1);
    QVERIFY(!form.GroupBoxHodnoty->isVisible());

    fixture.hotkeys.press(17);
    QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 0);
    QVERIFY(form.GroupBoxHodnoty->isVisible());
}

// 0 and 24 are the nearest neighbours of the valid range 1 to 23.
void TestHotkeyDispatch::ignoresUnknownIds_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("0") << 0;
    QTest::newRow("24") << 24;
    QTest::newRow("-1") << -1;
    QTest::newRow("0x312") << 0x312;
}

void TestHotkeyDispatch::ignoresUnknownIds()
{
    QFETCH(int, id);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    // Non-zero values, so that a stray reset to 0 would show in the comparison as well as a step.
    form.SpinEditSkoreDomaci->setValue(5);
    form.SpinEditTimeoutyHoste->setValue(9);
    fixture.sounds.played.clear();
    const Snapshot before = Snapshot::of(form, fixture.sounds);

    fixture.hotkeys.press(id);
    QVERIFY(Snapshot::of(form, fixture.sounds) == before);
}

void TestHotkeyDispatch::actsWhileCloseQuestionIsOpen()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The question's own loop delivers the hotkeys; No keeps the window.
    fixture.messages.whileOpen = [&fixture] {
        // Both presses arrive before close() has returned, with the question still open: one adds
        // a goal, the other starts the clock.
        fixture.hotkeys.press(2);
        fixture.hotkeys.press(1);
    };
    fixture.messages.answers.enqueue(MessageBoxResult::No);
    QVERIFY(!form.close());

    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(form.SpinEditSkoreDomaci->value(), 1);
    QVERIFY(form.Timer1->isActive());
    QVERIFY(form.isVisible());
}

// The match's own: a 2:00 penalty without a number for each team, the horn (again at each
// press, which restarts it), and the match window shown without taking the keyboard.
void TestHotkeyDispatch::matchActions()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    fixture.hotkeys.press(hotkeyId(WindowAction::HomePenalty));
    fixture.hotkeys.press(hotkeyId(WindowAction::GuestPenalty));
    fixture.hotkeys.press(hotkeyId(WindowAction::GuestPenalty));
    // A reference to the live state, so the checks and the loop further down see each new penalty
    // without asking the board again.
    const BoardState &state = form.board()->state();
    QCOMPARE(state.homeTeam.timedPenalties.size(), 1);
    QCOMPARE(state.guestTeam.timedPenalties.size(), 2);
    for (const TimedPenalty &p : state.homeTeam.timedPenalties + state.guestTeam.timedPenalties) {
        // Lengths are in tenths of a second: 2:00 is 120 s, so 1200.
        QCOMPARE(p.length, qint64(1200));
        QCOMPARE(p.player, 0);
    }
    // A full list refuses the next one, and says so.
    while (state.homeTeam.timedPenalties.size() < kMostTimedPenalties)
        fixture.hotkeys.press(hotkeyId(WindowAction::HomePenalty));
    // Filling the list to its limit of 20 is no problem in itself; only the press after that is
    // refused, and it leaves the size as it was.
    QVERIFY(fixture.problems.reported.isEmpty());
    fixture.hotkeys.press(hotkeyId(WindowAction::HomePenalty));
    QCOMPARE(state.homeTeam.timedPenalties.size(), kMostTimedPenalties);
    QCOMPARE(fixture.problems.reported,
        QStringList({ "trest na čas nelze přidat: tým už má 20 trestů na čas" }));

    fixture.sounds.played.clear();
    fixture.hotkeys.press(hotkeyId(WindowAction::Horn));
    fixture.hotkeys.press(hotkeyId(WindowAction::Horn));
    QCOMPARE(fixture.sounds.played, QStringList({ "horn", "horn" }));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.matchWindow()->isVisible());
    fixture.hotkeys.press(hotkeyId(WindowAction::MatchWindow));
    QVERIFY(form.matchWindow()->isVisible());
    QVERIFY(form.matchWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(form.matchWindow()->windowTitle(), QStringLiteral("Velorina - zápas"));
    // One row per penalty of both teams: 20 home and 2 guest make 22.
    QCOMPARE(form.matchWindow()->penaltyRows().size(), kMostTimedPenalties + 2);
}

// Sets up the application object that widgets need and runs the private slots. The .moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHotkeyDispatch)
#include "tst_hotkey_dispatch.moc"
