/*
 * Paints a caption from stored properties: the setters record a value and request a repaint, and
 * paintEvent reads them all back. Colours left invalid are looked up in the palette at each call,
 * so they follow palette changes.
 */
#include "ui/widgets/label.h"

#include <QPaintEvent>
#include <QPainter>

Label::Label(QWidget *parent)
    : QWidget(parent)
{
    // Tells Qt not to erase the background first, which holds only while paintEvent fills the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    // Callers rely on a repaint even when the text did not change.
    update();
}

QColor Label::color() const
{
    return m_color.isValid() ? m_color : palette().color(QPalette::Button);
}

void Label::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor Label::fontColor() const
{
    return m_fontColor.isValid() ? m_fontColor : palette().color(QPalette::WindowText);
}

void Label::setFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

void Label::setFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    update();
}

void Label::setTransparent(bool transparent)
{
    m_transparent = transparent;
    // Must stay the opposite of m_transparent: without the fill, Qt has to supply what lies
    // beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
}

void Label::setAlignment(Qt::Alignment horizontal, Layout layout)
{
    // Vertical bits are dropped here; textFlags adds them from m_layout.
    m_horizontal = horizontal & Qt::AlignHorizontal_Mask;
    m_layout = layout;
    update();
}

void Label::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    update();
}

int Label::textFlags() const
{
    int flags = int(m_horizontal) | (m_layout == Layout::Center ? Qt::AlignVCenter : Qt::AlignTop);
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), color());
    painter.setPen(fontColor());
    painter.setFont(font());
    painter.drawText(rect(), textFlags(), m_caption);
}
