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
    int minimumBarWidth() const { return m_minBarWidth; }

    bool isDragging() const { return m_dragging; }
    // The height the sibling would get if the mouse were released now.
    int pendingExtent() const { return m_pendingExtent; }

    // The bar is never thinner than it is laid out, nor narrower than its least width.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int clampedExtent(int wanted) const;
    void showLine();
    void endDrag();

    QWidget *m_resized;
    Placement *m_placement;
    int m_minAbove;
    int m_minBelow;
    int m_minBarWidth = 0;
    int m_pressY = 0;
    int m_startExtent = 0;
    int m_belowAtStart = 0;
    int m_pendingExtent = 0;
    bool m_dragging = false;
    QRubberBand *m_line = nullptr;
};
