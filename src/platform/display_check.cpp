#include "platform/display_check.h"

#include <QByteArray>
#include <QCoreApplication>

#ifdef VELORINA_HAVE_X11
#include <xcb/xcb.h>
#endif

QString displayProblem(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument.startsWith("-platform="))
            return {};
    }
#ifdef VELORINA_HAVE_X11
    // A Wayland session is left to Qt, which finds its own way there.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QCoreApplication::translate("DisplayCheck",
            "není kde otevřít okno: proměnná DISPLAY je prázdná "
            "(program potřebuje grafické prostředí)");
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached)
        return QCoreApplication::translate(
            "DisplayCheck", "k displeji %1 se nelze připojit, okno nelze otevřít")
            .arg(QString::fromLocal8Bit(display));
#endif
    return {};
}
