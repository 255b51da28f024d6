/*
 * Paints a filled rectangle with an optional one-pixel frame and turns a left press and release
 * into clicked(). The press is remembered in m_pressed until the next release.
 */
#include "ui/widgets/panel.h"

#include <QMouseEvent>
#include <QPainter>

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor Panel::color() const
{
    return m_color.isValid() ? m_color : palette().color(QPalette::Button);
}

void Panel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void Panel::setFrame(Frame frame)
{
    m_frame = frame;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color());
    // The last pixel column and row: 99 for a width of 100.
    const int right = width() - 1;
    const int bottom = height() - 1;
    switch (m_frame) {
    case Frame::None:
        break;
    case Frame::RaisedBevel:
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 0, right, 0);
        painter.drawLine(0, 0, 0, bottom);
        // Drawn after the light lines, so the shared corner pixels end up dark.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, bottom, right, bottom);
        painter.drawLine(right, 0, right, bottom);
        break;
    case Frame::SingleLine:
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(0, 0, right, bottom);
        break;
    }
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the bounds cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Emitted last, when the press is already cleared and the event accepted, so receivers find
    // the panel at rest.
    if (click)
        Q_EMIT clicked();
}
