/*
 * Chooses where a stored window frame opens on the present screens and applies that to a widget.
 * placeOnScreens collects the work areas and widens the widget's sizes by its frame margins;
 * fitToScreens then works on plain rectangles, picking a screen, cutting the size and last
 * checking the title bar. The same margins are taken off again before the widget is resized.
 */
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    // Widened to 64 bits before multiplying, so large areas cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

bool titleBarReachable(const QRect &frame, const QList<QRect> &areas)
{
    const int needed = qMin(kReachableWidth, frame.width());
    for (const QRect &area : areas) {
        if (frame.top() < area.top() || frame.top() > area.bottom())
            continue;
        // QRect's right edge is inclusive, hence the + 1: a frame from x = 1900 on an area ending
        // at 1919 shows 20 pixels, too few for 40. Widths on two screens are not added up.
        const int visible = qMin(frame.right(), area.right()) - qMax(frame.left(), area.left()) + 1;
        if (visible >= needed)
            return true;
    }
    return false;
}

// One dimension: the window's start within [areaStart, areaStart + areaLength), keeping its
// length; a window longer than the area starts at its start.
int clampInto(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return qBound(areaStart, start, areaStart + areaLength - length);
}

} // namespace

QRect fitToScreens(
    const QRect &frame, const QSize &leastFrame, const QList<QRect> &workAreas, int primary)
{
    if (workAreas.isEmpty())
        return frame;
    QRect result = frame;

    int landing = -1;
    qint64 most = 0;
    for (int i = 0; i < workAreas.size(); ++i) {
        const qint64 common = overlap(frame, workAreas.at(i));
        // Strictly greater, so equal overlaps keep the earlier screen and no overlap leaves
        // landing at -1.
        if (common > most) {
            most = common;
            landing = i;
        }
    }
    if (landing < 0) {
        // A primary of -1, as indexOf gives for a screen not found, becomes 0.
        landing = qBound(0, primary, int(workAreas.size()) - 1);
        result.moveTopLeft(
            workAreas.at(landing).topLeft() + QPoint(kDefaultOffset, kDefaultOffset));
    }
    const QRect area = workAreas.at(landing);

    // A window cut to the work area fills it along that dimension; one its least size keeps
    // larger than the area is left where it is.
    const int width = qMin(result.width(), qMax(area.width(), leastFrame.width()));
    if (width < result.width()) {
        result.setWidth(width);
        result.moveLeft(area.left());
    }
    const int height = qMin(result.height(), qMax(area.height(), leastFrame.height()));
    if (height < result.height()) {
        result.setHeight(height);
        result.moveTop(area.top());
    }

    // Checked after the cut, since resizing may already have brought the top row back.
    if (!titleBarReachable(result, workAreas)) {
        result.moveTo(clampInto(result.left(), result.width(), area.left(), area.width()),
            clampInto(result.top(), result.height(), area.top(), area.height()));
    }
    return result;
}

void placeOnScreens(QWidget &window, const QPoint &place)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen *screen : screens)
        areas.append(screen->availableGeometry());
    const QMargins frame
        = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QRect fitted = fitToScreens(QRect(place, window.size().grownBy(frame)),
        window.minimumSize().grownBy(frame), areas,
        int(screens.indexOf(QGuiApplication::primaryScreen())));
    window.resize(fitted.size().shrunkBy(frame));
    window.move(fitted.topLeft());
}
