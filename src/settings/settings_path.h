#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the settings file lives.
//
// Without an argument it is the program file with the extension ".ini"; an argument that
// holds ":", "\" or "/" is the path itself; any other argument is a file name in the
// program's folder, taken as it is. A file of the last two cases that is there beside the
// program is always the one used, also in a folder that cannot be written (a prepared copy
// on a write-protected stick); only when there is none and the program's folder is read-only
// (an installed program) does the file live in the user's configuration folder instead, so
// that saving works.
using FolderCheck = std::function<bool(const QString &folder)>;
using FileCheck = std::function<bool(const QString &file)>;

QString settingsFilePath(const QString &programPath, const QStringList &arguments,
    const QString &userFolder, const FolderCheck &folderWritable, const FileCheck &fileExists);
// The same rule on this machine: the user's own folder, the file system's answers. Every
// part of the program that needs the settings file asks this one.
QString settingsFilePath(const QString &programPath, const QStringList &arguments);

// The program file's name with its extension, from the last ".", replaced by ".ini"; a
// name without a "." gets ".ini" appended.
QString iniFileName(const QString &programFileName);

// Whether an argument names a path rather than a file in the program's folder.
bool argumentIsPath(const QString &argument);

// What the caption calls the settings file: the part after the last "\" or ":" of the path
// the operator gave, or of the file name the program chose. A "/" the operator typed does
// not cut the name, so "conf/turnaj.ini" is shown whole.
QString settingsCaptionName(const QString &settingsPath, const QStringList &arguments);

// The user's own folder for the program's settings.
QString userSettingsFolder();

// Whether a settings file exists at the path; a folder of that name does not count.
bool settingsFileExists(const QString &settingsPath);

// Creates the user's settings folder when the file lives there and the folder is not there
// yet; any other folder is left to exist or not, as the operator made it.
void prepareSettingsFolder(const QString &settingsPath);
