#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString installQtTranslations(QCoreApplication &application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_cs"), folder)) {
        delete translator;
        return QStringLiteral("Qt's Czech texts (qtbase_cs.qm) are not in %1; Qt's own "
                              "dialogs stay English")
            .arg(QDir::toNativeSeparators(folder));
    }
    QCoreApplication::installTranslator(translator);
    return QString();
}
