#pragma once

#include <QWidget>

class QLineEdit;

// An integer field with up/down buttons. Its value is its text read as an integer (the
// minimum when it is not one); assigning a value clamps it. Typed values are not clamped
// until the field loses the focus. With typing off it only steps.
class SpinEdit : public QWidget
{
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int value() const;
    void setValue(int value); // clamped; emits changed only when the text changes
    QString text() const;

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = increment; }
    void setMaxLength(int length);
    void setTypingAllowed(bool allowed);
    bool typingAllowed() const { return m_typing; }

    QLineEdit *lineEdit() const { return m_edit; }

Q_SIGNALS:
    // Raised synchronously whenever the text really changes.
    void changed();

private:
    QLineEdit *m_edit = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    bool m_typing = true;
};
