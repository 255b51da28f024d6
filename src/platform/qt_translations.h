#pragma once

#include <QString>

class QCoreApplication;

// Puts Qt's own Czech texts into the application: the buttons of the message boxes (Ano,
// Ne), the colour dialog and the other texts Qt draws itself, so that the operator reads
// Czech everywhere. The program speaks Czech whatever the system's language, so the Czech
// catalogue is loaded, not the one of the system's locale. Gives an empty text when done,
// else why not (the catalogue, from the package qt6-translations-l10n, is missing).
QString installQtTranslations(QCoreApplication &application);
