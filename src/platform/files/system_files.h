#pragma once

#include <QByteArrayView>
#include <QString>

class QFile;

// What each system does its own way with files: the steps of a checked write, the line end
// of its text files and where it keeps a user's program state. One backend is built into the
// core, as the hotkeys choose theirs: posix/ or windows/ beside this file.
//
// Failures are errno values on every system: a Win32 error is mapped to the errno value
// that names the same cause.

// Forgets the last failure, before a step whose failure lastFileError() is to report.
void clearFileError();
// The failure of the call that just failed, or `fallback` when the system left none. Qt's
// file layer on Windows calls Win32, which leaves its reason with GetLastError, not errno.
int lastFileError(int fallback);

// Puts a file open for writing on the disk, so that a power cut does not lose it: all of it,
// or its data and what reading them back needs (its size, not its times). 0, or the errno
// value of the failure.
int syncFile(QFile &file);
int syncFileData(QFile &file);
// The call that puts an open folder's entries on the disk, as fsync(2) is: 0, or -1 with
// errno set. A test puts one in that fails as a file system would.
using FolderSync = int (*)(int descriptor);
// Puts a folder's entries (a rename done in it) on the disk, with `sync` or else the
// system's own call. Windows keeps them with the file system's journal and has nothing to
// flush.
int syncFolder(const QString &folder, FolderSync sync = nullptr);

// Renames `from` to `to`, replacing a file already there in one step: a reader sees the old
// file or the new one, never none. 0, or the errno value of the failure.
int replaceFile(const QString &from, const QString &to);

// The line end of the system's own text files, for a file that has none yet.
QByteArrayView nativeLineEnd();

// The folder the system keeps this user's Velorina state in (userStateFolder()).
QString systemStateFolder();

#ifdef Q_OS_WIN
// The errno value for a Win32 error code; EIO for one with no better match.
int errnoFromWin32(unsigned long code);
#endif
