/*
 * Drives the main window's number fields through a fixture of fake services and compares what the
 * labels and rows of marks then show. An enum names a counter, one helper maps it to its input
 * field and another turns its indicator into a short text, so one test body can serve data rows
 * for different counters. Tests put a value in by code, by single keys or by a step, then check
 * the value, the display text and the sounds noted by the fake. Noted sounds are cleared after the
 * set-up and before the action under test, since setting a score already sounds.
 */
#include "support/fakes.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The seven counters and what the display shows for them: the score numbers with their cue,
// the period number, the penalty-or-set numbers and their linked switches, the timeout rows.
class TestFormCounters : public QObject
{
    Q_OBJECT

public:
    // A new value here also needs a case in field() and display() and an entry in kAll. Without
    // the cases field() returns null and display() an empty text, and without the entry steps()
    // does not watch the counter for side effects.
    enum Which {
        HomeScore,
        GuestScore,
        Period,
        HomePenalties,
        GuestPenalties,
        HomeTimeouts,
        GuestTimeouts
    };
    Q_ENUM(Which)

private Q_SLOTS:
    void startState();
    // Qt Test pairs a slot ending in _data with the test of the same name: it runs first, and the
    // test then runs once per row it added. Renaming one of a pair breaks the link.
    void steps_data();
    void steps();
    void cueSoundsBeforeTheNewScoreShows();
    void typedScores_data();
    void typedScores();
    void typedScoreOutOfRangeIsClampedWhenLeft_data();
    void typedScoreOutOfRangeIsClampedWhenLeft();
    void timeoutRowsFillFromTheOuterEdges_data();
    void timeoutRowsFillFromTheOuterEdges();
    void linkedSwitches_data();
    void linkedSwitches();
    void switchSetByCodeLinksToo();
};

namespace {

// Listed by hand because C++ cannot loop over an enum; steps() walks it to see that a step on one
// counter leaves the others alone.
constexpr TestFormCounters::Which kAll[] = {
    TestFormCounters::HomeScore,
    TestFormCounters::GuestScore,
    TestFormCounters::Period,
    TestFormCounters::HomePenalties,
    TestFormCounters::GuestPenalties,
    TestFormCounters::HomeTimeouts,
    TestFormCounters::GuestTimeouts,
};

SpinEdit *field(THlavniForm &form, TestFormCounters::Which which)
{
    // There is no default case, so a compiler that warns about switches can point out an enum
    // value that was forgotten.
    switch (which) {
    case TestFormCounters::HomeScore:
        return form.SpinEditSkoreDomaci;
    case TestFormCounters::GuestScore:
        return form.SpinEditSkoreHoste;
    case TestFormCounters::Period:
        return form.SpinEditCastUtkani;
    case TestFormCounters::HomePenalties:
        return form.SpinEditTrestySetyDomaci;
    case TestFormCounters::GuestPenalties:
        return form.SpinEditTrestySetyHoste;
    case TestFormCounters::HomeTimeouts:
        return form.SpinEditTimeoutyDomaci;
    case TestFormCounters::GuestTimeouts:
        return form.SpinEditTimeoutyHoste;
    }
    // Reached only with a value outside the enum. The tests use the result without a null check.
    return nullptr;
}

// A row of marks as text, mark 1 first: '#' shown, '.' hidden.
QString marks(Shape *const (&row)[10])
{
    // The array has ten places but the marks use 1 to 9, so index 0 is never touched. A count of 3
    // reads as "###......". isHidden() asks for the mark's own state; isVisible() would be false
    // for the whole row as long as the form is not shown.
    QString text;
    for (int number = 1; number <= 9; ++number)
        text += row[number]->isHidden() ? QLatin1Char('.') : QLatin1Char('#');
    return text;
}

QString labelState(const Label *label)
{
    // The caption stays in the text even when the label is hidden, so a test can tell a hidden 2
    // from a hidden 3: "2 hidden" and "3 hidden".
    return label->caption() + (label->isHidden() ? QStringLiteral(" hidden") : QString());
}

// What the display shows for a counter.
QString display(THlavniForm &form, TestFormCounters::Which which)
{
    // Five counters read as a label's caption and the two timeout counters as nine characters, so
    // expected values in the data rows are plain strings for both kinds.
    switch (which) {
    case TestFormCounters::HomeScore:
        return labelState(form.SkoreDomaci);
    case TestFormCounters::GuestScore:
        return labelState(form.SkoreHoste);
    case TestFormCounters::Period:
        return labelState(form.CastUtkani);
    case TestFormCounters::HomePenalties:
        return labelState(form.TrestySetyDomaci);
    case TestFormCounters::GuestPenalties:
        return labelState(form.TrestySetyHoste);
    case TestFormCounters::HomeTimeouts:
        return marks(form.ShapeDomaci);
    case TestFormCounters::GuestTimeouts:
        return marks(form.ShapeHoste);
    }
    return {};
}

int leftOf(QWidget *widget, QWidget *form)
{
    // Positions inside different parents cannot be compared directly, so the widget's own corner
    // is mapped into the form's coordinates. mapTo() needs the form to be an ancestor of the
    // widget.
    return widget->mapTo(form, QPoint(0, 0)).x();
}

// Puts the focus into a field's text and selects all of it, as a click and Ctrl+A would.
void selectAllOf(SpinEdit *spin)
{
    // Keyboard focus arrives only in an active window, so the callers activate the form first and
    // wait for the focus afterwards. The selection makes the first key replace the old number: 9
    // typed over 5 gives 9, not 59.
    spin->lineEdit()->setFocus(Qt::MouseFocusReason);
    spin->lineEdit()->selectAll();
}

} // namespace

void TestFormCounters::startState()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();

    // The plain number also proves that the label is not hidden, since display() would otherwise
    // add " hidden".
    QCOMPARE(display(form, HomeScore), QStringLiteral("0"));
    QCOMPARE(display(form, GuestScore), QStringLiteral("0"));
    QCOMPARE(display(form, Period), QStringLiteral("1"));
    QCOMPARE(display(form, HomePenalties), QStringLiteral("0"));
    QCOMPARE(display(form, GuestPenalties), QStringLiteral("0"));
    QCOMPARE(display(form, HomeTimeouts), QStringLiteral("........."));
    QCOMPARE(display(form, GuestTimeouts), QStringLiteral("........."));
    QVERIFY(form.CheckBoxTrestySetyDomaci->isChecked());
    QVERIFY(form.CheckBoxTrestySetyHoste->isChecked());
    for (int number = 1; number <= 9; ++number) {
        // The tag must equal the array index, so mark 1 of the row is also the mark that carries
        // number 1.
        QCOMPARE(form.ShapeDomaci[number]->tag(), number);
        QCOMPARE(form.ShapeHoste[number]->tag(), number);
    }
    // Building the window and giving the fields their first values must make no sound.
    QVERIFY(fixture.sounds.played.isEmpty());
}

void TestFormCounters::steps_data()
{
    QTest::addColumn<Which>("which");
    // The value typed into the field before the step; delta is then added, and value and shown are
    // what must result. The cues column counts the sounds of the step alone, not those of the
    // set-up.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cues");

    QTest::newRow("home score up") << HomeScore << 0 << +1 << 1 << "1" << 1;
    QTest::newRow("home score 3 down") << HomeScore << 3 << -1 << 2 << "2" << 1;
    // The step asks for 1000 and the field holds 999. Nothing has changed, so there is no cue
    // either.
    QTest::newRow("home score up at 999") << HomeScore << 999 << +1 << 999 << "999" << 0;
    QTest::newRow("home score down at 0") << HomeScore << 0 << -1 << 0 << "0" << 0;
    QTest::newRow("guest score up to 10") << GuestScore << 9 << +1 << 10 << "10" << 1;
    QTest::newRow("guest score up at 999") << GuestScore << 999 << +1 << 999 << "999" << 0;
    QTest::newRow("guest score down at 0") << GuestScore << 0 << -1 << 0 << "0" << 0;
    // Period 0 hides the label but its caption still becomes "0", hence "0 hidden". The next row
    // checks that the way back to 1 shows it again.
    QTest::newRow("period to 0 hides") << Period << 1 << -1 << 0 << "0 hidden" << 0;
    QTest::newRow("period back to 1") << Period << 0 << +1 << 1 << "1" << 0;
    QTest::newRow("period up at 9") << Period << 9 << +1 << 9 << "9" << 0;
    QTest::newRow("period down at 0") << Period << 0 << -1 << 0 << "0 hidden" << 0;
    QTest::newRow("home penalties up") << HomePenalties << 4 << +1 << 5 << "5" << 0;
    QTest::newRow("home penalties up at 9") << HomePenalties << 9 << +1 << 9 << "9" << 0;
    QTest::newRow("guest penalties down") << GuestPenalties << 1 << -1 << 0 << "0" << 0;
    QTest::newRow("guest penalties down at 0") << GuestPenalties << 0 << -1 << 0 << "0" << 0;
    QTest::newRow("home timeouts 0 to 1") << HomeTimeouts << 0 << +1 << 1 << "#........" << 0;
    QTest::newRow("home timeouts 2 to 3") << HomeTimeouts << 2 << +1 << 3 << "###......" << 0;
    QTest::newRow("home timeouts up at 9") << HomeTimeouts << 9 << +1 << 9 << "#########" << 0;
    QTest::newRow("home timeouts 1 to 0") << HomeTimeouts << 1 << -1 << 0 << "........." << 0;
    QTest::newRow("guest timeouts 8 to 9") << GuestTimeouts << 8 << +1 << 9 << "#########" << 0;
    QTest::newRow("guest timeouts 9 to 8") << GuestTimeouts << 9 << -1 << 8 << "########." << 0;
    QTest::newRow("guest timeouts down at 0") << GuestTimeouts << 0 << -1 << 0 << "........." << 0;
    // A typed score out of range steps from what it holds and lands inside.
    QTest::newRow("typed home score -5 up") << HomeScore << -5 << +1 << 0 << "0" << 1;
}

// A step sets the value plus or minus one, as the buttons, arrow keys and hotkeys do.
void TestFormCounters::steps()
{
    QFETCH(Which, which);
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, cues);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    // Taken before the field is touched, so the last loop also catches an effect that the set-up
    // had on another counter.
    QMap<Which, QString> atStart;
    for (Which other : kAll)
        atStart.insert(other, display(form, other));
    SpinEdit *spin = field(form, which);
    // Through the text, as typing leaves it: a typed score may stand outside the range.
    spin->lineEdit()->setText(QString::number(from));
    // Makes sure the start value was taken over unclamped, -5 included; otherwise the step would
    // begin from another number than the row says.
    QCOMPARE(spin->value(), from);
    const QString before = display(form, which);
    fixture.sounds.played.clear();

    // Created after the start value is in, so it counts just the signals of the step.
    QSignalSpy changes(spin, &SpinEdit::changed);
    // The sum may lie outside the range, and the field has to bring it inside: 0 - 1 is held at 0,
    // and -5 + 1 = -4 also lands on 0, which is a change and sounds once.
    spin->setValue(spin->value() + delta);

    QCOMPARE(spin->value(), value);
    QCOMPARE(display(form, which), shown);
    // The total and the count of "chimes" must both match, so a sound of another name fails the
    // row too.
    QCOMPARE(fixture.sounds.played.size(), cues);
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), cues);
    // A step against a limit must be silent in every way: no changed signal and the same display
    // as before.
    if (value == from) {
        QCOMPARE(changes.size(), 0);
        QCOMPARE(display(form, which), before);
    }
    // The other counters' indicators stay at their start.
    for (Which other : kAll) {
        if (other != which)
            QCOMPARE(display(form, other), atStart.value(other));
    }
}

namespace {
// Notes what the score label shows at the moment each cue sounds.
class CaptionAtCue final : public SoundCues
{
public:
    // Set only once the window exists, because the window needs the sounds in its constructor.
    // play() uses it unchecked, so no cue may sound while the window is being built.
    THlavniForm *form = nullptr;
    QStringList seen;
    void play(const QString &name) override
    {
        // The caption is read inside the call itself, which is what reveals the order: the old
        // number here means the cue came first. It reads the guest label, so only guest score
        // changes give meaningful entries.
        seen.append(name + QLatin1Char(':') + form->SkoreHoste->caption());
    }
};
} // namespace

void TestFormCounters::cueSoundsBeforeTheNewScoreShows()
{
    FormFixture fixture;
    // Declared before the form and therefore destroyed after it, as are the fixture and its fakes,
    // so the window never outlives the services it points to.
    CaptionAtCue cues;
    Services services;
    services.time = &fixture.time;
    services.messages = &fixture.messages;
    services.sounds = &cues;
    services.hotkeys = &fixture.hotkeys;
    services.colors = &fixture.colors;
    // Built here instead of through the fixture's create(), so that this recorder takes the place
    // of the fake sounds.
    THlavniForm form(services, fixture.environment);
    cues.form = &form;

    form.SpinEditSkoreHoste->setValue(1);
    form.SpinEditSkoreHoste->setValue(2);
    form.SpinEditSkoreHoste->setValue(1);
    // Each entry pairs the cue with the number being replaced: going 0, 1, 2, 1 leaves 0, 1 and 2
    // on the label when the three cues sound.
    QCOMPARE(cues.seen, QStringList({ "chimes:0", "chimes:1", "chimes:2" }));
    QCOMPARE(form.SkoreHoste->caption(), QStringLiteral("1"));
}

void TestFormCounters::typedScores_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("passesThrough"); // the display after each key
    QTest::addColumn<int>("value");

    QTest::newRow("12 over 0") << HomeScore << 0 << "12" << QStringList({ "1", "12" }) << 12;
    QTest::newRow("12 over 0, guest")
        << GuestScore << 0 << "12" << QStringList({ "1", "12" }) << 12;
    QTest::newRow("999 over 5") << GuestScore << 5 << "999" << QStringList({ "9", "99", "999" })
                                << 999;
    // A lone sign is not a number yet and reads as the minimum.
    QTest::newRow("-5 over 3") << HomeScore << 3 << "-5" << QStringList({ "0", "-5" }) << -5;
    // Four keys but three steps: the last 0 no longer changes the text, so the display stays at
    // 100 and no fourth cue is due.
    QTest::newRow("1000 over 0") << GuestScore << 0 << "1000" << QStringList({ "1", "10", "100" })
                                 << 100;
}

// Each typed character that changes the text shows at once, with the cue.
void TestFormCounters::typedScores()
{
    QFETCH(Which, which);
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(QStringList, passesThrough);
    QFETCH(int, value);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Key clicks and focus depend on a window that is exposed and active. Both waits are checked,
    // so a desktop that refuses activation fails here and not at some later comparison.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    SpinEdit *spin = field(form, which);
    spin->setValue(from);
    selectAllOf(spin);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(spin->lineEdit()));
    // Setting the start value of a score may itself have sounded; from here on only the keys
    // count.
    fixture.sounds.played.clear();

    QStringList seen;
    for (const QChar c : typed) {
        QTest::keyClick(spin->lineEdit(), c.toLatin1());
        // A text is added only when it differs from the last one, so a key without effect leaves
        // no entry, and the list's length can serve as the expected number of cues.
        if (seen.isEmpty() || seen.last() != display(form, which))
            seen.append(display(form, which));
    }
    QCOMPARE(seen, passesThrough);
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), passesThrough.size());
    QCOMPARE(spin->value(), value);
}

void TestFormCounters::typedScoreOutOfRangeIsClampedWhenLeft_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed"); // empty: the selected text is deleted
    QTest::addColumn<QString>("whileIn"); // the display while the field has the focus
    QTest::addColumn<int>("cuesWhileIn");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("cuesOnLeaving");

    // From 0 the lone sign still reads as 0, yet two cues are expected: the cue follows the change
    // of the text, not of the number. Leaving the field turns -5 into 0, which is one change more.
    QTest::newRow("-5") << HomeScore << 0 << "-5"
                        << "-5" << 2 << "0"
                        << "0" << 1;
    QTest::newRow("-5 guest") << GuestScore << 7 << "-5"
                              << "-5" << 2 << "0"
                              << "0" << 1;
    // An empty field reads as 0, inside the range: leaving it changes nothing.
    QTest::newRow("deleted") << HomeScore << 7 << ""
                             << "0" << 1 << ""
                             << "0" << 0;
    QTest::newRow("in range stays") << GuestScore << 0 << "42"
                                    << "42" << 2 << "42"
                                    << "42" << 0;
}

void TestFormCounters::typedScoreOutOfRangeIsClampedWhenLeft()
{
    QFETCH(Which, which);
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(QString, whileIn);
    QFETCH(int, cuesWhileIn);
    QFETCH(QString, fieldAfter);
    QFETCH(QString, shownAfter);
    QFETCH(int, cuesOnLeaving);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    SpinEdit *spin = field(form, which);
    spin->setValue(from);
    selectAllOf(spin);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(spin->lineEdit()));
    fixture.sounds.played.clear();

    // Typing an empty text would send no key at all, so the selected number is removed with
    // Delete.
    if (typed.isEmpty())
        QTest::keyClick(spin->lineEdit(), Qt::Key_Delete);
    else
        QTest::keyClicks(spin->lineEdit(), typed);
    QCOMPARE(display(form, which), whileIn);
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), cuesWhileIn);

    // Any other field would do; what matters is that the score field loses the focus, as that is
    // when the range is applied.
    form.SpinEditVelikost->lineEdit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!spin->lineEdit()->hasFocus());
    // Compares the text and not the value, because a field left empty has the value 0 but must
    // stay empty.
    QCOMPARE(spin->text(), fieldAfter);
    QCOMPARE(display(form, which), shownAfter);
    // The sounds were not cleared in between, so both phases add up: 2 + 1 = 3 for the -5 rows.
    QCOMPARE(fixture.sounds.count(QStringLiteral("chimes")), cuesWhileIn + cuesOnLeaving);
}

void TestFormCounters::timeoutRowsFillFromTheOuterEdges_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("9") << 9;
}

// By geometry: the home marks shown are the leftmost ones of the window's home row, the guest
// marks the rightmost ones of the guest row.
void TestFormCounters::timeoutRowsFillFromTheOuterEdges()
{
    QFETCH(int, count);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    // The form must be on screen here: isVisible() is false for marks of a form that is not shown,
    // and the positions should be those of the laid-out window.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SpinEditTimeoutyDomaci->setValue(count);
    form.SpinEditTimeoutyHoste->setValue(count);

    QList<int> homeShown, homeHidden, guestShown, guestHidden;
    for (int number = 1; number <= 9; ++number) {
        Shape *home = form.ShapeDomaci[number];
        Shape *guest = form.ShapeHoste[number];
        (home->isVisible() ? homeShown : homeHidden).append(leftOf(home, &form));
        (guest->isVisible() ? guestShown : guestHidden).append(leftOf(guest, &form));
    }
    // With a count of 0 or 9 one of the two lists is empty and the inner comparisons below have
    // nothing to check, so the sizes carry the test in those rows.
    QCOMPARE(homeShown.size(), count);
    QCOMPARE(guestShown.size(), count);
    for (int shown : homeShown) {
        QVERIFY(shown < form.width() / 2);
        for (int hidden : homeHidden)
            QVERIFY2(shown < hidden, "a shown home mark lies right of a hidden one");
    }
    for (int shown : guestShown) {
        // Tests the left edge, so a guest mark has to lie wholly in the right half.
        QVERIFY(shown > form.width() / 2);
        for (int hidden : guestHidden)
            QVERIFY2(shown > hidden, "a shown guest mark lies left of a hidden one");
    }
    if (count >= 1) {
        // The first mark of each side stands at the outer edge of the window.
        QVERIFY(leftOf(form.ShapeDomaci[1], &form) < 10);
        // The guest side is measured from the mark's right edge: in a window 800 wide, a mark 20
        // wide at 775 leaves a gap of 5 and passes.
        QVERIFY(
            form.width() - (leftOf(form.ShapeHoste[1], &form) + form.ShapeHoste[1]->width()) < 10);
    }
}

void TestFormCounters::linkedSwitches_data()
{
    QTest::addColumn<bool>("guestFirst");
    QTest::newRow("guest box clicked") << true;
    QTest::newRow("home box clicked") << false;
}

// A click on either box sets both and shows or hides both numbers; the counters go on
// updating the hidden captions.
void TestFormCounters::linkedSwitches()
{
    QFETCH(bool, guestFirst);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    CheckBox *clicked = guestFirst ? form.CheckBoxTrestySetyHoste : form.CheckBoxTrestySetyDomaci;
    CheckBox *other = guestFirst ? form.CheckBoxTrestySetyDomaci : form.CheckBoxTrestySetyHoste;
    // Both spies live through the whole test, so the counts after the second click include the
    // first one.
    QSignalSpy clickedRuns(clicked, &CheckBox::clickEvent);
    QSignalSpy otherRuns(other, &CheckBox::clickEvent);

    QTest::mouseClick(clicked, Qt::LeftButton);
    QVERIFY(!form.CheckBoxTrestySetyDomaci->isChecked());
    QVERIFY(!form.CheckBoxTrestySetyHoste->isChecked());
    QVERIFY(form.TrestySetyDomaci->isHidden());
    QVERIFY(form.TrestySetyHoste->isHidden());
    // The clicked box once; the other once, set by the handler, which then changes nothing.
    QCOMPARE(clickedRuns.size(), 1);
    // More than one run here would mean that the two boxes keep setting each other back and forth.
    QCOMPARE(otherRuns.size(), 1);

    form.SpinEditTrestySetyDomaci->setValue(2);
    form.SpinEditTrestySetyHoste->setValue(3);
    QCOMPARE(display(form, HomePenalties), QStringLiteral("2 hidden"));
    QCOMPARE(display(form, GuestPenalties), QStringLiteral("3 hidden"));

    // The second click goes to the other box, so each row tries the link in both directions.
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(form.CheckBoxTrestySetyDomaci->isChecked());
    QVERIFY(form.CheckBoxTrestySetyHoste->isChecked());
    QCOMPARE(display(form, HomePenalties), QStringLiteral("2"));
    QCOMPARE(display(form, GuestPenalties), QStringLiteral("3"));
    QCOMPARE(clickedRuns.size(), 2);
    QCOMPARE(otherRuns.size(), 2);
    QVERIFY(fixture.sounds.played.isEmpty());
}

// No window is shown and no mouse is used: the link has to hang on the change of state, not on the
// click.
void TestFormCounters::switchSetByCodeLinksToo()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();

    form.CheckBoxTrestySetyHoste->setChecked(false);
    QVERIFY(!form.CheckBoxTrestySetyDomaci->isChecked());
    QVERIFY(form.TrestySetyDomaci->isHidden());
    QVERIFY(form.TrestySetyHoste->isHidden());

    // The state it already has raises nothing and changes nothing.
    QSignalSpy runs(form.CheckBoxTrestySetyDomaci, &CheckBox::clickEvent);
    form.CheckBoxTrestySetyDomaci->setChecked(false);
    QCOMPARE(runs.size(), 0);

    form.CheckBoxTrestySetyDomaci->setChecked(true);
    QVERIFY(form.CheckBoxTrestySetyHoste->isChecked());
    QVERIFY(!form.TrestySetyDomaci->isHidden());
    QVERIFY(!form.TrestySetyHoste->isHidden());
}

// Provides the main function with a QApplication, which widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestFormCounters)
#include "tst_form_counters.moc"
