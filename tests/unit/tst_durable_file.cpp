/*
 * Exercises the file steps of a checked write one at a time against a real temporary folder:
 * moving a finished file over its target, flushing file and folder, and turning failures into
 * errno values and fixed texts. Most tests take their cases from a matching _data function, which
 * fills a table the test reads row by row with QFETCH. init() gives every run a new folder, so the
 * same file names can be used throughout. A result of 0 means success; other results are errno
 * values. The folder-failure and Win32 tests each run on one kind of system and skip themselves on
 * the other.
 */
#include "settings/durable_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

// The steps of a checked write that each system takes its own way, with their failures as
// errno values and the same words for them everywhere.
class TestDurableFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void replacesOrPlaces_data();
    void replacesOrPlaces();
    void failedReplaceNamesTheCause_data();
    void failedReplaceNamesTheCause();
    void syncsAWrittenFile();
    void syncOfAClosedFileFails();
    void failedFolderSync_data();
    void failedFolderSync();
    void failedOpenIsReported_data();
    void failedOpenIsReported();
    void nothingFailedGivesTheFallback();
    void reasonsReadAlikeEverywhere_data();
    void reasonsReadAlikeEverywhere();
    void win32ErrorsMapToErrno_data();
    void win32ErrorsMapToErrno();

private:
    // Gives the full path inside the current temporary folder; it creates nothing, so tests can
    // also name files that do not exist.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Owns the folder of the current run. Replacing it in init() destroys the previous
    // QTemporaryDir, which removes that folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// A failed QVERIFY or QCOMPARE here marks the test failed but returns only from this helper, so
// the caller carries on. The QFile closes as it goes out of scope, so the bytes have left Qt's
// buffer before the caller renames or reads the file.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives "<missing>" instead of an empty array, so a comparison tells
// a lost file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

void TestDurableFile::init()
{
    // QtTest calls init() before each test function and each data row, so no row sees files
    // another one left.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDurableFile::replacesOrPlaces_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("in place of an older file") << true;
    QTest::newRow("where there was none") << false;
}

void TestDurableFile::replacesOrPlaces()
{
    QFETCH(bool, targetExists);
    const QString from = path(QStringLiteral(".s.ini.tmp"));
    const QString to = path(QStringLiteral("s.ini"));
    writeAll(from, "new\r\n");
    // The old text is longer than the new, so a replacement that wrote over it without cutting the
    // file would leave a tail and fail the comparison below.
    if (targetExists)
        writeAll(to, "old, and longer than the new\r\n");

    QCOMPARE(replaceFile(from, to), 0);

    QCOMPARE(readAll(to), QByteArray("new\r\n"));
    QVERIFY(!QFile::exists(from));
    // QDir leaves out hidden entries unless asked, and the source name begins with a dot. Without
    // the Hidden flag a leftover temporary file would go unseen on systems where the dot hides it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList { QStringLiteral("s.ini") });
}

void TestDurableFile::failedReplaceNamesTheCause_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("error");
    QTest::newRow("no file to move")
        << QStringLiteral("gone.tmp") << QStringLiteral("s.ini") << ENOENT;
    QTest::newRow("no folder to move into")
        << QStringLiteral("s.tmp") << QStringLiteral("gone/s.ini") << ENOENT;
}

void TestDurableFile::failedReplaceNamesTheCause()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, error);
    // Both files are made for every row, and the row's paths decide what is missing: "gone.tmp"
    // has no source, "gone/s.ini" has no folder. So each ENOENT has one cause.
    writeAll(path(QStringLiteral("s.tmp")), "new");
    writeAll(path(QStringLiteral("s.ini")), "old");

    QCOMPARE(replaceFile(path(from), path(to)), error);

    // A failed replace must leave both sides as they were: the old settings still readable, the
    // new ones still there to try again.
    QCOMPARE(readAll(path(QStringLiteral("s.ini"))), QByteArray("old"));
    QCOMPARE(readAll(path(QStringLiteral("s.tmp"))), QByteArray("new"));
}

void TestDurableFile::syncsAWrittenFile()
{
    QFile file(path(QStringLiteral("log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // flush() hands Qt's own buffer to the system. A sync covers only what the system already has,
    // so it has to come after this.
    QVERIFY(file.write("line\n") == 5 && file.flush());
    QCOMPARE(syncFile(file), 0);
    QCOMPARE(syncFileData(file), 0);
    QCOMPARE(syncFolder(m_dir->path()), 0);
}

void TestDurableFile::syncOfAClosedFileFails()
{
    QFile file(path(QStringLiteral("log")));
    // The file was never opened, so there is no descriptor to flush, and both calls must say
    // EBADF.
    QCOMPARE(syncFile(file), EBADF);
    QCOMPARE(syncFileData(file), EBADF);
}

#ifndef Q_OS_WIN
namespace {

// What the folder's flush fails with, as a file system would say it.
int g_folderSyncFailure = 0;

// Stands in for the system's flush and fails the same way: errno set, then -1 returned. The row's
// value comes through the global because the plain function pointer can carry no state.
int failingFolderSync(int)
{
    errno = g_folderSyncFailure;
    return -1;
}

} // namespace
#endif

void TestDurableFile::failedFolderSync_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("error");
    // Some file systems keep no folder to flush; the rename is done, so the save is too.
    QTest::newRow("no folder to flush") << EINVAL << 0;
    QTest::newRow("input/output error") << EIO << EIO;
    QTest::newRow("disk full") << ENOSPC << ENOSPC;
}

void TestDurableFile::failedFolderSync()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no folder to flush");
#else
    QFETCH(int, failure);
    QFETCH(int, error);
    g_folderSyncFailure = failure;
    // The folder is real, so the only failure is the one the substitute reports. EINVAL must come
    // out as 0, while EIO and ENOSPC pass through unchanged.
    QCOMPARE(syncFolder(m_dir->path(), &failingFolderSync), error);
#endif
}

void TestDurableFile::failedOpenIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("no such file") << QStringLiteral("gone.ini") << ENOENT;
    QTest::newRow("no such folder") << QStringLiteral("gone/s.ini") << ENOENT;
}

void TestDurableFile::failedOpenIsReported()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    QFile file(path(name));
    // Clearing first keeps an earlier failure from being read as this one. The fallback EIO
    // differs from the expected ENOENT, so the test passes only if the cause itself was found.
    clearFileError();
    QVERIFY(!file.open(QIODevice::ReadOnly));
    QCOMPARE(lastFileError(EIO), error);
}

void TestDurableFile::nothingFailedGivesTheFallback()
{
    QFile file(path(QStringLiteral("there")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    clearFileError();
    // Two different fallbacks show that the caller's value comes back and not one fixed error.
    QCOMPARE(lastFileError(EIO), EIO);
    QCOMPARE(lastFileError(ENOSPC), ENOSPC);
}

void TestDurableFile::reasonsReadAlikeEverywhere_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    // Windows' own text for 28, its code for a printer out of paper, came out here before.
    QTest::newRow("disk full") << ENOSPC << QStringLiteral("No space left on device");
    QTest::newRow("denied") << EACCES << QStringLiteral("Permission denied");
    QTest::newRow("missing") << ENOENT << QStringLiteral("No such file or directory");
    QTest::newRow("too large") << EFBIG << QStringLiteral("File too large");
    QTest::newRow("read-only") << EROFS << QStringLiteral("Read-only file system");
}

void TestDurableFile::reasonsReadAlikeEverywhere()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(fileErrorText(error), text);
}

void TestDurableFile::win32ErrorsMapToErrno_data()
{
#ifdef Q_OS_WIN
    // A row's values must have exactly the column's type, hence the quint32 casts around the Win32
    // constants.
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("error");
    QTest::newRow("disk full") << quint32(ERROR_DISK_FULL) << ENOSPC;
    QTest::newRow("handle disk full") << quint32(ERROR_HANDLE_DISK_FULL) << ENOSPC;
    QTest::newRow("access denied") << quint32(ERROR_ACCESS_DENIED) << EACCES;
    QTest::newRow("write protected") << quint32(ERROR_WRITE_PROTECT) << EROFS;
    QTest::newRow("sharing violation") << quint32(ERROR_SHARING_VIOLATION) << EBUSY;
    QTest::newRow("lock violation") << quint32(ERROR_LOCK_VIOLATION) << EBUSY;
    QTest::newRow("file not found") << quint32(ERROR_FILE_NOT_FOUND) << ENOENT;
    QTest::newRow("path not found") << quint32(ERROR_PATH_NOT_FOUND) << ENOENT;
    // ERROR_CRC stands for codes without a mapping of their own; those come out as EIO.
    QTest::newRow("anything else") << quint32(ERROR_CRC) << EIO;
#endif
}

void TestDurableFile::win32ErrorsMapToErrno()
{
#ifdef Q_OS_WIN
    QFETCH(quint32, code);
    QFETCH(int, error);
    QCOMPARE(errnoFromWin32(code), error);
#else
    // Elsewhere the data function adds no columns, so this runs once, without a row, and skips
    // before any QFETCH could look for one.
    QSKIP("Win32 error codes exist on Windows only");
#endif
}

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durable_file.moc"
