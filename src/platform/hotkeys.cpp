#include "platform/hotkeys.h"

#include "platform/fallback/shortcut_hotkey_service.h"

#include <QGuiApplication>

#ifdef VELORINA_HAVE_X11
#include "platform/x11/x11_hotkey_service.h"

#include <QtGui/qguiapplication_platform.h>
#endif

#ifdef Q_OS_WIN
#include "platform/windows/windows_hotkey_service.h"
#endif

HotkeyService *createHotkeyService(QObject *parent)
{
#ifdef VELORINA_HAVE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            return new X11HotkeyService(x11->connection(), parent);
    }
#endif
#ifdef Q_OS_WIN
    // Only the system's own platform delivers its messages; offscreen keeps shortcuts.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return new WindowsHotkeyService(parent);
#endif
    return new ShortcutHotkeyService(parent);
}
