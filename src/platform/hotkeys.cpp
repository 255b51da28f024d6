#include "platform/hotkeys.h"

#include "platform/fallback/shortcut_hotkey_service.h"

#include <QGuiApplication>

#ifdef VELORINA_HAVE_X11
#include "platform/x11/x11_hotkey_service.h"

#include <QtGui/qguiapplication_platform.h>
#endif

HotkeyService *createHotkeyService(QObject *parent)
{
#ifdef VELORINA_HAVE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            return new X11HotkeyService(x11->connection(), parent);
    }
#endif
    return new ShortcutHotkeyService(parent);
}
