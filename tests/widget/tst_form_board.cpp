/*
 * Compares the state a board publisher holds with an independent reading of the window's widgets.
 * shownState() builds that reading, differences() names the fields that disagree, and Mirror
 * repeats the comparison inside each publication while a table row drives the window. The
 * remaining tests run board actions, first against the matching hotkey in a second window, then at
 * the ends of the fields' ranges and in the cases where a timeout is refused. A window has to
 * exist before its publisher is watched, so Mirror and the signal spies are attached after the
 * form is made and count only what follows.
 */
#include "board/board_state.h"
#include "support/clock_form.h"
#include "ui/hotkey_table.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// QTest keeps the cells of a data table as meta-type values, and two tables here have a
// BoardAction column. The declaration has to stand at global scope and ahead of the first
// addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(BoardAction)

// The board state follows the display area step by step: whenever the window publishes, the
// state equals what the display shows at that moment, and after every handler nothing shown
// is missing from it. Actions from outside run the hotkeys' own paths.
class TestFormBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAsTheDisplayShows();
    void startsFromTheSettingsFile();
    void usesThePublisherItIsGiven();
    // A slot whose name ends in _data is not run as a test. QTest calls it first to fill the
    // table, then runs the slot of the same name without the ending once per row, so the two names
    // must change together.
    void mirrorsEveryDisplayWrite_data();
    void mirrorsEveryDisplayWrite();
    void tickPublishesEveryTenth();
    void actionRunsTheHotkeyPath_data();
    void actionRunsTheHotkeyPath();
    void actionAtTheEndOfItsRange_data();
    void actionAtTheEndOfItsRange();
    void timeoutActionRefusals();
};

namespace {

// QColor::rgb() returns 0xAARRGGBB with the alpha in the top byte. The mask drops it, so an opaque
// QColor(1, 2, 3) gives 0x010203 and can be compared with the colour numbers in BoardState.
quint32 rgb(const QColor &color)
{
    return quint32(color.rgb()) & 0xffffffu;
}

// Marks are numbered 1 to 9 and element 0 of the array is left alone. isHidden() reads a mark's
// own flag, so the count is right even in tests that never show the window, where isVisible()
// would be false for all of them.
int shownMarks(Shape *const (&row)[10])
{
    int shown = 0;
    for (int number = 1; number <= 9; ++number)
        shown += row[number]->isHidden() ? 0 : 1;
    return shown;
}

// What the display area and the clock's fields show, read from the widgets. The window never
// builds its state this way; this is the test's independent reading.
BoardState shownState(const THlavniForm &form)
{
    // The revision is not filled in, because no widget shows it; Mirror follows it separately.
    BoardState s;
    // toInt() gives 0 for a caption that is not a number, so a damaged caption reads as 0 here and
    // shows up as a difference only when the state holds something else.
    s.home = { form.SkoreDomaci->caption().toInt(), form.TrestySetyDomaci->caption().toInt(),
        shownMarks(form.ShapeDomaci) };
    s.guest = { form.SkoreHoste->caption().toInt(), form.TrestySetyHoste->caption().toInt(),
        shownMarks(form.ShapeHoste) };
    s.period = form.CastUtkani->caption().toInt();
    s.periodShown = !form.CastUtkani->isHidden();
    // One flag covers both teams: hiding either caption is enough to make it false.
    s.penaltiesShown = !form.TrestySetyDomaci->isHidden() && !form.TrestySetyHoste->isHidden();
    // The two clock texts come from different widgets and may differ. After 1.2 seconds of
    // running, the big clock reads "00:01" while the start field reads "00:01.2".
    s.clockText = form.Cas->caption();
    s.clockFull = form.MaskEditStartCas->fieldText();
    s.running = form.Timer1->isActive();
    // The index is cast straight to TimeKind, so the order of the entries in the combo box must
    // stay that of the enum's values.
    s.kind = TimeKind(form.ComboBoxTypCasu->currentIndex());
    s.countdown = form.Pozpatku->isChecked();
    s.stopText = form.MaskEditStopCas->fieldText();
    s.periodColor = rgb(form.CastUtkani->fontColor());
    s.digitsColor = rgb(form.Cas->fontColor());
    s.penaltiesColor = rgb(form.TrestySetyHoste->fontColor());
    // Each colour is sampled from a single widget that wears it. The last guest mark stands for
    // all the timeout marks, and it has a brush colour whether or not it is shown.
    s.timeoutsColor = rgb(form.ShapeHoste[9]->brushColor());
    s.backgroundColor = rgb(form.Cas->color());
    s.digitSize = form.Cas->font().pointSize();
    s.panelHidden = form.GroupBoxTimer->isHidden();
    return s;
}

// The fields in which two states differ, for a readable failure.
QStringList differences(const BoardState &a, const BoardState &b)
{
    // Each entry reads name=first/second, for example "home.score=3/4", with the value from a on
    // the left. An empty list means agreement, which is why callers compare with QStringList(): a
    // failure then has the differing fields in hand. The revision is left out on purpose, so
    // windows with different histories can be compared. A new field of BoardState has to be added
    // both here and in shownState(), or these tests pass over it.
    QStringList out;
    auto check = [&](const char *name, auto x, auto y) {
        if (x != y)
            out << QString::fromLatin1(name) + QLatin1Char('=') + QVariant::fromValue(x).toString()
                    + QStringLiteral("/") + QVariant::fromValue(y).toString();
    };
    check("home.score", a.home.score, b.home.score);
    check("home.penalties", a.home.penalties, b.home.penalties);
    check("home.timeouts", a.home.timeouts, b.home.timeouts);
    check("guest.score", a.guest.score, b.guest.score);
    check("guest.penalties", a.guest.penalties, b.guest.penalties);
    check("guest.timeouts", a.guest.timeouts, b.guest.timeouts);
    check("period", a.period, b.period);
    check("periodShown", a.periodShown, b.periodShown);
    check("penaltiesShown", a.penaltiesShown, b.penaltiesShown);
    check("clockText", a.clockText, b.clockText);
    check("clockFull", a.clockFull, b.clockFull);
    check("running", a.running, b.running);
    // The enum is compared as an int so that its value can be turned into text by QVariant.
    check("kind", int(a.kind), int(b.kind));
    check("countdown", a.countdown, b.countdown);
    check("stopText", a.stopText, b.stopText);
    check("periodColor", a.periodColor, b.periodColor);
    check("digitsColor", a.digitsColor, b.digitsColor);
    check("penaltiesColor", a.penaltiesColor, b.penaltiesColor);
    check("timeoutsColor", a.timeoutsColor, b.timeoutsColor);
    check("backgroundColor", a.backgroundColor, b.backgroundColor);
    check("digitSize", a.digitSize, b.digitSize);
    check("panelHidden", a.panelHidden, b.panelHidden);
    return out;
}

// Watches every publication: at each one the state must equal the display of that moment,
// and the revision must grow by exactly one.
struct Mirror
{
    // Faults are collected instead of checked on the spot, because a QCOMPARE inside the connected
    // lambda would leave only that lambda and the test would carry on. The test compares the list
    // once the step is over.
    QStringList faults;
    int published = 0;

    // The lambda holds this and a reference to the form, and the connection lasts as long as the
    // publisher does. A Mirror must therefore stay where it was built, neither copied nor moved,
    // and nothing may be published after it is gone.
    explicit Mirror(THlavniForm &form)
    {
        // The revision at this moment is the baseline, so publications made while the window was
        // being set up are not counted.
        quint64 last = form.board()->state().revision;
        // Sender and receiver live in one thread, so the lambda runs inside the emission, in the
        // middle of the handler that published. A widget written after the publication instead of
        // before it is caught here, even if everything agrees again when the handler returns.
        QObject::connect(form.board(), &BoardPublisher::changed, form.board(),
            [this, &form, last](const BoardState &state) mutable {
                ++published;
                if (state.revision != last + 1)
                    faults << QStringLiteral("revision %1 after %2").arg(state.revision).arg(last);
                // Taking over the received number keeps one gap from being reported again and
                // again: with 5, 7, 8 the fault is "revision 7 after 5", and 8 then passes.
                last = state.revision;
                const QStringList diff = differences(state, shownState(form));
                if (!diff.isEmpty())
                    faults << QStringLiteral("at revision %1: %2")
                                  .arg(state.revision)
                                  .arg(diff.join(QStringLiteral(", ")));
            });
    }
};

using Step = std::function<void(FormFixture &, THlavniForm &)>;

// Sends real key events, so the text goes through the same path as an operator's typing, unlike
// setValue(). Selecting everything first makes the typed text replace the old one. The window must
// already be shown for the focus to take hold, which is the caller's job.
void typeInto(SpinEdit *spin, const QString &typed)
{
    spin->lineEdit()->setFocus(Qt::MouseFocusReason);
    spin->lineEdit()->selectAll();
    QTest::keyClicks(spin->lineEdit(), typed);
}

// Runs a whole period of a second from "00:00.0" to "00:01.0" and lets the notice close.
void playToTheEnd(FormFixture &fixture, THlavniForm &form)
{
    // The times given to tickAt() count from the start of the run, not from the previous tick: 400
    // ms is an ordinary tick on the way and 1000 ms lands exactly on the stop text.
    setClock(form, QStringLiteral("00:00.0"), QStringLiteral("00:01.0"), false);
    form.StartStopClick();
    tickAt(fixture, 400);
    tickAt(fixture, 1000);
}

// The field an action steps and where the board shows it.
struct Target
{
    SpinEdit *field = nullptr;
    std::function<int(const BoardState &)> read;
};

// The up and down actions of a field share one target. Actions that step no field, such as
// StartStop, get an empty Target with a null field and a read function that must not be called, so
// callers check the field first.
Target targetOf(THlavniForm &form, BoardAction action)
{
    using A = BoardAction;
    switch (action) {
    case A::HomeScoreUp:
    case A::HomeScoreDown:
        return { form.SpinEditSkoreDomaci, [](auto &s) { return s.home.score; } };
    case A::GuestScoreUp:
    case A::GuestScoreDown:
        return { form.SpinEditSkoreHoste, [](auto &s) { return s.guest.score; } };
    case A::HomePenaltiesUp:
    case A::HomePenaltiesDown:
        return { form.SpinEditTrestySetyDomaci, [](auto &s) { return s.home.penalties; } };
    case A::GuestPenaltiesUp:
    case A::GuestPenaltiesDown:
        return { form.SpinEditTrestySetyHoste, [](auto &s) { return s.guest.penalties; } };
    case A::HomeTimeoutsUp:
    case A::HomeTimeoutsDown:
        return { form.SpinEditTimeoutyDomaci, [](auto &s) { return s.home.timeouts; } };
    case A::GuestTimeoutsUp:
    case A::GuestTimeoutsDown:
        return { form.SpinEditTimeoutyHoste, [](auto &s) { return s.guest.timeouts; } };
    case A::PeriodUp:
    case A::PeriodDown:
        return { form.SpinEditCastUtkani, [](auto &s) { return s.period; } };
    case A::SizeUp:
    case A::SizeDown:
        return { form.SpinEditVelikost, [](auto &s) { return s.digitSize; } };
    default:
        return {};
    }
}

} // namespace

void TestFormBoard::startsAsTheDisplayShows()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    const BoardState &state = form.board()->state();
    // Comes before the fixed values below: state and display could both be wrong in the same way,
    // and only those values would show it.
    QCOMPARE(differences(state, shownState(form)), QStringList());
    QVERIFY(state.revision > 0);
    QCOMPARE(state.clockFull, QStringLiteral("00:00.0"));
    QCOMPARE(state.stopText, QStringLiteral("30:00.0"));
    QCOMPARE(state.kind, TimeKind::Game);
    QCOMPARE(state.period, 1);
    QCOMPARE(state.digitSize, 30);
}

void TestFormBoard::startsFromTheSettingsFile()
{
    // Declared before the fixture, so the directory is removed only after the fixture is gone.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zapas.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Velorina]\r\nHraCas=20:00.0\r\nHraPozpatkuAN=1\r\nVelikost=55\r\n"
               "BarvaCast=0000ff\r\nBarvaCislice=00ff00\r\nBarvaTrestySety=ff0000\r\n"
               "BarvaTimeouty=123456\r\nBarvaPozadi=654321\r\n");
    // Closing flushes the buffered text to disk; the window created next would otherwise find the
    // file empty or cut short.
    file.close();
    FormFixture fixture(QStringLiteral("/nonexistent/velorina"), { ini });
    THlavniForm &form = fixture.create();
    const BoardState &state = form.board()->state();
    QCOMPARE(differences(state, shownState(form)), QStringList());
    QCOMPARE(state.clockFull, QStringLiteral("20:00.0"));
    QVERIFY(state.countdown);
    QCOMPARE(state.digitSize, 55);
    // Whatever byte order the file uses, the board holds what the display draws.
    QCOMPARE(state.periodColor, rgb(form.PanelBarvaCastUtkani->color()));
    QCOMPARE(state.backgroundColor, rgb(form.PanelBarvaPozadi->color()));
    // Guards the colour comparisons above, which would also pass if no colour had been read and
    // both sides kept one default. The file gives 0000ff and 00ff00; with the bytes reversed the
    // first becomes ff0000 and the second stays, so the two differ in either order.
    QVERIFY(state.periodColor != state.digitsColor);
}

void TestFormBoard::usesThePublisherItIsGiven()
{
    FormFixture fixture;
    BoardPublisher publisher;
    // Must be set before create(), as the window takes its publisher while it is being made.
    fixture.board = &publisher;
    THlavniForm &form = fixture.create();
    QCOMPARE(form.board(), &publisher);
    // Attached after create(), so the publications of the start are not in the count and one step
    // of the score gives exactly one.
    QSignalSpy spy(&publisher, &BoardPublisher::changed);
    form.SpinEditSkoreHoste->stepUp();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(publisher.state().guest.score, 1);
}

void TestFormBoard::mirrorsEveryDisplayWrite_data()
{
    // Each row is a function that drives a window of its own, so rows cannot influence each other.
    // The comparison itself is in mirrorsEveryDisplayWrite(); checks inside a row only make sure
    // that the interesting moment was really reached.
    QTest::addColumn<Step>("step");
    // Takes the row as a Step so that the lambda is converted before it is stored. Streamed
    // directly, it would carry its own closure type, which does not match the column's type.
    auto row = [](const char *name, Step step) { QTest::newRow(name) << step; };

    row("home score up and down", [](FormFixture &, THlavniForm &f) {
        f.SpinEditSkoreDomaci->stepUp();
        f.SpinEditSkoreDomaci->stepUp();
        f.SpinEditSkoreDomaci->stepDown();
    });
    row("guest score assigned",
        [](FormFixture &, THlavniForm &f) { f.SpinEditSkoreHoste->setValue(999); });
    // A typed value reaches the state while the field still has the focus, even one outside the
    // range. Only leaving the field corrects it: -5 is published first and 0 afterwards, and the
    // mirror must hold at both moments.
    row("typed score, out of range, then left", [](FormFixture &, THlavniForm &f) {
        f.show();
        // A failed check in here leaves just the lambda. QTest still records the failure for the
        // row, while mirrorsEveryDisplayWrite() goes on with its own comparisons.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        typeInto(f.SpinEditSkoreDomaci, QStringLiteral("-5"));
        QCOMPARE(f.board()->state().home.score, -5);
        f.SpinEditVelikost->lineEdit()->setFocus(Qt::TabFocusReason);
        // Retried while events are processed, since the correction need not be finished at the
        // moment the focus is moved.
        QTRY_COMPARE(f.SpinEditSkoreDomaci->text(), QStringLiteral("0"));
    });
    // Period 0 hides the caption, and any later number has to bring it back, so the row crosses 0
    // in both directions.
    row("period to 0 and back", [](FormFixture &, THlavniForm &f) {
        f.SpinEditCastUtkani->setValue(0);
        QVERIFY(!f.board()->state().periodShown);
        f.SpinEditCastUtkani->setValue(4);
    });
    row("penalties", [](FormFixture &, THlavniForm &f) {
        f.SpinEditTrestySetyDomaci->stepUp();
        f.SpinEditTrestySetyHoste->setValue(9);
    });
    row("timeouts", [](FormFixture &, THlavniForm &f) {
        f.SpinEditTimeoutyDomaci->setValue(3);
        f.SpinEditTimeoutyHoste->setValue(9);
        f.SpinEditTimeoutyHoste->setValue(0);
    });
    // Switching off one team makes the shared flag false. The step that follows changes a caption
    // that is hidden, and the state must still take the number over.
    row("penalty switches", [](FormFixture &, THlavniForm &f) {
        f.CheckBoxTrestySetyHoste->setChecked(false);
        QVERIFY(!f.board()->state().penaltiesShown);
        f.SpinEditTrestySetyHoste->stepUp();
        f.CheckBoxTrestySetyDomaci->click();
    });
    // The ticks cover a tick within the first tenth, one on a tenth and jumps over several. From
    // 12:34.5 the field goes through 12:34.5, 12:34.6, 12:35.0, 12:35.5 and 12:37.1.
    row("start, ticks, stop", [](FormFixture &x, THlavniForm &f) {
        setClock(f, QStringLiteral("12:34.5"), QStringLiteral("30:00.0"), false);
        f.StartStopClick();
        for (int ms : { 10, 100, 560, 1000, 2600 })
            tickAt(x, ms);
        f.StartStopClick();
    });
    row("counting down", [](FormFixture &x, THlavniForm &f) {
        setClock(f, QStringLiteral("00:10.0"), QStringLiteral("00:00.0"), true);
        f.PStartStop();
        tickAt(x, 1500);
        f.PStartStop();
    });
    row("end of a game period", [](FormFixture &x, THlavniForm &f) {
        playToTheEnd(x, f);
        QCOMPARE(f.board()->state().kind, TimeKind::Break);
    });
    // The hotkey arrives while the tick's handler is still waiting on the open notice, so its
    // publications are nested inside that handler and have to match the display as well.
    row("hotkey during the end notice", [](FormFixture &x, THlavniForm &f) {
        x.messages.whileOpen = [&f] { f.WMHotKey(2); };
        playToTheEnd(x, f);
    });
    // The stop text is cut to 00:01.0 so that a single tick at 1000 ms ends the timeout. The game
    // time from before the hotkey must then be back in the clock.
    row("timeout by hotkey and its end", [](FormFixture &x, THlavniForm &f) {
        setClock(f, QStringLiteral("12:34.5"), QStringLiteral("30:00.0"), false);
        f.WMHotKey(14);
        QCOMPARE(f.board()->state().kind, TimeKind::Timeout);
        f.MaskEditStopCas->setFieldText(QStringLiteral("00:01.0"));
        f.StartStopClick();
        tickAt(x, 1000);
        QCOMPARE(f.board()->state().clockFull, QStringLiteral("12:34.5"));
    });
    row("kind picked by the operator", [](FormFixture &, THlavniForm &f) {
        f.ComboBoxTypCasu->setCurrentIndex(2);
        f.ComboBoxTypCasuChange();
        f.ComboBoxTypCasu->setCurrentIndex(1);
        f.ComboBoxTypCasuChange();
    });
    row("direction", [](FormFixture &, THlavniForm &f) {
        f.Pozpatku->click();
        QVERIFY(f.board()->state().countdown);
    });
    row("time fields corrected", [](FormFixture &, THlavniForm &f) {
        f.MaskEditStartCas->setFieldText(QStringLiteral("7x:99.x"));
        f.MaskEditStopCas->setFieldText(QStringLiteral("4 :5 .6"));
    });
    row("colours", [](FormFixture &, THlavniForm &f) {
        f.PBarvaCastUtkani(QColor(1, 2, 3));
        f.PBarvaCislice(QColor(10, 20, 30));
        f.PBarvaTrestySety(QColor(200, 100, 50));
        f.PBarvaTimeouty(QColor(0, 128, 255));
        f.PBarvaPozadi(QColor(7, 7, 7));
    });
    // The second answer is an invalid QColor, which is what a Qt colour dialog returns when it is
    // cancelled. Whatever the handler does with it, display and state have to stay equal.
    row("colour chosen at a swatch", [](FormFixture &x, THlavniForm &f) {
        x.colors.choices.enqueue(QColor(9, 8, 7));
        f.PanelBarvaCisliceClick();
        x.colors.choices.enqueue(QColor());
        f.PanelBarvaPozadiClick();
    });
    row("digit size", [](FormFixture &, THlavniForm &f) {
        f.WMHotKey(15);
        f.SpinEditVelikost->setValue(300);
        f.WMHotKey(16);
        f.SpinEditVelikost->setValue(1);
    });
    row("panel hidden and restored", [](FormFixture &, THlavniForm &f) {
        f.PSchovatObnovit();
        QVERIFY(f.board()->state().panelHidden);
        f.SpeedButtonSchovatObnovitClick();
    });
    // All the presses go to one window in ascending order, so each starts from whatever the one
    // before it left behind.
    row("every hotkey", [](FormFixture &x, THlavniForm &) {
        for (int id = 1; id <= 21; ++id)
            x.hotkeys.press(id);
    });
    row("window resized", [](FormFixture &, THlavniForm &f) { f.resize(1200, 700); });
}

void TestFormBoard::mirrorsEveryDisplayWrite()
{
    QFETCH(Step, step);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // Kept as a copy, so that the revision from before the step is still at hand after the window
    // has published more.
    const BoardState before = form.board()->state();
    // Placed after createClockForm() so that setting up the window adds nothing to the count.
    Mirror mirror(form);

    step(fixture, form);

    QCOMPARE(mirror.faults, QStringList());
    const BoardState &after = form.board()->state();
    QCOMPARE(differences(after, shownState(form)), QStringList());
    // Ties the counter to the signal. Mirror sees only what is announced, so a revision raised
    // without a signal, after the last publication, shows up here.
    QCOMPARE(after.revision, before.revision + quint64(mirror.published));
    // A row that changes nothing would prove nothing (the resize is the one meant to).
    QVERIFY(mirror.published > 0 || QByteArray(QTest::currentDataTag()) == "window resized");
}

void TestFormBoard::tickPublishesEveryTenth()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.StartStopClick();
    QStringList fulls;
    QStringList expected;
    for (int tenth = 1; tenth <= 12; ++tenth) {
        tickAt(fixture, tenth * 100);
        fulls << form.board()->state().clockFull;
        // The seconds are padded to two digits: tenth 7 gives "00:00.7", and tenth 12 gives 12 /
        // 10 = 1 and 12 % 10 = 2, so "00:01.2".
        expected
            << QStringLiteral("00:%1.%2").arg(tenth / 10, 2, 10, QLatin1Char('0')).arg(tenth % 10);
    }
    QCOMPARE(fulls, expected);
    // The caption stays without tenths while the clock runs, although clockFull has reached
    // "00:01.2".
    QCOMPARE(form.board()->state().clockText, QStringLiteral("00:01"));
    QVERIFY(form.board()->state().running);
}

void TestFormBoard::actionRunsTheHotkeyPath_data()
{
    QTest::addColumn<BoardAction>("action");
    // The rows come from allActions(), so an action added to that list is tested without touching
    // this table.
    for (BoardAction action : allActions())
        QTest::newRow(qPrintable(actionName(action))) << action;
}

// Windows in the same state: one gets the hotkey, one the action and, for the period, one
// the field's arrow. Everything shown, every cue and every notice must come out the same.
void TestFormBoard::actionRunsTheHotkeyPath()
{
    QFETCH(BoardAction, action);
    FormFixture byKey;
    FormFixture byAction;
    FormFixture byArrow;
    for (FormFixture *fixture : { &byKey, &byAction, &byArrow }) {
        THlavniForm &form = createClockForm(*fixture);
        // Values in the middle of the ranges leave room both ways. At 0 or 9 a refused step would
        // leave all the windows equal and the comparison would say little.
        form.SpinEditSkoreDomaci->setValue(5);
        form.SpinEditSkoreHoste->setValue(5);
        form.SpinEditTrestySetyDomaci->setValue(2);
        form.SpinEditTrestySetyHoste->setValue(2);
        form.SpinEditTimeoutyDomaci->setValue(2);
        form.SpinEditTimeoutyHoste->setValue(2);
        // Forgets whatever cues the setup caused, so the lists compared below hold only the
        // action's own.
        fixture->sounds.played.clear();
    }
    const BoardState start = byKey.form->board()->state();

    byKey.hotkeys.press(hotkeyId(action));
    byAction.form->runAction(action);

    const BoardState &key = byKey.form->board()->state();
    const BoardState &act = byAction.form->board()->state();
    QCOMPARE(differences(act, key), QStringList());
    if (action == BoardAction::PeriodUp || action == BoardAction::PeriodDown) {
        // The key goes to the field's line edit, which is where an operator's arrow press would
        // arrive.
        QTest::keyClick(byArrow.form->SpinEditCastUtkani->lineEdit(),
            action == BoardAction::PeriodUp ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(differences(act, byArrow.form->board()->state()), QStringList());
        QCOMPARE(byAction.sounds.played, byArrow.sounds.played);
    }
    // Agreement between two windows is not enough, since both states could have missed the same
    // change; this ties one of them to its own display.
    QCOMPARE(differences(act, shownState(*byAction.form)), QStringList());
    QCOMPARE(byAction.sounds.played, byKey.sounds.played);
    QCOMPARE(byAction.messages.shown.size(), byKey.messages.shown.size());
    // Every action does something from this middle state.
    QVERIFY2(!act.sameContent(start), "the action changed nothing");
}

void TestFormBoard::actionAtTheEndOfItsRange_data()
{
    // The rows spell out the ranges: 0 to 999 for scores, 0 to 9 for penalties, timeouts and the
    // period, 10 to 300 for the digit size. Where value and after are equal the action has to be
    // refused. Rows just short of an end must land exactly on it, as 298 to 300 and 12 to 10 do.
    QTest::addColumn<BoardAction>("action");
    QTest::addColumn<int>("value"); // the value set before the action
    QTest::addColumn<int>("after");
    using A = BoardAction;
    QTest::newRow("home score at 999") << A::HomeScoreUp << 999 << 999;
    QTest::newRow("home score at 0") << A::HomeScoreDown << 0 << 0;
    QTest::newRow("home score at 998") << A::HomeScoreUp << 998 << 999;
    QTest::newRow("guest score at 999") << A::GuestScoreUp << 999 << 999;
    QTest::newRow("guest score at 0") << A::GuestScoreDown << 0 << 0;
    QTest::newRow("home penalties at 9") << A::HomePenaltiesUp << 9 << 9;
    QTest::newRow("home penalties at 0") << A::HomePenaltiesDown << 0 << 0;
    QTest::newRow("guest penalties at 9") << A::GuestPenaltiesUp << 9 << 9;
    QTest::newRow("guest penalties at 0") << A::GuestPenaltiesDown << 0 << 0;
    QTest::newRow("home timeouts at 9") << A::HomeTimeoutsUp << 9 << 9;
    QTest::newRow("home timeouts at 0") << A::HomeTimeoutsDown << 0 << 0;
    QTest::newRow("guest timeouts at 9") << A::GuestTimeoutsUp << 9 << 9;
    QTest::newRow("guest timeouts at 0") << A::GuestTimeoutsDown << 0 << 0;
    QTest::newRow("period at 9") << A::PeriodUp << 9 << 9;
    QTest::newRow("period at 0") << A::PeriodDown << 0 << 0;
    QTest::newRow("period at 1") << A::PeriodDown << 1 << 0;
    QTest::newRow("size at 300") << A::SizeUp << 300 << 300;
    QTest::newRow("size at 298") << A::SizeUp << 298 << 300;
    QTest::newRow("size at 10") << A::SizeDown << 10 << 10;
    QTest::newRow("size at 12") << A::SizeDown << 12 << 10;
}

void TestFormBoard::actionAtTheEndOfItsRange()
{
    QFETCH(BoardAction, action);
    QFETCH(int, value);
    QFETCH(int, after);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    const Target target = targetOf(form, action);
    // An action without a field would give a null pointer here, and the next line would follow it.
    QVERIFY(target.field);
    target.field->setValue(value);
    // Makes sure that the starting value has reached the board, so the revision taken next belongs
    // to it and not to the action.
    QCOMPARE(target.read(form.board()->state()), value);
    const quint64 revision = form.board()->state().revision;
    fixture.sounds.played.clear();

    form.runAction(action);

    QCOMPARE(target.read(form.board()->state()), after);
    QCOMPARE(target.field->value(), after);
    if (after == value) {
        // Refused at the end of the range: nothing published, no cue.
        QCOMPARE(form.board()->state().revision, revision);
        QCOMPARE(fixture.sounds.played, QStringList());
    }
}

void TestFormBoard::timeoutActionRefusals()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);

    // While the clock runs the timeout is refused.
    form.runAction(BoardAction::StartStop);
    tickAt(fixture, 300);
    // A copy from before the refused action, so its revision does not move along with the board.
    const BoardState running = form.board()->state();
    form.runAction(BoardAction::Timeout);
    // An unchanged revision says more than an unchanged kind: nothing at all was published.
    QCOMPARE(form.board()->state().revision, running.revision);
    QCOMPARE(form.board()->state().kind, TimeKind::Game);

    // Stopped, it switches once; a second time it does not reset the running-down timeout.
    form.runAction(BoardAction::StartStop);
    form.runAction(BoardAction::Timeout);
    QCOMPARE(form.board()->state().kind, TimeKind::Timeout);
    // Puts a value into the timeout's clock that a fresh timeout would not have, so a reset by the
    // second action would be visible.
    form.MaskEditStartCas->setFieldText(QStringLiteral("00:42.0"));
    const quint64 revision = form.board()->state().revision;
    form.runAction(BoardAction::Timeout);
    QCOMPARE(form.board()->state().revision, revision);
    QCOMPARE(form.board()->state().clockFull, QStringLiteral("00:42.0"));
}

// Supplies main() with an application object, so this source builds into a test program of its
// own. The moc output is included below because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
QTEST_MAIN(TestFormBoard)
#include "tst_form_board.moc"
