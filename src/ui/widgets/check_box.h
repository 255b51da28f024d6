#pragma once

#include <QCheckBox>

// A check box whose click event also fires when code changes its state, and only then;
// the operator's click fires it too. Exactly once per change, inside the change.
class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void clickEvent();
};
