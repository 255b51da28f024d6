/*
 * Sets the application style unless the environment or the command line already names one.
 */
#include "ui/classic_style.h"

#include <QApplication>
#include <QByteArray>

void useClassicStyle(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        return;
    for (int i = 1; i < argc; ++i) {
        // Matches the whole option or its "=" form, so -stylesheet does not count.
        const QByteArray arg(argv[i]);
        if (arg == "-style" || arg == "--style" || arg.startsWith("-style=")
            || arg.startsWith("--style="))
            return;
    }
    QApplication::setStyle(QStringLiteral("Windows"));
}
