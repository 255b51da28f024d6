#pragma once

#include <QApplication>
#include <QWidget>
#include <QtTest>

// Shows a window and makes it the active one, so that focus changes and key presses reach
// its controls. The offscreen platform activates a window when asked; should the request
// be lost (another window still active, a slow run), the widget layer is told directly.
// A test that needs focus fails when neither works: a skip would pass it unchecked.
[[nodiscard]] inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    if (QTest::qWaitForWindowActive(&window))
        return true;
    window.raise();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window) && QApplication::activeWindow() == &window;
}
