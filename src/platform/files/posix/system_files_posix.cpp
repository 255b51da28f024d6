#include "platform/files/system_files.h"

#include "settings/state_files.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

void clearFileError()
{
    errno = 0;
}

int lastFileError(int fallback)
{
    return errno ? errno : fallback;
}

int syncFile(QFile &file)
{
    return ::fsync(file.handle()) == 0 ? 0 : lastFileError(EIO);
}

int syncFileData(QFile &file)
{
    return ::fdatasync(file.handle()) == 0 ? 0 : lastFileError(EIO);
}

int syncFolder(const QString &folder, FolderSync sync)
{
    // The rename lives in the folder: flush it too, so that the new file survives a power
    // cut as well as a crash.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return lastFileError(EIO);
    const FolderSync call = sync ? sync : &::fsync;
    const int error = call(fd) == 0 ? 0 : lastFileError(EIO);
    ::close(fd);
    // A file system that keeps no folder to flush says so with EINVAL.
    return error == EINVAL ? 0 : error;
}

int replaceFile(const QString &from, const QString &to)
{
    std::error_code code;
    std::filesystem::rename(
        QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), code);
    return code.value();
}

QByteArrayView nativeLineEnd()
{
    return "\n";
}

QString systemStateFolder()
{
    return stateFolder(qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath());
}
