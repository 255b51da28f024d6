#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with a picture strip: the first image shows normally, the second while the
// button is disabled. The strip's bottom-left pixel colour is transparent.
class BitButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BitButton(QWidget *parent = nullptr);
    // `strip` holds `images` pictures of equal width side by side.
    void setGlyph(const QPixmap &strip, int images);
    QPixmap image(int index) const { return m_images.value(index); }

private:
    QList<QPixmap> m_images;
};
