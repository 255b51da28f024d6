#pragma once

#include <QIcon>
#include <QImage>

// The window's small pictures, drawn pixel by pixel so that they stay exact at any scale
// of the screen.

// 7 × 7, white with a black cross: the control panel is shown and can be hidden.
QImage hidePicture();
// 7 × 7, white with a black ring: the control panel is hidden and can be restored.
QImage restorePicture();
// 36 × 18: a green check mark, then its grey twin for the disabled state, both on olive.
QImage saveGlyphStrip();
// 32 × 32: "36" in green seven-segment digits on black, rendered by the build from
// resources/icon/velorina.svg.
QImage programIconImage();
// The same mark at every size of the desktop's icon theme.
QIcon programIcon();
