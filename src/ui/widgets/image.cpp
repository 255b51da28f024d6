/*
 * Keeps a pixmap and paints it unscaled from the top-left corner; a null one paints nothing.
 */
#include "ui/widgets/image.h"

#include <QPainter>

Image::Image(QWidget *parent)
    : QWidget(parent)
{ }

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
