/*
 * Names, reads and replaces the small files the program keeps for each settings file. A StateFile
 * fixes its path once from the folder, the settings path and the kind, and holds no open file
 * between calls. Writing makes the folder first and reports which of the two steps failed.
 */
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
    // Made absolute before hashing, so a relative path and its full form lead to the same state
    // file.
    const QString full = QFileInfo(settingsPath).absoluteFilePath();
    // Sixteen hex digits keep the first 64 bits of the hash, enough to tell paths apart in a short
    // name.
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
    // readAll returns whatever it got before an error, so without this check a partial file would
    // pass for a whole one. An empty file still gives empty bytes, not none.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<WriteFailure> StateFile::write(const QByteArray &bytes, FileAccess access) const
{
    return writeMakingFolder(m_folder, m_path, bytes, access);
}

std::optional<WriteFailure> writeMakingFolder(
    const QString &folder, const QString &path, const QByteArray &bytes, FileAccess access)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return WriteFailure { WriteFailure::Step::MakeFolder, folder, {} };
    const QString reason = IniFile::replaceWhole(path, bytes, nullptr, access);
    if (reason.isEmpty())
        return std::nullopt;
    return WriteFailure { WriteFailure::Step::ReplaceFile, path, reason };
}
