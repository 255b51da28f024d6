/*
 * Drives SpinEdit by direct calls, by synthetic key presses and clicks and by moving the focus,
 * then compares its text, its value and the `changed` signals. A slot ending in `_data` fills a
 * table, and QtTest runs the slot of the same name once per row, with the columns fetched by name.
 * Tests that need a parent or a second focus target build a Window; the others use a bare
 * SpinEdit. The clipboard is shared by the whole process, so it is emptied before every run.
 * Handlers record the text at the moment of the signal, which shows what a listener sees and not
 * just the final state.
 */
#include "support/active_window.h"
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Counts the key presses that reach the spin edit's parent, i.e. that the field let through.
class KeyWatcher : public QObject
{
public:
    QList<int> keys;

protected:
    // Returning false lets the event go on, so watching does not alter how the key is handled. Qt
    // passes a key event on to the parent when the child ignores it, and that second delivery is
    // what gets recorded.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        return false;
    }
};

// A window with the spin edit and a second field that can take the focus from it.
struct Window
{
    // Declared first because members are initialised in this order and both fields take it as
    // their parent. It also deletes them when the struct goes out of scope.
    QWidget window;
    SpinEdit *spin = new SpinEdit(&window);
    // Created after the spin edit, which puts it second in the tab order; Tab from here wraps
    // round to the spin edit.
    QLineEdit *other = new QLineEdit(&window);

    Window(int minimum, int maximum, int maxLength, bool typing)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->setRange(minimum, maximum);
        spin->setMaxLength(maxLength);
        spin->setTypingAllowed(typing);
        // Comes after setRange because the assignment clamps to the range in force.
        spin->setValue(0);
    }
    // The leading `::` picks the free function; without it the name would resolve to this member,
    // which takes no argument.
    bool showActive() { return ::showActive(window); }
};

} // namespace

// Every test builds its own widgets, so none depends on what an earlier one left behind.
class SpinEditTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test and before each row of a table, so no paste sees text
    // from an earlier run.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Text that parses as an int is returned as it is, even outside the range: "12" gives 12
    // although the maximum is 10. Any other text in the table falls back to the minimum, 3.
    void value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");

        // The range is 3..10 so that "the minimum" differs from a parsed 0.
        QTest::newRow("plain") << "7" << 7;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("plus sign") << "+8" << 8;
        QTest::newRow("minus sign, out of range stays") << "-5" << -5;
        QTest::newRow("above range stays") << "12" << 12;
        QTest::newRow("zero below range stays") << "0" << 0;
        QTest::newRow("empty") << "" << 3;
        QTest::newRow("lone minus") << "-" << 3;
        QTest::newRow("lone plus") << "+" << 3;
        QTest::newRow("decimal") << "1.5" << 3;
        QTest::newRow("trailing sign") << "5-" << 3;
        QTest::newRow("double sign") << "--5" << 3;
        QTest::newRow("space") << " 5" << 3;
        // Eleven digits exceed the largest 32-bit int, 2147483647, so this counts as text that
        // does not parse and does not wrap round.
        QTest::newRow("too large for an int") << "99999999999" << 3;
    }
    void value()
    {
        QFETCH(QString, text);
        QFETCH(int, value);

        SpinEdit spin;
        spin.setRange(3, 10);
        // Leaves room for the eleven-digit row; a short limit would cut the text before it could
        // be parsed.
        spin.setMaxLength(32767);
        // Goes straight to the inner field, past setValue and its clamping, so out-of-range text
        // can get in.
        spin.lineEdit()->setText(text);
        QCOMPARE(spin.value(), value);
        // The static parser takes the fallback as an argument. Given the minimum, it must agree
        // with value() on each row.
        QCOMPARE(SpinEdit::parse(text, 3), value);
    }

    void setValueClamps_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("assigned");
        QTest::addColumn<QString>("text");

        QTest::newRow("inside") << 0 << 999 << 42 << "42";
        QTest::newRow("above") << 0 << 999 << 1000 << "999";
        QTest::newRow("below") << 0 << 999 << -1 << "0";
        QTest::newRow("negative range") << -10 << -5 << 0 << "-5";
        QTest::newRow("size field") << 10 << 300 << 5 << "10";
        // A minimum equal to the maximum switches clamping off: with 5..5 an assigned -3 stays -3
        // and does not become 5.
        QTest::newRow("equal bounds do not clamp") << 5 << 5 << -3 << "-3";
        QTest::newRow("equal bounds, zero") << 0 << 0 << 1234 << "1234";
    }
    void setValueClamps()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, assigned);
        QFETCH(QString, text);

        SpinEdit spin;
        spin.setRange(minimum, maximum);
        spin.setMaxLength(10);
        spin.setValue(assigned);
        QCOMPARE(spin.text(), text);
        QCOMPARE(spin.value(), text.toInt());
    }

    // Because the handler appends during the signal, the list can be checked right after each call
    // with no event loop in between.
    void changedOnlyOnRealChangeAndInsideTheCall()
    {
        SpinEdit spin;
        spin.setRange(0, 9);
        spin.setValue(1);
        QStringList seen;
        connect(&spin, &SpinEdit::changed, &spin, [&] { seen << spin.text(); });

        spin.setValue(1);
        QVERIFY(seen.isEmpty());
        spin.setValue(4);
        QCOMPARE(seen, QStringList { QStringLiteral("4") }); // before setValue returned
        // 12 is clamped to 9, so the text goes from "4" to "9" with one signal. Assigning 9
        // afterwards matches what is already there and adds none.
        spin.setValue(12);
        spin.setValue(9);
        QCOMPARE(seen, (QStringList { QStringLiteral("4"), QStringLiteral("9") }));
    }

    void stepping_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");

        QTest::newRow("up") << 0 << 999 << 1 << 3 << true << "4";
        QTest::newRow("down") << 0 << 999 << 1 << 3 << false << "2";
        QTest::newRow("up at the top") << 0 << 999 << 1 << 999 << true << "999";
        QTest::newRow("down at the bottom") << 0 << 999 << 1 << 0 << false << "0";
        QTest::newRow("by five") << 10 << 300 << 5 << 30 << true << "35";
        // 298 + 5 is 303, which is cut to 300: a shortened step that still counts as one change.
        QTest::newRow("by five clamped") << 10 << 300 << 5 << 298 << true << "300";
        QTest::newRow("by five at the top") << 10 << 300 << 5 << 300 << true << "300";
    }
    void stepping()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, increment);
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(QString, after);
        // A step that ends where it began must stay silent. Up from 999 leaves "999" and expects 0
        // signals; 298 to 300 expects 1.
        const int expected = after == QString::number(start) ? 0 : 1;

        // Every way to step: the arrow key, the button, the method.
        for (int way = 0; way < 3; ++way) {
            // A new widget for each way, so all three start from the same value and count their
            // signals from zero.
            SpinEdit spin;
            spin.setRange(minimum, maximum);
            spin.setIncrement(increment);
            spin.setMaxLength(3);
            // Typing is off for the arrow key run, which shows that the keys step even when the
            // field takes no typed text.
            spin.setTypingAllowed(way != 0);
            spin.setValue(start);
            // Attached after the start value is set; otherwise that assignment would be counted as
            // well.
            QSignalSpy spy(&spin, &SpinEdit::changed);
            if (way == 0)
                QTest::keyClick(spin.lineEdit(), up ? Qt::Key_Up : Qt::Key_Down);
            else if (way == 1)
                QTest::mouseClick(up ? spin.upButton() : spin.downButton(), Qt::LeftButton);
            else if (up)
                spin.stepUp();
            else
                spin.stepDown();
            QCOMPARE(spin.text(), after);
            QCOMPARE(spy.count(), expected);
        }
    }

    void typingPassesThroughEachText()
    {
        Window w(0, 999, 3, true);
        QStringList seen;
        connect(w.spin, &SpinEdit::changed, w.spin, [&] { seen << w.spin->text(); });
        // The field starts with "0"; selecting it makes the first typed digit replace it, giving
        // "1" and not "01".
        w.spin->lineEdit()->selectAll();
        QTest::keyClicks(w.spin->lineEdit(), QStringLiteral("12"));
        QCOMPARE(seen, (QStringList { QStringLiteral("1"), QStringLiteral("12") }));
        QCOMPARE(w.spin->value(), 12);

        w.spin->lineEdit()->selectAll();
        // Emptying the field is a change too and raises the third signal, while the value of the
        // empty text falls back to the minimum, 0.
        QTest::keyClick(w.spin->lineEdit(), Qt::Key_Delete);
        QCOMPARE(w.spin->text(), QString());
        QCOMPARE(w.spin->value(), 0);
        QCOMPARE(seen.size(), 3);
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");

        QTest::newRow("digits") << "42"
                                << "42";
        // Signs are accepted one by one with no check that the whole makes a number, so the field
        // can hold text that has no value while the user types.
        QTest::newRow("signs") << "+-"
                               << "+-";
        // Needs a default locale whose decimal separator is a dot, since the field accepts the
        // separator of the locale.
        QTest::newRow("decimal separator") << "1."
                                           << "1.";
        QTest::newRow("letters refused") << "a1b"
                                         << "1";
        // With a maximum length of 3 the fourth key finds no room, so "1000" ends as "100".
        QTest::newRow("maximum length") << "1000"
                                        << "100";
        QTest::newRow("space refused") << " 7"
                                       << "7";
    }
    void typedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);

        Window w(0, 999, 3, true);
        w.spin->lineEdit()->selectAll();
        QTest::keyClicks(w.spin->lineEdit(), typed);
        QCOMPARE(w.spin->text(), text);
    }

    void decimalSeparatorFollowsTheLocale()
    {
        // A default-constructed QLocale copies the current default, which is kept here to be put
        // back.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
        Window w(0, 999, 3, true);
        // Restored before any check, because a failing check returns at once and would leave the
        // Czech locale to later tests. The comma is still accepted below, so the field must take
        // its separator while it is being built.
        QLocale::setDefault(saved);
        w.spin->lineEdit()->selectAll();
        // Czech uses a comma: the dot is refused and the comma taken, leaving "1,". That is no
        // integer, so the value is the minimum.
        QTest::keyClicks(w.spin->lineEdit(), QStringLiteral("1.,"));
        QCOMPARE(w.spin->text(), QStringLiteral("1,"));
        QCOMPARE(w.spin->value(), 0);
    }

    void pasteWhileTyping_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("text");

        QTest::newRow("digits") << "42"
                                << "42";
        QTest::newRow("cut to the maximum length") << "12345"
                                                   << "123";
        // One bad character rejects the whole paste. The "4" is not taken either, and the selected
        // 7 is still there afterwards.
        QTest::newRow("letters refused whole") << "4x"
                                               << "7";
    }
    void pasteWhileTyping()
    {
        QFETCH(QString, clip);
        QFETCH(QString, text);

        Window w(0, 999, 3, true);
        w.spin->setValue(7);
        QGuiApplication::clipboard()->setText(clip);
        w.spin->lineEdit()->selectAll();
        QSignalSpy spy(w.spin, &SpinEdit::changed);
        QTest::keyClick(w.spin->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.spin->text(), text);
        // Replacing the selection by a paste is one change, not a removal followed by an
        // insertion: "42" expects one signal, the refused text none.
        QCOMPARE(spy.count(), text == QStringLiteral("7") ? 0 : 1);
    }

    void typedValueOutOfRangeStaysUntilFocusLeaves()
    {
        Window w(0, 999, 3, true);
        // A widget has the keyboard focus only while its window is active, so the focus checks
        // below depend on this.
        QVERIFY2(w.showActive(), "the window did not become active");
        w.spin->setFocus();
        QVERIFY(w.spin->lineEdit()->hasFocus());
        QStringList seen;
        connect(w.spin, &SpinEdit::changed, w.spin, [&] { seen << w.spin->text(); });
        w.spin->lineEdit()->selectAll();
        QTest::keyClicks(w.spin->lineEdit(), QStringLiteral("-5"));
        // While the field has the focus, "-5" stands although the minimum is 0, and each key
        // raises its own signal.
        QCOMPARE(seen, (QStringList { QStringLiteral("-"), QStringLiteral("-5") }));
        QCOMPARE(w.spin->value(), -5);

        w.other->setFocus(Qt::TabFocusReason);
        QVERIFY(w.other->hasFocus());
        // Losing the focus clamps -5 to 0 and writes it back, which is the third signal.
        QCOMPARE(w.spin->text(), QStringLiteral("0"));
        QCOMPARE(seen.size(), 3);

        // Leaving with a value inside the range writes nothing, even when it is no integer.
        w.spin->setFocus();
        w.spin->lineEdit()->selectAll();
        QTest::keyClick(w.spin->lineEdit(), Qt::Key_Delete);
        w.other->setFocus(Qt::TabFocusReason);
        // Empty text reads as the minimum, 0, which is inside the range, so there is nothing to
        // clamp and the field stays empty. The fourth signal came from the Delete key.
        QCOMPARE(w.spin->text(), QString());
        QCOMPARE(seen.size(), 4);
    }

    void typingOffRefusesEdits()
    {
        Window w(0, 9, 1, false);
        w.spin->setValue(3);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QSignalSpy spy(w.spin, &SpinEdit::changed);
        QLineEdit *edit = w.spin->lineEdit();

        QTest::keyClicks(edit, QStringLiteral("5a-"));
        // End before Backspace and Home before Delete put the caret where the key would have a
        // character to remove; elsewhere an unchanged text would prove nothing.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        // With a maximum length of 1 the field is full. Selecting the digit gives the paste room
        // and the cut something to take, so a refusal can only come from typing being off.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.spin->text(), QStringLiteral("3"));
        QCOMPARE(spy.count(), 0);

        // Stepping still works with typing off: the key goes from 3 to 4 and the button from 4 to
        // 5, one signal each.
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::mouseClick(w.spin->upButton(), Qt::LeftButton);
        QCOMPARE(w.spin->text(), QStringLiteral("5"));
        QCOMPARE(spy.count(), 2);
    }

    void enterIsLeftToTheWindow_data()
    {
        QTest::addColumn<bool>("typing");
        QTest::newRow("typing on") << true;
        QTest::newRow("typing off") << false;
    }
    void enterIsLeftToTheWindow()
    {
        QFETCH(bool, typing);
        Window w(0, 9, 1, typing);
        KeyWatcher watcher;
        w.window.installEventFilter(&watcher);
        QTest::keyClick(w.spin->lineEdit(), Qt::Key_Return);
        QTest::keyClick(w.spin->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(w.spin->lineEdit(), Qt::Key_Up); // consumed: it steps
        // The list holds both Enter keys in the order pressed and no Up, so the field passes on
        // the first two and keeps the third.
        QCOMPARE(watcher.keys, (QList<int> { Qt::Key_Return, Qt::Key_Enter }));
    }

    void buttonPressFocusesTheField()
    {
        Window w(0, 9, 1, false);
        QVERIFY2(w.showActive(), "the window did not become active");
        w.other->setFocus();
        QVERIFY(w.other->hasFocus());
        QSignalSpy spy(w.spin, &SpinEdit::changed);

        // Press and release are sent apart so that the focus can be checked while the button is
        // still down.
        QTest::mousePress(w.spin->downButton(), Qt::LeftButton);
        QVERIFY(w.spin->lineEdit()->hasFocus());
        QCOMPARE(spy.count(), 0); // at the bottom already
        QTest::mouseRelease(w.spin->downButton(), Qt::LeftButton);
        // The button itself takes no focus, so the focus gained above comes from how the spin edit
        // handles the press.
        QVERIFY(w.spin->upButton()->focusPolicy() == Qt::NoFocus);
    }

    void tabbingInKeepsTheCaret_data()
    {
        QTest::addColumn<bool>("selectOnEntry");
        QTest::newRow("window's fields") << false;
        QTest::newRow("QLineEdit's way") << true;
    }
    void tabbingInKeepsTheCaret()
    {
        QFETCH(bool, selectOnEntry);
        Window w(0, 999, 3, true);
        w.spin->setSelectOnEntry(selectOnEntry);
        w.spin->setValue(123);
        // A caret in the middle of "123" tells a kept position from one moved to either end.
        w.spin->lineEdit()->setCursorPosition(1);
        QVERIFY2(w.showActive(), "the window did not become active");
        w.other->setFocus();
        QTest::keyClick(w.other, Qt::Key_Tab); // wraps round to the spin edit
        QVERIFY(w.spin->lineEdit()->hasFocus());
        QCOMPARE(w.spin->lineEdit()->hasSelectedText(), selectOnEntry);
        if (!selectOnEntry)
            QCOMPARE(w.spin->lineEdit()->cursorPosition(), 1);
    }

    void heldButtonRepeats()
    {
        SpinEdit spin;
        spin.setRange(0, 9);
        QToolButton *up = spin.upButton();
        QVERIFY(up->autoRepeat());
        // Milliseconds: 400 before the first repeat, then 100 between repeats.
        QCOMPARE(up->autoRepeatDelay(), 400);
        QCOMPARE(up->autoRepeatInterval(), 100);
        QCOMPARE(spin.downButton()->autoRepeatDelay(), 400);
        QCOMPARE(spin.downButton()->autoRepeatInterval(), 100);

        // The press steps at once; each repeat of a held button emits released, clicked and
        // pressed again, as QAbstractButton does from its repeat timer; the release adds none.
        QSignalSpy spy(&spin, &SpinEdit::changed);
        QTest::mousePress(up, Qt::LeftButton);
        QCOMPARE(spin.value(), 1);
        // Emitting the signals by hand avoids waiting for the timer. Just one of the three may
        // step: 1 after the press plus 3 repeats makes 4, and a second reacting signal would
        // overshoot.
        for (int repeat = 0; repeat < 3; ++repeat) {
            emit up->released();
            emit up->clicked();
            emit up->pressed();
        }
        QCOMPARE(spin.value(), 4);
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(spin.value(), 4);
        QCOMPARE(spy.count(), 4);
    }

    void focusGoesToTheField()
    {
        SpinEdit spin;
        QCOMPARE(spin.focusProxy(), spin.lineEdit());
        // Tested as a bit, so any policy that includes Tab passes.
        QVERIFY(spin.focusPolicy() & Qt::TabFocus);
    }

    void nestedAssignmentFromHandler()
    {
        SpinEdit spin;
        spin.setRange(0, 9);
        spin.setValue(1);
        int runs = 0;
        // The assignment of 7 starts the first run, whose handler assigns 5 and so starts a second
        // run inside it. There 5 is not above 5, so the nesting ends with two runs and the inner
        // value in place.
        connect(&spin, &SpinEdit::changed, &spin, [&] {
            ++runs;
            if (spin.value() > 5)
                spin.setValue(5);
        });
        spin.setValue(7);
        QCOMPARE(spin.text(), QStringLiteral("5"));
        QCOMPARE(runs, 2);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(SpinEditTest)
#include "tst_spin_edit.moc"
