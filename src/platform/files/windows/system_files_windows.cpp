#include "platform/files/system_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <qt_windows.h>

#include <io.h>

void clearFileError()
{
    errno = 0;
    SetLastError(ERROR_SUCCESS);
}

int lastFileError(int fallback)
{
    if (errno)
        return errno;
    if (const DWORD code = GetLastError(); code != ERROR_SUCCESS)
        return errnoFromWin32(code);
    return fallback;
}

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

int errnoFromWin32(unsigned long code)
{
    switch (code) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

int syncFile(QFile &file)
{
    // Qt gives a C runtime descriptor here; the system's handle is behind it. The runtime
    // ends the program when asked for the handle of no descriptor.
    if (file.handle() < 0)
        return EBADF;
    const auto handle = HANDLE(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE)
        return EBADF;
    return FlushFileBuffers(handle) ? 0 : errnoFromWin32(GetLastError());
}

int syncFileData(QFile &file)
{
    return syncFile(file);
}

int syncFolder(const QString &, FolderSync)
{
    return 0;
}

int replaceFile(const QString &from, const QString &to)
{
    // The C++ library's rename refuses a target that exists on this system; MoveFileEx
    // replaces it, and with write-through returns only once the move is on the disk.
    // Windows renames no file that someone holds open (a reader of ours, a virus scanner,
    // the search indexer), and such a reader lets go within moments: a few tries, not one.
    constexpr int kTries = 10;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)
            break;
        if (attempt < kTries)
            Sleep(20);
    }
    return errnoFromWin32(error);
}

QByteArrayView nativeLineEnd()
{
    return "\r\n";
}

QString systemStateFolder()
{
    QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty())
        local = QDir::homePath() + QStringLiteral("/AppData/Local");
    return QDir::cleanPath(local + QStringLiteral("/Velorina"));
}
