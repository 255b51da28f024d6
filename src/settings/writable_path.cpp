#include "settings/writable_path.h"

#include <QFileInfo>

bool isWritablePath(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.permission(QFileDevice::WriteOwner) && info.isWritable();
}
