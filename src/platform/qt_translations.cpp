/*
 * Loads one fixed catalogue from Qt's own translations folder and reports a failure as text for
 * the caller to show.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString installQtTranslations(QCoreApplication &application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Installing takes no ownership, so the application, as parent, keeps the translator alive
    // after this returns.
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_cs"), folder)) {
        delete translator;
        return QStringLiteral("české texty Qt (qtbase_cs.qm) nejsou ve složce %1; dialogy "
                              "Qt zůstanou anglicky")
            .arg(QDir::toNativeSeparators(folder));
    }
    QCoreApplication::installTranslator(translator);
    return QString();
}
