/*
 * Maps the caption's side to the group box's own alignment.
 */
#include "ui/widgets/group_box.h"

GroupBox::GroupBox(QWidget *parent)
    : QGroupBox(parent)
{ }

void GroupBox::setCaptionAtRight(bool right)
{
    setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
}
