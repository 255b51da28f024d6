/*
 * Paints a button as a plain face with a centred picture, which setGlyph converts once so that
 * painting only has to draw it.
 */
#include "ui/widgets/speed_button.h"

#include "ui/widgets/glyph.h"

#include <QPainter>

SpeedButton::SpeedButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Clicked with the mouse only: no focus, so neither Space nor Tab reaches it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpeedButton::setGlyph(const QPixmap &picture)
{
    m_glyph = transparentGlyph(picture);
    update();
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (m_glyph.isNull())
        return;
    // Logical size, not raw pixels: a 16-wide glyph in a 24-wide button starts at 4, or at 5 while
    // held down.
    const QSize size = m_glyph.deviceIndependentSize().toSize();
    QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown())
        at += QPoint(1, 1);
    painter.drawPixmap(at, m_glyph);
}
