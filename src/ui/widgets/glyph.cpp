/*
 * Masks a picture by its bottom-left pixel's colour; a null picture is returned as it is, having
 * no pixels.
 */
#include "ui/widgets/glyph.h"

#include <QBitmap>
#include <QImage>

QPixmap transparentGlyph(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    const QImage image = picture.toImage();
    const QRgb key = image.pixel(0, image.height() - 1);
    QPixmap result = picture;
    result.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    return result;
}
