/*
 * Checks a time field of seven fixed characters, with digits at indexes 0, 1, 3, 4 and 6, a colon
 * at 2 and a dot at 5. The same content is read in two forms: fieldText() has a space where a
 * digit is missing, while text() shows an underscore there. Typing, clearing, clipboard, menu,
 * input method and program writes are each tried, and the text must keep its shape and raise
 * `fieldTextChanged` once per real change. Most tests set text and selection with prepare(),
 * attach a spy afterwards, act, and then compare text, signal count and caret. Indexes count all
 * seven characters, separators included.
 */
#include "support/active_window.h"
#include "ui/widgets/time_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {
// Seven characters: the five digit places hold spaces and both separators stay.
const QString kBlankTime = QStringLiteral("  :  . ");

// Puts `text` into the field without counting that as part of the test.
void prepare(TimeEdit &edit, const QString &text, int selectionStart, int selectionLength)
{
    // Text first, so that the selection is made on the new content. Callers run this before they
    // attach a spy or handler, which keeps its signal out of their counts. A length of 0 just
    // places the caret.
    edit.setFieldText(text);
    edit.selectRange(selectionStart, selectionLength);
}

// A handler in the manner of the window's: digit places that hold no digit become "0", and
// the selection is left after the last repair. It writes the field from inside the signal.
void repairInside(TimeEdit &edit)
{
    QString text = edit.fieldText();
    // -1 stands for nothing repaired; otherwise this ends up as the index of the rightmost place
    // that was changed.
    int last = -1;
    for (int i : { 0, 1, 3, 4, 6 }) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) {
            text[i] = QLatin1Char('0');
            last = i;
        }
    }
    // This condition ends the recursion. The write raises the signal again, and the nested run
    // finds digits in all five places and writes nothing. For "x2:74.5" index 0 is repaired,
    // giving "02:74.5" with the character at index 1 selected.
    if (last >= 0) {
        edit.setFieldText(text);
        // After a repair at index 6 this asks for index 7, past the last character, which leaves a
        // bare caret at the end.
        edit.selectRange(last + 1, 1);
    }
}
} // namespace

class TimeEditTest : public QObject
{
    Q_OBJECT
private slots:
    // Besides keeping pastes apart, this gives the context menu test the empty clipboard it
    // expects at its start.
    void init() { QGuiApplication::clipboard()->clear(); }

    void startsBlank()
    {
        TimeEdit edit;
        QCOMPARE(edit.fieldText(), kBlankTime);
        QCOMPARE(edit.text(), QStringLiteral("__:__._"));
    }

    // `caret` is the expected cursor position and `raisedCount` the number of signals for the
    // whole typed string. Digits overwrite in place, so the text neither grows nor shifts.
    void typing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("raisedCount");

        // 1 and 2 go to indexes 0 and 1, 3 jumps the colon to index 3, 4 goes to 4, and 5 jumps
        // the dot to 6. That makes five changes, with the caret at the end, 7.
        QTest::newRow("digits skip both separators") << "00:00.0" << 0 << 0 << "12345"
                                                     << "12:34.5" << 7 << 5;
        QTest::newRow("caret on the colon types after it") << "00:00.0" << 2 << 0 << "7"
                                                           << "00:70.0" << 4 << 1;
        QTest::newRow("caret on the dot types after it") << "00:00.0" << 5 << 0 << "9"
                                                         << "00:00.9" << 7 << 1;
        // The 9 replaces the tenths at index 6 and moves the caret to 7; the 8 then has no place
        // left and is dropped, so one signal is expected.
        QTest::newRow("no eighth character") << "00:00.0" << 6 << 0 << "98"
                                             << "00:00.9" << 7 << 1;
        QTest::newRow("nothing past the end") << "12:34.5" << 7 << 0 << "9"
                                              << "12:34.5" << 7 << 0;
        QTest::newRow("separators cannot be typed") << "12:34.5" << 2 << 0 << ":."
                                                    << "12:34.5" << 2 << 0;
        QTest::newRow("letters refused") << "12:34.5" << 0 << 0 << "ab x"
                                         << "12:34.5" << 0 << 0;
        // The text stays equal, so no signal is raised, yet the caret still advances as after any
        // typed digit.
        QTest::newRow("same digit overtyped changes nothing") << "00:00.0" << 0 << 0 << "0"
                                                              << "00:00.0" << 1 << 0;
        QTest::newRow("digit over a blank") << "  :  . " << 4 << 0 << "8"
                                            << "  : 8. " << 6 << 1;
        // Clearing the selection and writing the digit form one change: a handler does not get to
        // see the blank state in between.
        QTest::newRow("selection cleared, digit at its start") << "12:34.5" << 0 << 7 << "9"
                                                               << "9 :  . " << 1 << 1;
        // The selection covers "2:3". Its digits are blanked, the colon stays, and 7 lands at
        // index 1. The caret then passes over the colon to 3.
        QTest::newRow("selection over separator") << "12:34.5" << 1 << 3 << "7"
                                                  << "17: 4.5" << 3 << 1;
        QTest::newRow("letter keeps the selection") << "12:34.5" << 0 << 7 << "q"
                                                    << "12:34.5" << 0 << 0;
    }
    void typing()
    {
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QFETCH(int, raisedCount);

        TimeEdit edit;
        prepare(edit, before, selStart, selLength);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.fieldText(), after);
        QCOMPARE(edit.text().size(), 7);
        QCOMPARE(spy.count(), raisedCount);
        // The caret is not compared when the row expects both text and caret to stay put. With a
        // selection the cursor stands at its end, so seven characters still selected from 0 would
        // report 7 and not the start given in the row.
        if (after != before || caret != selStart)
            QCOMPARE(edit.cursorPosition(), caret);
    }

    // Each row starts from "12:34.5". `after` is the text with spaces for blanks and `shown` is
    // the same text with underscores.
    void clearing_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");

        // Deleting blanks the place and does not pull the rest to the left, so the other digits
        // keep their meaning. The caret stays where it was.
        QTest::newRow("delete first digit") << 0 << 0 << int(Qt::Key_Delete) << " 2:34.5"
                                            << "_2:34.5" << 0;
        // The key reaches over the colon at index 2 and blanks the digit at 3, while the caret
        // remains at 2.
        QTest::newRow("delete on the colon clears the next digit")
            << 2 << 0 << int(Qt::Key_Delete) << "12: 4.5"
            << "12:_4.5" << 2;
        QTest::newRow("delete at the end") << 7 << 0 << int(Qt::Key_Delete) << "12:34.5"
                                           << "12:34.5" << 7;
        // From index 3 Backspace goes over the colon and blanks index 1; the caret follows to the
        // cleared place.
        QTest::newRow("backspace after the colon clears before it")
            << 3 << 0 << int(Qt::Key_Backspace) << "1 :34.5"
            << "1_:34.5" << 1;
        QTest::newRow("backspace at the end") << 7 << 0 << int(Qt::Key_Backspace) << "12:34. "
                                              << "12:34._" << 6;
        QTest::newRow("backspace at the start") << 0 << 0 << int(Qt::Key_Backspace) << "12:34.5"
                                                << "12:34.5" << 0;
        QTest::newRow("delete whole selection") << 0 << 7 << int(Qt::Key_Delete) << "  :  . "
                                                << "__:__._" << 0;
        // Indexes 3 to 6 are selected. The digits at 3, 4 and 6 are blanked, the dot at 5
        // survives, and the caret goes to the start of the selection.
        QTest::newRow("backspace over a selection keeps separators")
            << 3 << 4 << int(Qt::Key_Backspace) << "12:  . "
            << "12:__._" << 3;
    }
    void clearing()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        QFETCH(int, caret);

        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), selStart, selLength);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.fieldText(), after);
        QCOMPARE(edit.text(), shown);
        // Clearing several places at once is still one change, so the count is 0 or 1 whatever the
        // length of the selection.
        QCOMPARE(spy.count(), after == QStringLiteral("12:34.5") ? 0 : 1);
        QCOMPARE(edit.cursorPosition(), caret);
        QVERIFY(!edit.hasSelectedText());
    }

    void cutClearsAndCopies()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 1, 3);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        // The copied text includes the colon inside the selection, although the cut leaves that
        // colon in the field.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2:3"));
        QCOMPARE(edit.fieldText(), QStringLiteral("1 : 4.5"));
        QCOMPARE(spy.count(), 1);

        // Relies on the first cut having dropped the selection; otherwise this one would work on
        // the same range again.
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier); // nothing selected now
        QCOMPARE(edit.fieldText(), QStringLiteral("1 : 4.5"));
        QCOMPARE(spy.count(), 1);
    }

    void copyLeavesText()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("1 :34.5"), 0, 7);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
        // A blank place is copied as a space, not as the underscore shown on screen.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1 :34.5"));
        QCOMPARE(spy.count(), 0);
    }

    // Pasted digits are laid into the digit places from the caret on, and other characters in the
    // clipboard are passed over.
    void pasting_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");

        QTest::newRow("a whole time") << "12:34.5" << 0 << 0 << "12:34.5" << 7;
        // From index 3 the 9 goes to 3, the 8 to 4 and the 7 over the dot to 6.
        QTest::newRow("digits flow over separators") << "987" << 3 << 0 << "00:98.7" << 7;
        // Just two digit places remain from index 4 on, so 1 and 2 fit and the other six digits
        // are dropped without an error.
        QTest::newRow("surplus dropped") << "12345678" << 4 << 0 << "00:01.2" << 7;
        // The digits 1 and 2 fill indexes 0 and 1, and the caret passes over the colon to 3.
        QTest::newRow("junk skipped") << "1a-2 " << 0 << 0 << "12:00.0" << 3;
        QTest::newRow("no digits, no change") << "ab:cd" << 0 << 0 << "00:00.0" << 0;
        // The selection is cleared before the digit is written, so the places the paste does not
        // fill end up blank and not with their old zeros.
        QTest::newRow("replaces a selection") << "5" << 0 << 7 << "5 :  . " << 1;
        QTest::newRow("at the end nothing fits") << "5" << 7 << 0 << "00:00.0" << 7;
    }
    void pasting()
    {
        QFETCH(QString, clip);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, after);
        QFETCH(int, caret);

        TimeEdit edit;
        prepare(edit, QStringLiteral("00:00.0"), selStart, selLength);
        QGuiApplication::clipboard()->setText(clip);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.fieldText(), after);
        // A paste raises one signal however many digits it writes, and none when the text ends up
        // the same.
        QCOMPARE(spy.count(), after == QStringLiteral("00:00.0") ? 0 : 1);
        QCOMPARE(edit.cursorPosition(), caret);
    }

    // Assigned text is split at the colon and the dot into groups of 2, 2 and 1 places. Each group
    // is aligned to the right: a short one gets spaces on its left and a long one loses characters
    // on its left.
    void fitting_data()
    {
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QString>("fitted");

        QTest::newRow("exact") << "12:34.5"
                               << "12:34.5";
        // Fitting repairs the shape alone; characters that are no digits pass through, so a
        // handler may find letters in the field.
        QTest::newRow("junk in digit places") << "x2:74.5"
                                              << "x2:74.5";
        QTest::newRow("letters everywhere") << "ab:cd.e"
                                            << "ab:cd.e";
        QTest::newRow("short groups padded left") << "1:2.3"
                                                  << " 1: 2.3";
        // "123" keeps "23", "456" keeps "56" and "78" keeps "8".
        QTest::newRow("long groups keep their right end") << "123:456.78"
                                                          << "23:56.8";
        QTest::newRow("empty groups") << ":."
                                      << "  :  . ";
        QTest::newRow("empty text") << ""
                                    << "  :  . ";
        QTest::newRow("no tenths") << "12:34"
                                   << "12:34. ";
        QTest::newRow("no minutes") << "34.5"
                                    << "  :34.5";
        // The text is divided at the colon first, so "1.2" is the minutes group and keeps its last
        // two characters, ".2". The "3" after the colon has no dot behind it and leaves the tenths
        // blank.
        QTest::newRow("dot before the colon belongs to the minutes") << "1.2:3"
                                                                     << ".2: 3. ";
        // With no separators the last character is taken as the tenths, the two before it as the
        // seconds and the next two as the minutes.
        QTest::newRow("no separators fill from the right") << "12345"
                                                           << "12:34.5";
        QTest::newRow("short without separators") << "5"
                                                  << "  :  .5";
        // Seven characters for five places: the two leftmost are dropped, as in a group that is
        // too long.
        QTest::newRow("long without separators") << "9912345"
                                                 << "12:34.5";
    }
    void fitting()
    {
        QFETCH(QString, assigned);
        QFETCH(QString, fitted);

        // The static function and an assignment to a real field must give the same result, so
        // callers can work out the fitted text without a widget.
        QCOMPARE(TimeEdit::fitted(assigned), fitted);
        TimeEdit edit;
        edit.setFieldText(assigned);
        QCOMPARE(edit.fieldText(), fitted);
        QCOMPARE(edit.text(), QString(fitted).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    void signalOnlyOnRealChangeAndInsideTheCall()
    {
        TimeEdit edit;
        edit.setFieldText(QStringLiteral("00:00.0"));
        int raised = 0;
        QString seen;
        connect(&edit, &TimeEdit::fieldTextChanged, &edit, [&] {
            ++raised;
            seen = edit.fieldText();
        });

        edit.setFieldText(QStringLiteral("12:34.5"));
        QCOMPARE(raised, 1); // before setFieldText returned
        QCOMPARE(seen, QStringLiteral("12:34.5"));

        edit.setFieldText(QStringLiteral("12:34.5"));
        // Equality is judged after fitting: "012" keeps "12" and "034" keeps "34", which gives the
        // text already there.
        edit.setFieldText(QStringLiteral("012:034.5")); // fits to the same text
        QCOMPARE(raised, 1);

        // Losing the tenths counts as a change, and the handler sees the trailing space.
        edit.setFieldText(QStringLiteral("12:34. "));
        QCOMPARE(raised, 2);
        QCOMPARE(seen, QStringLiteral("12:34. "));
    }

    // `raised` counts the handler's runs, so a repaired text gives 2: one for the assignment and
    // one for the repair written inside it. A `selStart` of -1 skips the selection check.
    void nestedWriteFromHandler_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("raised");

        QTest::newRow("program text with junk") << false << "x2:74.5"
                                                << "02:74.5" << 1 << 2;
        // The last repair is at index 6, so the expected position is 7, where there is nothing to
        // select.
        QTest::newRow("all letters") << false << "ab:cd.e"
                                     << "00:00.0" << 7 << 2;
        QTest::newRow("clean text, one run") << false << "12:34.5"
                                             << "12:34.5" << -1 << 1;
        // Delete blanks index 0, the handler turns it into "0" and selects the 2 that follows.
        QTest::newRow("first digit deleted") << true << ""
                                             << "02:34.5" << 1 << 2;
    }
    void nestedWriteFromHandler()
    {
        QFETCH(bool, byKey);
        QFETCH(QString, assigned);
        QFETCH(QString, after);
        QFETCH(int, selStart);
        QFETCH(int, raised);

        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 0, 0);
        // Makes sure the assignment below is a real change. Without it the clean row would assign
        // "12:34.5" over itself and the handler would not run.
        edit.setFieldText(QStringLiteral("99:59.9"));
        if (byKey)
            prepare(edit, QStringLiteral("12:34.5"), 0, 0);
        int runs = 0;
        connect(&edit, &TimeEdit::fieldTextChanged, &edit, [&] {
            ++runs;
            repairInside(edit);
        });
        if (byKey)
            QTest::keyClick(&edit, Qt::Key_Delete);
        else
            edit.setFieldText(assigned);
        QCOMPARE(edit.fieldText(), after);
        QCOMPARE(runs, raised);
        // What the handler selected must still hold once the outer call has returned; a caret
        // restored by the field afterwards would undo it.
        if (selStart >= 0) {
            // The cursor stands at the end of a selection, and the handler selects one character,
            // so one is taken off to get its start: cursor 2 gives 1.
            QCOMPARE(edit.cursorPosition() - (edit.hasSelectedText() ? 1 : 0), selStart);
            QCOMPARE(edit.hasSelectedText(), selStart < 7);
        }
    }

    void foreignEditsGoThroughTheMask()
    {
        TimeEdit edit;
        edit.setFieldText(QStringLiteral("12:34.5"));
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);

        // The qualified call goes to the base class directly. Text that arrives this way must
        // still be fitted and reported like any other.
        edit.QLineEdit::setText(QStringLiteral("1:2.3"));
        QCOMPARE(edit.fieldText(), QStringLiteral(" 1: 2.3"));
        QCOMPARE(edit.text(), QStringLiteral("_1:_2.3"));
        QCOMPARE(spy.count(), 1);

        edit.clear();
        QCOMPARE(edit.fieldText(), kBlankTime);
        QCOMPARE(spy.count(), 2);

        // Undo would bring back QLineEdit's history; the field has none.
        edit.setFieldText(QStringLiteral("12:34.5"));
        edit.selectRange(0, 0);
        QTest::keyClicks(&edit, QStringLiteral("9"));
        // Counted after the typed digit, so the comparison below covers the undo key alone.
        const int before = spy.count();
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit.fieldText(), QStringLiteral("92:34.5"));
        QCOMPARE(spy.count(), before);
        QVERIFY(!edit.isUndoAvailable());
    }

    void contextMenuGoesThroughTheMask()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 1, 3);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        // The menu belongs to the caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(edit.createFieldMenu());
        auto action
            = [&](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };
        QVERIFY(action("edit-cut") && action("edit-copy") && action("edit-paste"));
        QVERIFY(action("edit-delete") && action("select-all"));
        // Holds because init() has emptied the clipboard.
        QVERIFY(!action("edit-paste")->isEnabled()); // empty clipboard

        action("edit-cut")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2:3"));
        QCOMPARE(edit.fieldText(), QStringLiteral("1 : 4.5"));
        QCOMPARE(spy.count(), 1);

        QGuiApplication::clipboard()->setText(QStringLiteral("6:7"));
        edit.selectRange(1, 0);
        // Paste was disabled in the previous menu, and triggering a disabled action does nothing.
        // The new one is built with text in the clipboard: the 6 goes to index 1 and the 7 over
        // the colon to 3.
        menu.reset(edit.createFieldMenu()); // built afresh for every popup
        action("edit-paste")->trigger();
        QCOMPARE(edit.fieldText(), QStringLiteral("16:74.5"));
        QCOMPARE(spy.count(), 2);

        action("select-all")->trigger();
        QCOMPARE(edit.selectionLength(), 7);
        // Built again now that seven characters are selected, so that its delete entry has a
        // selection to clear.
        menu.reset(edit.createFieldMenu());
        action("edit-delete")->trigger();
        QCOMPARE(edit.fieldText(), kBlankTime);
        QCOMPARE(edit.text().size(), 7);
        QCOMPARE(spy.count(), 3);
    }

    void contextMenuOfReadOnlyFieldOnlyCopies()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 0, 7);
        edit.setReadOnly(true);
        // With text in the clipboard and the field selected, the read-only state is the one reason
        // left for paste, cut and delete to be disabled.
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        std::unique_ptr<QMenu> menu(edit.createFieldMenu());
        // The lambda is called on the spot, which lets the collected list be const. The names come
        // in menu order, and the comparison depends on that order.
        const QStringList enabled = [&] {
            QStringList names;
            for (QAction *a : menu->actions()) {
                if (a->isEnabled() && !a->isSeparator())
                    names << a->objectName();
            }
            return names;
        }();
        QCOMPARE(
            enabled, (QStringList { QStringLiteral("edit-copy"), QStringLiteral("select-all") }));
    }

    void inputMethodCommitsDigitsOnly_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("after");

        QTest::newRow("digits") << "45"
                                << "45:00.0";
        QTest::newRow("letters") << "ab"
                                 << "00:00.0";
        QTest::newRow("preedit only") << ""
                                      << "00:00.0";
    }
    void inputMethodCommitsDigitsOnly()
    {
        QFETCH(QString, committed);
        QFETCH(QString, after);

        TimeEdit edit;
        prepare(edit, QStringLiteral("00:00.0"), 0, 0);
        // Each row carries the preedit text "7", the part of a composition not yet confirmed. It
        // must not reach the field, so a 7 in any result would mean it leaked in.
        QInputMethodEvent event(QStringLiteral("7"), {});
        event.setCommitString(committed);
        QApplication::sendEvent(&edit, &event);
        QCOMPARE(edit.fieldText(), after);
        // The shown text must stay at seven characters too, with no composition text added to it.
        QCOMPARE(edit.text().size(), 7);
    }

    void dropsAreRefused()
    {
        TimeEdit edit;
        QVERIFY(!edit.acceptDrops());
        QCOMPARE(edit.maxLength(), 7);
        // The shape is kept by TimeEdit itself, not by the input mask of QLineEdit.
        QVERIFY(edit.inputMask().isEmpty());
    }

    // Assigning equal text must leave the selection alone, so a program that keeps refreshing the
    // field does not disturb the user.
    void sameTextKeepsTheSelection()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 3, 2);
        edit.setFieldText(QStringLiteral("12:34.5"));
        QCOMPARE(edit.selectionStart(), 3);
        QCOMPARE(edit.selectionLength(), 2);
    }

    void assignedTextKeepsTheCaret()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 4, 0);
        // A plain QLineEdit::setText moves the cursor to the end, so the field has to put it back
        // at 4.
        edit.setFieldText(QStringLiteral("00:00.0"));
        QCOMPARE(edit.cursorPosition(), 4);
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
        QWidget window;
        auto *before = new QLineEdit(&window);
        // Created after `before`, so it comes next in the tab order.
        auto *edit = new TimeEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(edit);
        edit->setSelectOnEntry(selectOnEntry);
        prepare(*edit, QStringLiteral("12:34.5"), 4, 0);
        // Needed for the focus checks: without an active window neither field would report having
        // the focus.
        QVERIFY2(showActive(window), "the window did not become active");
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->hasSelectedText(), selectOnEntry);
        if (!selectOnEntry)
            QCOMPARE(edit->cursorPosition(), 4);
    }

    void enterIsLeftToTheWindow()
    {
        QWidget window;
        auto *edit = new TimeEdit(&window);
        QList<int> reached;
        struct Watcher : QObject
        {
            // A local class cannot use the variables of the function around it, so the list is
            // handed over by pointer. It has to be set before the filter is installed.
            QList<int> *keys;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::KeyPress)
                    keys->append(static_cast<QKeyEvent *>(event)->key());
                return false;
            }
        } watcher;
        watcher.keys = &reached;
        window.installEventFilter(&watcher);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClicks(edit, QStringLiteral("1a")); // taken or refused, not passed on
        QCOMPARE(reached, (QList<int> { Qt::Key_Return, Qt::Key_Enter }));
    }

    // -1 is what QLineEdit reports as the selection start when nothing is selected. The caret is
    // expected at the end of the range.
    void selection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("caret");

        QTest::newRow("one digit") << 4 << 1 << 4 << 1 << 5;
        QTest::newRow("whole text") << 0 << 7 << 0 << 7 << 7;
        // 5 + 10 runs past the seven characters, so the range is cut to the last two, indexes 5
        // and 6.
        QTest::newRow("past the end is clipped") << 5 << 10 << 5 << 2 << 7;
        QTest::newRow("caret at the end") << 7 << 1 << -1 << 0 << 7;
        QTest::newRow("caret at the start") << 0 << 0 << -1 << 0 << 0;
        // A start of 12 is pulled back to 7, and no characters remain to be selected.
        QTest::newRow("start beyond the text") << 12 << 3 << -1 << 0 << 7;
    }
    void selection()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, caret);

        TimeEdit edit;
        edit.setFieldText(QStringLiteral("12:34.5"));
        edit.selectRange(start, length);
        QCOMPARE(edit.selectionStart(), selStart);
        QCOMPARE(edit.selectionLength(), selLength);
        QCOMPARE(edit.cursorPosition(), caret);
    }

    void readOnlyRefusesEditsButTakesProgramText()
    {
        TimeEdit edit;
        // Everything is selected, so each key below would have an effect if the field were
        // editable.
        prepare(edit, QStringLiteral("12:34.5"), 0, 7);
        edit.setReadOnly(true);
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClicks(&edit, QStringLiteral("7"));
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit.fieldText(), QStringLiteral("12:34.5"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12:34.5")); // cut copied

        // The read-only state binds the user, not the program: assigned text is taken and raises
        // its signal as usual.
        edit.setFieldText(QStringLiteral("01:00.0"));
        QCOMPARE(edit.fieldText(), QStringLiteral("01:00.0"));
        QCOMPARE(spy.count(), 1);
    }

    void navigationKeysDoNotEdit()
    {
        TimeEdit edit;
        prepare(edit, QStringLiteral("12:34.5"), 0, 0);
        QSignalSpy spy(&edit, &TimeEdit::fieldTextChanged);
        QTest::keyClick(&edit, Qt::Key_End);
        QCOMPARE(edit.cursorPosition(), 7);
        // Selects the last digit, so the Backspace that follows has something it could remove.
        QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(edit.selectedText(), QStringLiteral("5"));
        QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier); // delete word: refused
        // Back to the start, so that the keys that delete forwards have the whole text ahead of
        // them.
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_U, Qt::ControlModifier); // QLineEdit's "delete line"
        QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Insert);
        QCOMPARE(edit.fieldText(), QStringLiteral("12:34.5"));
        // Equal to the field text here because no place is blank, so no underscore appears.
        QCOMPARE(edit.text(), QStringLiteral("12:34.5"));
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TimeEditTest)
#include "tst_time_edit.moc"
