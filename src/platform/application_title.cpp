#include "platform/application_title.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

#ifdef VELORINA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Qt writes the icon name when the window is created but, under some window managers,
// never again; the taskbar follows the property, so it is written on the live window.
void writeIconName(xcb_connection_t *connection, xcb_window_t window, const QString &title)
{
    static const xcb_atom_t netIconName = internAtom(connection, "_NET_WM_ICON_NAME");
    static const xcb_atom_t utf8String = internAtom(connection, "UTF8_STRING");

    const QByteArray utf8 = title.toUtf8();
    if (netIconName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netIconName, utf8String, 8,
            uint32_t(utf8.size()), utf8.constData());
    const QByteArray latin1 = title.toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_ICON_NAME,
        XCB_ATOM_STRING, 8, uint32_t(latin1.size()), latin1.constData());
    xcb_flush(connection);
}

bool onX11()
{
    // The offscreen platform answers to the X11 interface too, without a connection.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return onX11() && x11 ? x11->connection() : nullptr;
}

} // namespace
#endif

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

void setApplicationTitle(QWidget *window, const QString &title)
{
    window->setWindowIconText(title);
#ifdef VELORINA_HAVE_X11
    // Only a window that exists on the server has properties to rewrite; one not created
    // yet takes the icon text when it is.
    const WId id = window->internalWinId();
    if (!id)
        return;
    if (xcb_connection_t *connection = x11Connection())
        writeIconName(connection, xcb_window_t(id), title);
#endif
}

void keepOffTaskbar(QWidget *window)
{
#ifdef VELORINA_HAVE_X11
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // Qt has no flag for these states; it keeps the ones it finds on a window not yet
    // mapped when it adds its own (full screen, above).
    const xcb_atom_t states[] = {
        internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"),
    };
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()),
        internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
#elif defined(Q_OS_WIN)
    // The taskbar leaves out tool windows; Qt::Tool would bring the rest of a tool
    // window's behaviour too (it hides with the application and floats over its owner).
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    SetWindowLongPtrW(handle, GWL_EXSTYLE, style | WS_EX_TOOLWINDOW);
#else
    Q_UNUSED(window);
#endif
}
