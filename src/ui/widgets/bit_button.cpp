/*
 * Cuts a masked picture strip into equal images and builds the button's icon from the first two.
 */
#include "ui/widgets/bit_button.h"

#include "ui/widgets/glyph.h"

#include <QIcon>

BitButton::BitButton(QWidget *parent)
    : QPushButton(parent)
{ }

void BitButton::setGlyph(const QPixmap &strip, int images)
{
    m_images.clear();
    if (strip.isNull() || images <= 0)
        return;
    // Masked before cutting, so the whole strip shares one key pixel.
    const QPixmap masked = transparentGlyph(strip);
    const int w = strip.width() / images;
    for (int i = 0; i < images; ++i)
        m_images.append(masked.copy(i * w, 0, w, strip.height()));

    QIcon icon;
    icon.addPixmap(m_images.at(0), QIcon::Normal);
    // A single-image strip reuses its first image.
    icon.addPixmap(m_images.value(1, m_images.at(0)), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(w, strip.height()));
}
