#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

// Makes one push button the default button of a window, as classic forms have it: Enter or
// Return without Shift, Ctrl or Alt clicks the push button that has the focus, or else the
// default button while it could take the focus (it and its containers visible and
// enabled); otherwise nothing is clicked and the key goes on as usual. A key that clicks
// never reaches the focused field.
//
// Watches the window and every widget in it at the time of the call, so that fields which
// would take Enter for themselves do not see it first.
class DefaultButton : public QObject
{
public:
    DefaultButton(QWidget *window, QPushButton *button);

    // The button that Enter would click now, or none.
    QPushButton *target() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPointer<QPushButton> m_button;
};
