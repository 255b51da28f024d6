#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QPoint;
class QWidget;

// Where a window stored in the settings file may open on the screens there are now: the
// screens of a match hall change between saves (a projector unplugged, a laptop alone).
//
// `frame` is the window's frame as stored, `leastFrame` the least frame size the window
// allows, `workAreas` each screen's work area and `primary` the index of the primary one.
// - On no screen at all, the window goes to the default place on the primary screen.
// - Larger than the work area of the screen it lands on (the one it overlaps most), it is
//   fitted to it, never below its least size, and starts at the work area's edge along each
//   dimension that was cut.
// - Its title bar must stay reachable: at least kReachableWidth pixels of its top row, and
//   its top edge, on a screen; otherwise it is moved onto the screen it overlaps most,
//   keeping its size where that fits.
QRect fitToScreens(
    const QRect &frame, const QSize &leastFrame, const QList<QRect> &workAreas, int primary);

constexpr int kReachableWidth = 40;
// Offset of the default place from the primary screen's corner.
constexpr int kDefaultOffset = 30;

// Fits a window, already sized as read, to the screens there are now, its frame at `place`.
// The frame is known only once the window is on the screen; before that it counts as none.
void placeOnScreens(QWidget &window, const QPoint &place);
