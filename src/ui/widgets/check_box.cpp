#include "ui/widgets/check_box.h"

CheckBox::CheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    // A click always changes the state, so one signal for every change covers both the
    // operator's click and an assignment in code, and nothing fires for the same state.
    connect(this, &QAbstractButton::toggled, this, &CheckBox::clickEvent);
}

// Compiled here rather than in the shared moc unit, so that linking this widget does not
// pull in every other class of the layer.
#include "moc_check_box.cpp"
