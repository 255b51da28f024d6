#pragma once

#include <QString>

class QFile;

// The few steps of a checked write whose system calls differ between Unix and Windows.
// Failures are errno values on every system: a Win32 error is mapped to the errno value
// that names the same cause.

// Forgets the last failure, before a step whose failure lastFileError() is to report.
void clearFileError();
// The failure of the call that just failed, or `fallback` when the system left none. Qt's
// file layer on Windows calls Win32, which leaves its reason with GetLastError, not errno.
int lastFileError(int fallback);

// The reason an errno value names, the same words on every system (Qt's qt_error_string
// takes a Win32 error code on Windows, where ENOSPC would read "Out of paper"). The four
// reasons Qt translates are translated as Qt does.
QString fileErrorText(int error);

// Puts a file open for writing on the disk, so that a power cut does not lose it: all of it,
// or its data and what reading them back needs (its size, not its times). 0, or the errno
// value of the failure.
int syncFile(QFile &file);
int syncFileData(QFile &file);
// Puts a folder's entries (a rename done in it) on the disk. Windows keeps them with the
// file system's journal and has nothing to flush.
int syncFolder(const QString &folder);

// Renames `from` to `to`, replacing a file already there in one step: a reader sees the old
// file or the new one, never none. 0, or the errno value of the failure.
int replaceFile(const QString &from, const QString &to);

#ifdef Q_OS_WIN
// The errno value for a Win32 error code; EIO for one with no better match.
int errnoFromWin32(unsigned long code);
#endif
