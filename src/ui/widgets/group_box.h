#pragma once

#include <QGroupBox>

// A framed box; its caption sits at the left or, with right-to-left reading, the right.
class GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupBox(QWidget *parent = nullptr);
    void setCaptionAtRight(bool right);
};
