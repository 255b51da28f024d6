#include "settings/state_files.h"

#include "platform/files/system_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString stateFolder(const QString &xdgStateHome, const QString &home)
{
    const QString base = !xdgStateHome.isEmpty() && QDir::isAbsolutePath(xdgStateHome)
        ? xdgStateHome
        : home + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/Velorina"));
}

QString userStateFolder()
{
    return systemStateFolder();
}

QString stateFileName(const QString &settingsPath, const QString &kind)
{
    const QString full = QFileInfo(settingsPath).absoluteFilePath();
    const QByteArray hash
        = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QFileInfo(full).completeBaseName() + QLatin1Char('-') + QString::fromLatin1(hash)
        + QLatin1Char('.') + kind;
}

StateFile::StateFile(const QString &folder, const QString &settingsPath, const QString &kind)
    : m_folder(folder)
    , m_path(folder + QLatin1Char('/') + stateFileName(settingsPath, kind))
{ }

std::optional<QByteArray> StateFile::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString StateFile::write(const QByteArray &bytes, FileAccess access) const
{
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("cannot create the folder %1").arg(m_folder);
    return IniFile::replaceWhole(m_path, bytes, nullptr, access);
}
