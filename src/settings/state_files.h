#pragma once

#include "settings/ini_file.h"
#include "settings/write_failure.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the program remembers by itself, apart from the settings file that only the
// operator's save writes: the match journal, the remote's PIN, the board's monitor. One
// folder for all of it, and one file of each kind per settings file.

// $XDG_STATE_HOME/Velorina, or ~/.local/state/Velorina when the variable is unset, empty or
// not an absolute path (such a value is to be ignored).
QString stateFolder(const QString &xdgStateHome, const QString &home);
// The state folder of the user running the program: stateFolder() of $XDG_STATE_HOME and
// the home folder on Unix; on Windows Velorina in the local application data folder that
// Qt names there (%LOCALAPPDATA%\Velorina), which stays on the machine.
QString userStateFolder();

// The settings file's base name for the reader, a hash of its full path so that two files
// of the same name in different folders keep apart, and the kind: "zapas-0123456789abcdef.pin".
QString stateFileName(const QString &settingsPath, const QString &kind);

// Makes `folder` when needed, then replaces `path` in it atomically (the settings file's
// checked write). Nothing on success, else why it failed.
std::optional<WriteFailure> writeMakingFolder(const QString &folder, const QString &path,
    const QByteArray &bytes, FileAccess access = FileAccess::Shared);

// A file of the state folder, kept for one settings file.
class StateFile
{
public:
    StateFile(const QString &folder, const QString &settingsPath, const QString &kind);

    QString path() const { return m_path; }

    // The file's bytes, or none when it is missing or cannot be read.
    std::optional<QByteArray> read() const;
    // Replaces the file atomically (the settings file's checked write), making the folder
    // when needed. Gives nothing on success, else why it failed; the old file then stays as
    // it was.
    std::optional<WriteFailure> write(
        const QByteArray &bytes, FileAccess access = FileAccess::Shared) const;

private:
    QString m_folder;
    QString m_path;
};
