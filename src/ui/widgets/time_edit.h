#pragma once

#include <QClipboard>
#include <QLineEdit>

class QMenu;

// The masked time field MM:SS.T: seven fixed positions, separators at 3 and 6 that cannot
// be overtyped, digits only elsewhere. A cleared position shows "_" and reads as a space.
// Text assigned by code is fitted group by group at the separators.
//
// The field keeps its own seven characters and only shows them through QLineEdit, so every
// way of editing (keys, clipboard, context menu, input methods) goes through this class and
// QLineEdit's insertion, undo and drop machinery never changes the text on its own. A
// stray QLineEdit::setText() or clear() is fitted like setFieldText(), "_" read as blank.
class TimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int Length = 7;

    explicit TimeEdit(QWidget *parent = nullptr);

    // Always seven characters, blanks as spaces.
    QString fieldText() const { return m_text; }
    // Fits `text` into the mask; emits fieldTextChanged inside the call when it changes.
    // The text is split at the first ":" and the first "." after it; a group shorter than
    // its place is padded with blanks on the left, a longer one keeps its rightmost
    // characters, and a missing group is blank. With only a "." the part before it is the
    // seconds. A text with neither separator fills the five digit places from the right.
    void setFieldText(const QString &text);
    // Start index 0..7 and length, clipped to the text.
    void selectRange(int start, int length);

    // The fitting rule of setFieldText() on its own.
    static QString fitted(const QString &text);

    // Operator actions, also reachable from the keyboard and the context menu.
    void cutToClipboard();
    void copyToClipboard() const;
    void pasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);
    void clearSelected();
    // The context menu: cut, copy, paste, delete and select all, each through the mask.
    // Its actions are named "edit-cut", "edit-copy", "edit-paste", "edit-delete" and
    // "select-all", as in QLineEdit's own menu.
    QMenu *createFieldMenu();

    // Whether entering the field with Tab selects its text, as QLineEdit does; off by
    // default, since the window's fields keep their caret on entry.
    void setSelectOnEntry(bool select) { m_selectOnEntry = select; }
    bool selectOnEntry() const { return m_selectOnEntry; }

Q_SIGNALS:
    // Raised synchronously on every real change, typed or assigned.
    void fieldTextChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static bool isSeparator(int index) { return index == 2 || index == 5; }
    static bool selectsOnEntry(Qt::FocusReason reason);
    static QString display(const QString &text);

    // Writes the digits of `digits` from the selection start or caret on, clearing the
    // selection first; false when nothing could be written.
    bool typeDigits(const QString &digits);
    void backspace();
    void deleteForward();
    QString withSelectionCleared() const;
    // Stores `text`, shows it, puts the caret and raises the change signal when it differs.
    void commit(const QString &text, int caret);
    void showText();
    void adoptForeignText(const QString &shown);

    QString m_text;
    bool m_showing = false;
    bool m_insideBaseKey = false;
    bool m_selectOnEntry = false;
};
