/*
 * Picks the path of the settings file and the name shown for it. The short settingsFilePath passes
 * the real folder and file checks to the long one, which decides by them alone.
 * prepareSettingsFolder acts on the path so chosen, and makes a folder only in the fallback case.
 */
#include "settings/settings_path.h"

#include "settings/writable_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString afterLastSeparator(const QString &path)
{
    // With neither separator both searches give -1, so the cut starts at 0 and the whole text
    // stays.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u':'));
    return path.mid(cut + 1);
}

} // namespace

QString iniFileName(const QString &programFileName)
{
    // Only the last dot counts: "board.v2.exe" becomes "board.v2.ini".
    const qsizetype dot = programFileName.lastIndexOf(u'.');
    return (dot < 0 ? programFileName : programFileName.left(dot)) + QStringLiteral(".ini");
}

bool argumentIsPath(const QString &argument)
{
    return argument.contains(u':') || argument.contains(u'\\') || argument.contains(u'/');
}

QString settingsFilePath(const QString &programPath, const QStringList &arguments,
    const QString &userFolder, const FolderCheck &folderWritable, const FileCheck &fileExists)
{
    if (!arguments.isEmpty() && argumentIsPath(arguments.first()))
        return arguments.first();
    const QFileInfo program(programPath);
    const QString fileName
        = arguments.isEmpty() ? iniFileName(program.fileName()) : arguments.first();
    // A root folder such as "/" already ends in the separator and must not get a second one.
    const auto inFolder = [&fileName](const QString &folder) {
        return folder.endsWith(u'/') ? folder + fileName : folder + u'/' + fileName;
    };
    const QString programFolder = program.absolutePath();
    const QString beside = inFolder(programFolder);
    // Existence is asked first, so the writability check, which may create a temporary file on
    // Windows, runs only when no file is there.
    if (fileExists(beside) || folderWritable(programFolder))
        return beside;
    return inFolder(userFolder);
}

QString settingsFilePath(const QString &programPath, const QStringList &arguments)
{
    return settingsFilePath(
        programPath, arguments, userSettingsFolder(), isWritablePath, settingsFileExists);
}

QString settingsCaptionName(const QString &settingsPath, const QStringList &arguments)
{
    if (!arguments.isEmpty() && argumentIsPath(arguments.first()))
        return afterLastSeparator(settingsPath);
    return afterLastSeparator(QFileInfo(settingsPath).fileName());
}

QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

bool settingsFileExists(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    return info.exists() && !info.isDir();
}

void prepareSettingsFolder(const QString &settingsPath)
{
    const QString folder = QFileInfo(settingsPath).absolutePath();
    // Both sides are made absolute so that the same folder compares equal as text.
    if (folder == QFileInfo(userSettingsFolder()).absoluteFilePath())
        QDir().mkpath(folder);
}
