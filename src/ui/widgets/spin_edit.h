#pragma once

#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QToolButton;

// An integer field with up/down buttons. Its value is its text read as an integer (the
// minimum when it is not one); assigning a value clamps it. Typed values are not clamped
// until the field loses the focus. With typing off it only steps.
//
// Unlike QSpinBox nothing validates or clamps while the operator types: the text is the
// state, and the change signal follows every real change of it.
class SpinEdit : public QWidget
{
    Q_OBJECT
public:
    // A held button steps again after this delay, then at this interval.
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

    explicit SpinEdit(QWidget *parent = nullptr);

    int value() const;
    void setValue(int value); // clamped; emits changed only when the text changes
    QString text() const;

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = increment; }
    int maxLength() const;
    void setMaxLength(int length);
    void setTypingAllowed(bool allowed);
    bool typingAllowed() const { return m_typing; }

    // The value brought into the range; no clamping when minimum equals maximum.
    int clamped(int value) const;
    // The integer a text holds, or the minimum when it holds none.
    static int parse(const QString &text, int fallback);

    void stepUp() { setValue(value() + m_increment); }
    void stepDown() { setValue(value() - m_increment); }

    // Whether entering the field with Tab selects its text, as QLineEdit does; off by
    // default, since the window's fields keep their caret on entry.
    void setSelectOnEntry(bool select) { m_selectOnEntry = select; }
    bool selectOnEntry() const { return m_selectOnEntry; }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

Q_SIGNALS:
    // Raised synchronously whenever the text really changes.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKey(QKeyEvent *event);
    void noteText(const QString &text);
    void buttonPressed(bool up);

    QLineEdit *m_edit = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QString m_shownText;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    bool m_typing = true;
    bool m_selectOnEntry = false;
    bool m_refocusing = false;
};
