#pragma once

#include <QWidget>

class Placement;
class QRubberBand;

// A horizontal bar that resizes the Top-aligned sibling above it. While the mouse is held a
// line follows it; the new height is applied on release, and Esc cancels the drag.
class Splitter : public QWidget
{
    Q_OBJECT
public:
    // `resized` is the sibling above; its container's Placement holds its height. The
    // sibling keeps at least `minAbove`, and whatever fills below keeps at least `minBelow`.
    Splitter(QWidget *parent, QWidget *resized, Placement *placement, int minAbove, int minBelow);

    // Least width of the bar; it bounds the width of the container holding it.
    void setMinimumBarWidth(int width);
    int minimumBarWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_resized;
    Placement *m_placement;
    int m_minAbove;
    int m_minBelow;
    int m_minBarWidth = 0;
    int m_pressY = 0;
    int m_startExtent = 0;
    bool m_dragging = false;
    QRubberBand *m_line = nullptr;
};
