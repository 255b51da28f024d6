/*
 * Edits a fixed-width time of the form "12:34.5", in which typing overwrites positions and
 * deleting leaves blanks, so the separators never move. The real state is m_text, with spaces for
 * blanks; the QLineEdit holds only its display form with underscores. Keys, input methods, paste
 * and the context menu work out a new text and pass it to commit(), which stores it, shows it,
 * places the caret and then signals. Text written directly through QLineEdit is caught by
 * adoptForeignText() and fitted to the same form.
 */
#include "ui/widgets/time_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {
// Each blank is one character in both forms, so caret and selection positions in the widget are
// also indexes into m_text.
const QChar kBlank = QLatin1Char(' ');
const QChar kShownBlank = QLatin1Char('_');

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A group shorter than its place gets blanks on the left, a longer one keeps its right end.
QString fitGroup(QStringView group, int width)
{
    if (group.size() >= width)
        return group.right(width).toString();
    return QString(width - group.size(), kBlank) + group.toString();
}

QString joinGroups(const QString &minutes, const QString &seconds, const QString &tenths)
{
    return fitGroup(minutes, 2) + QLatin1Char(':') + fitGroup(seconds, 2) + QLatin1Char('.')
        + fitGroup(tenths, 1);
}
} // namespace

TimeEdit::TimeEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_text(fitted(QString()))
{
    // QLineEdit cuts longer text to this length itself, before adoptForeignText() sees it.
    setMaxLength(Length);
    // A drop would insert text through QLineEdit and shift the fixed positions.
    setAcceptDrops(false);
    showText();
    setCursorPosition(0);
    connect(this, &QLineEdit::textChanged, this, &TimeEdit::adoptForeignText);
}

// Brings any text to the fixed form without checking that it holds digits. With no separators the
// characters are aligned to the right: "1234" becomes " 1:23.4" and an empty text gives only
// blanks and separators. With one separator the missing groups are blank: "5.3" becomes "  : 5.3"
// and "1:30" becomes " 1:30. ".
QString TimeEdit::fitted(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Searched for after the colon only, so a dot in front of it does not count as the separator
    // of the tenths.
    const qsizetype dot = text.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon + 1);
    if (colon < 0 && dot < 0) {
        const QString digits = fitGroup(text, 5);
        return joinGroups(digits.left(2), digits.mid(2, 2), digits.right(1));
    }
    if (colon < 0)
        return joinGroups(QString(), text.left(dot), text.mid(dot + 1));
    if (dot < 0)
        return joinGroups(text.left(colon), text.mid(colon + 1), QString());
    return joinGroups(text.left(colon), text.mid(colon + 1, dot - colon - 1), text.mid(dot + 1));
}

QString TimeEdit::display(const QString &text)
{
    QString shown = text;
    shown.replace(kBlank, kShownBlank);
    return shown;
}

void TimeEdit::setFieldText(const QString &text)
{
    const QString fit = fitted(text);
    // The same text leaves the caret and the selection alone too.
    if (fit != m_text)
        commit(fit, cursorPosition());
}

void TimeEdit::selectRange(int start, int length)
{
    start = qBound(0, start, Length);
    // Depends on the start already bounded above: with seven positions, start 5 and length 9
    // select 2 characters.
    length = qBound(0, length, Length - start);
    if (length == 0)
        setCursorPosition(start);
    else
        setSelection(start, length);
}

// Stores a new text, which must already be in the fixed form. An unchanged text only moves the
// caret and raises no signal, as when a digit is typed over itself.
void TimeEdit::commit(const QString &text, int caret)
{
    if (text == m_text) {
        setCursorPosition(caret);
        return;
    }
    m_text = text;
    showText();
    // setText() moves the caret to the end, so it is put back after the text is shown.
    setCursorPosition(caret);
    // Last, so that a handler that writes the field again has the final word.
    emit fieldTextChanged();
}

void TimeEdit::showText()
{
    // setText() emits textChanged at once, and a listener may write the field again. Restoring the
    // earlier value rather than false keeps the outer call's guard up after such a nested call.
    const bool wasShowing = m_showing;
    m_showing = true;
    QLineEdit::setText(display(m_text));
    m_showing = wasShowing;
}

void TimeEdit::adoptForeignText(const QString &shown)
{
    // Our own display updates are no foreign edits, and keyPressEvent() itself undoes what the
    // base class changes during a key.
    if (m_showing || m_insideBaseKey)
        return;
    // Someone called QLineEdit::setText(), clear() or insert() directly.
    QString text = shown;
    text.replace(kShownBlank, kBlank);
    const int caret = cursorPosition();
    const QString fit = fitted(text);
    if (fit == m_text) {
        // The value is the same but its shown form may not be: "1234" set over " 1:23.4" must be
        // displayed as "_1:23.4" again. No signal is due.
        showText();
        setCursorPosition(caret);
    } else {
        commit(fit, caret);
    }
}

// Returns a copy with the selected digits blanked and the separators kept; m_text changes only
// when the caller commits the result.
QString TimeEdit::withSelectionCleared() const
{
    QString text = m_text;
    if (!hasSelectedText())
        return text;
    const int end = selectionEnd();
    for (int i = selectionStart(); i < end && i < Length; ++i) {
        if (!isSeparator(i))
            text[i] = kBlank;
    }
    return text;
}

// Overwrites from the caret, or from the start of the selection, and skips everything that is not
// an ASCII digit. Digits past the last position are dropped: "98765" at position 3 of "12:34.5"
// gives "12:98.7". Returns false when nothing was written, in which case the selection is left as
// it was. It does not test isReadOnly(), so callers must.
bool TimeEdit::typeDigits(const QString &digits)
{
    QString text = withSelectionCleared();
    int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    bool wrote = false;
    for (const QChar c : digits) {
        if (!isAsciiDigit(c))
            continue;
        while (caret < Length && isSeparator(caret))
            ++caret;
        if (caret >= Length)
            break;
        text[caret] = c;
        wrote = true;
        ++caret;
        // Steps over the separator right away, so the caret stands before the next digit: after a
        // digit at position 1 it goes to 3.
        if (caret < Length && isSeparator(caret))
            ++caret;
    }
    if (wrote)
        commit(text, caret);
    return wrote;
}

void TimeEdit::clearSelected()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    // Both arguments are read before commit() runs, since showing the text drops the selection.
    commit(withSelectionCleared(), selectionStart());
}

void TimeEdit::backspace()
{
    if (hasSelectedText()) {
        clearSelected();
        return;
    }
    int position = cursorPosition() - 1;
    // Passes over a separator to the digit before it: at caret 3 of "12:34.5" this blanks the 2,
    // giving "1 :34.5" with the caret at 1.
    while (position >= 0 && isSeparator(position))
        --position;
    if (position < 0)
        return;
    QString text = m_text;
    text[position] = kBlank;
    commit(text, position);
}

void TimeEdit::deleteForward()
{
    if (hasSelectedText()) {
        clearSelected();
        return;
    }
    const int caret = cursorPosition();
    int position = caret;
    while (position < Length && isSeparator(position))
        ++position;
    if (position >= Length)
        return;
    QString text = m_text;
    text[position] = kBlank;
    // The caret stays where it was, even when a separator was skipped: Delete at position 2 of
    // "12:34.5" gives "12: 4.5" with the caret still at 2.
    commit(text, caret);
}

void TimeEdit::copyToClipboard() const
{
    // Taken from m_text, so blanks are copied as spaces and not as the underscores on screen.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(m_text.mid(selectionStart(), selectionLength()));
}

void TimeEdit::cutToClipboard()
{
    // Must come first, because clearing drops the selection. In a read-only field the copy is
    // still made and the clearing does nothing.
    copyToClipboard();
    clearSelected();
}

void TimeEdit::pasteFromClipboard(QClipboard::Mode mode)
{
    if (!isReadOnly())
        typeDigits(QGuiApplication::clipboard()->text(mode));
}

bool TimeEdit::selectsOnEntry(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

void TimeEdit::focusInEvent(QFocusEvent *event)
{
    if (m_selectOnEntry || !selectsOnEntry(event->reason())) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // QLineEdit selects everything when tabbed into; a plain focus keeps the caret.
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
}

// Handles editing keys itself, so that QLineEdit does not insert or remove characters, and leaves
// the rest to the base class. The branches that end at the bottom accept the event even if a
// read-only field did nothing with it.
void TimeEdit::keyPressEvent(QKeyEvent *event)
{
    const bool editable = !isReadOnly();
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
    } else if (event->matches(QKeySequence::Cut)) {
        cutToClipboard();
    } else if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
    } else if (event->matches(QKeySequence::Delete)) {
        if (editable)
            deleteForward();
    } else if (event->key() == Qt::Key_Backspace
        && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        if (editable)
            backspace();
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine)
        || event->matches(QKeySequence::DeleteCompleteLine)) {
        // No undo, and no deleting that would shift the fixed positions.
    } else if (const QString typed = event->text(); !typed.isEmpty() && typed.front().isPrint()
               && !(event->modifiers()
                   & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (!editable) {
            // Lets the parent widget handle characters that a read-only field has no use for.
            event->ignore();
            return;
        }
        if (!typeDigits(typed))
            QApplication::beep();
    } else {
        // Caret movement, selection, Enter: QLineEdit's own. Should it edit the text after
        // all, the edit is undone, since the positions are fixed.
        const int caret = cursorPosition();
        m_insideBaseKey = true;
        QLineEdit::keyPressEvent(event);
        m_insideBaseKey = false;
        // Compared with the current m_text, so a handler that calls setFieldText() during the key,
        // for example on Enter, keeps its change.
        if (text() != display(m_text)) {
            showText();
            setCursorPosition(caret);
        }
        return;
    }
    event->accept();
}

void TimeEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is used; composition still in progress is not shown. An empty commit is
    // silent, one without a usable digit beeps.
    if (!isReadOnly() && !event->commitString().isEmpty() && !typeDigits(event->commitString()))
        QApplication::beep();
    event->accept();
}

void TimeEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Without a selection the digits go in at the caret and nothing else is blanked.
        deselect();
        pasteFromClipboard(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QMenu *TimeEdit::createFieldMenu()
{
    // QLineEdit's own menu would edit behind the mask's back; this one goes through it.
    auto *menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    auto add = [menu](const char *label, QKeySequence::StandardKey key, bool enabled) {
        // Looked up in QLineEdit's own translation context, so Qt's translations of these labels
        // apply.
        QString text = QCoreApplication::translate("QLineEdit", label);
        // A tab in an action's text sets the shortcut apart in its own column; it is only
        // displayed, as the keys are handled in keyPressEvent().
        if (key != QKeySequence::UnknownKey)
            text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        return action;
    };
    QAction *cut = add("Cu&t", QKeySequence::Cut, editable && selected);
    cut->setObjectName(QStringLiteral("edit-cut"));
    QAction *copy = add("&Copy", QKeySequence::Copy, selected);
    copy->setObjectName(QStringLiteral("edit-copy"));
    QAction *paste = add(
        "&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty());
    paste->setObjectName(QStringLiteral("edit-paste"));
    QAction *remove = add("Delete", QKeySequence::UnknownKey, editable && selected);
    remove->setObjectName(QStringLiteral("edit-delete"));
    menu->addSeparator();
    QAction *all = add("Select All", QKeySequence::SelectAll, true);
    all->setObjectName(QStringLiteral("select-all"));
    connect(cut, &QAction::triggered, this, &TimeEdit::cutToClipboard);
    connect(copy, &QAction::triggered, this, &TimeEdit::copyToClipboard);
    // The lambda drops the signal's checked flag, so that the default clipboard mode is used.
    connect(paste, &QAction::triggered, this, [this] { pasteFromClipboard(); });
    connect(remove, &QAction::triggered, this, &TimeEdit::clearSelected);
    connect(all, &QAction::triggered, this, &QLineEdit::selectAll);
    return menu;
}

void TimeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createFieldMenu();
    // popup() returns at once, so the menu has to delete itself on closing; otherwise each one
    // would stay until the field is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

// Compiled here rather than in the shared moc unit, so that linking this widget does not
// pull in every other class of the layer.
#include "moc_time_edit.cpp"
