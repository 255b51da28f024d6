#include "settings/writable_path.h"

#include <QFileInfo>
#include <QTemporaryFile>

bool isWritablePath(const QString &path)
{
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    // Windows guards folders with access lists (Program Files), which Qt reads only when
    // asked, and a folder's read-only attribute (Explorer's customised folders) bars no
    // writing in it: making a file there is the one sure answer.
    if (info.isDir()) {
        QTemporaryFile probe(info.absoluteFilePath() + QStringLiteral("/.velorina-XXXXXX"));
        return probe.open();
    }
#endif
    return info.exists() && info.permission(QFileDevice::WriteOwner) && info.isWritable();
}
