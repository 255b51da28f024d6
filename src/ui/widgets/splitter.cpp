/*
 * Turns a vertical mouse drag into a new height for a sibling widget. The press records the
 * starting extent and the room below, each move recomputes a clamped pending extent and shifts a
 * rubber-band line, and the release hands the result to the Placement. Nothing is laid out during
 * the drag, so cancelling only has to end it.
 */
#include "ui/widgets/splitter.h"

#include "ui/widgets/placement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

Splitter::Splitter(
    QWidget *parent, QWidget *resized, Placement *placement, int minAbove, int minBelow)
    : QWidget(parent)
    , m_resized(resized)
    , m_placement(placement)
    , m_minAbove(minAbove)
    , m_minBelow(minBelow)
{
    setCursor(Qt::SizeVerCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Splitter::setMinimumBarWidth(int width)
{
    m_minBarWidth = width;
    setMinimumWidth(width);
    updateGeometry();
}

QSize Splitter::minimumSizeHint() const
{
    // The current height is reported as the minimum, so a layout honouring this hint does not thin
    // the bar.
    return QSize(m_minBarWidth, height());
}

void Splitter::paintEvent(QPaintEvent *)
{
    // Button face whatever its container's colour, with a raised edge.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (height() >= 2) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
}

int Splitter::clampedExtent(int wanted) const
{
    // Growing the sibling takes room from below: start 200, below 300 and minBelow 100 give at
    // most 400. When the two minimums cannot both be met, m_minAbove wins.
    const int most = m_startExtent + m_belowAtStart - m_minBelow;
    return qMax(m_minAbove, qMin(wanted, most));
}

void Splitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_dragging || !m_placement || !m_resized)
        return;
    m_dragging = true;
    m_pressY = qRound(event->globalPosition().y());
    m_startExtent = m_placement->extent(m_resized);
    // Taken once, at the press, so that the limit stays fixed for the whole drag.
    m_belowAtStart = m_placement->clientArea().height();
    m_pendingExtent = m_startExtent;
    // Esc must reach the bar during the drag wherever the keyboard focus is.
    grabKeyboard();
    showLine();
}

void Splitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_pendingExtent = clampedExtent(m_startExtent + qRound(event->globalPosition().y()) - m_pressY);
    showLine();
}

void Splitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_pendingExtent = clampedExtent(m_startExtent + qRound(event->globalPosition().y()) - m_pressY);
    const int extent = m_pendingExtent;
    // The drag ends first, so the line is hidden and the keyboard released before setExtent lays
    // the container out.
    endDrag();
    if (extent != m_startExtent)
        m_placement->setExtent(m_resized, extent);
}

void Splitter::keyPressEvent(QKeyEvent *event)
{
    if (m_dragging && event->key() == Qt::Key_Escape) {
        // With m_dragging cleared, the later moves and the release are ignored, so the old extent
        // stays.
        endDrag();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Splitter::showLine()
{
    if (!parentWidget())
        return;
    // Created once and reused. Its parent is the bar's own, so geometry() applies to it unchanged.
    if (!m_line)
        m_line = new QRubberBand(QRubberBand::Line, parentWidget());
    QRect bar = geometry();
    bar.translate(0, m_pendingExtent - m_startExtent);
    m_line->setGeometry(bar);
    m_line->raise();
    m_line->show();
}

void Splitter::endDrag()
{
    m_dragging = false;
    releaseKeyboard();
    if (m_line)
        m_line->hide();
}
