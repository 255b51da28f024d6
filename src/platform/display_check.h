#pragma once

#include <QString>

// Why the window cannot be opened, in the operator's words, or empty when it can or when
// Qt is told where to open it (QT_QPA_PLATFORM, -platform). Asked before the application
// object is made: without a display Qt's X11 platform ends the process with an abort.
QString displayProblem(int argc, char **argv);
