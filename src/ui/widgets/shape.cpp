#include "ui/widgets/shape.h"

#include <QPainter>

Shape::Shape(QWidget *parent)
    : QWidget(parent)
{ }

void Shape::setBrushColor(const QColor &color)
{
    m_brush = color;
    update();
}

void Shape::setPenColor(const QColor &color)
{
    m_pen = color;
    update();
}

void Shape::setPenWidth(int width)
{
    m_penWidth = width;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    // The outline is centred on the circle's edge, so the circle is inset by half the pen
    // width to keep the whole outline inside the bounds.
    const qreal inset = m_penWidth / 2.0;
    const qreal w = width() - m_penWidth;
    const qreal h = height() - m_penWidth;
    const qreal side = qMax<qreal>(0, qMin(w, h));
    const QRectF circle(inset + (w - side) / 2, inset + (h - side) / 2, side, side);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(m_brush);
    if (m_penWidth > 0)
        painter.setPen(QPen(m_pen, m_penWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle);
}
