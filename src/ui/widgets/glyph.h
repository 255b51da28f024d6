#pragma once

#include <QPixmap>

// A button picture whose bottom-left pixel colour is see-through, as classic button
// pictures are drawn: the colour of that pixel is masked out wherever it appears.
QPixmap transparentGlyph(const QPixmap &picture);
