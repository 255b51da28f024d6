#include "settings/durable_file.h"

#include <QCoreApplication>

#include <cerrno>
#include <system_error>

QString fileErrorText(int error)
{
    // The texts Qt's own file errors are translated from, so that both read alike.
    switch (error) {
    case 0:
        return QString();
    case EACCES:
        return QCoreApplication::translate("QIODevice", "Permission denied");
    case EMFILE:
        return QCoreApplication::translate("QIODevice", "Too many open files");
    case ENOENT:
        return QCoreApplication::translate("QIODevice", "No such file or directory");
    case ENOSPC:
        return QCoreApplication::translate("QIODevice", "No space left on device");
    default:
        return QString::fromLocal8Bit(std::generic_category().message(error)).trimmed();
    }
}
