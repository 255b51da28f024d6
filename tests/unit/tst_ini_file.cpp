/*
 * Checks that settings can be read and changed without harming the rest of an operator's file,
 * even when a write fails halfway. The first tables run the static valueIn and withValue on plain
 * bytes; the later tests write real files in a temporary folder and compare them byte for byte.
 * Writes pass through a WriteSteps object, which lets FailingSteps stop a chosen step and
 * ModeWatch look at the file between steps, while FileSizeLimit makes the system itself refuse
 * bytes. Process-wide settings such as the umask and the size limit are put back before the
 * results are checked, because a failed check returns from the test at once.
 */
#include "clock/error.h"
#include "settings/durable_file.h"
#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <QStringEncoder>

#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

// A file as the Windows profile functions leave it after an operator has edited it: CRLF
// line ends, a comment, odd spacing, a duplicate key, a quoted value, a line without "=",
// an 8-bit (code page 1250) byte in another section and no line end after the last line.
static const QByteArray kWindowsFile = "; Velorina - turnaj\r\n"
                                       "[Klub]\r\n"
                                       "Nazev=HC \x8e"
                                       "dar\r\n"
                                       "\r\n"
                                       "[velorina]\r\n"
                                       "  HraCas   =   20:00.0  \r\n"
                                       "hracas=99:99.9\r\n"
                                       "OknoPoziceX=\t-12\r\n"
                                       "BarvaPozadi=\"102030\"\r\n"
                                       "nahodny radek\r\n"
                                       "\r\n"
                                       "; dalsi sekce\r\n"
                                       "[Jine]\r\n"
                                       "HraCas=11:11.1";

// Fails one step of every write while armed, and notes the steps each write took.
class FailingSteps : public WriteSteps
{
public:
    // The step is fixed for the object's life; `armed` decides whether it fails, so one IniFile
    // can be taken through good and bad writes in turn.
    explicit FailingSteps(WriteStep failAt)
        : m_failAt(failAt)
    { }
    bool armed = false;
    // Mutable because run() is const, as the base class has it, and still has to record.
    mutable QList<WriteStep> taken;

    int run(WriteStep step, const std::function<int()> &action) const override
    {
        // Noted before the step is decided on, so the list includes the step that fails.
        taken.append(step);
        // The action is not run at all: the step reports a full disk and leaves no effect of its
        // own. A result of 0 means success, other values are errno codes.
        if (armed && step == m_failAt)
            return ENOSPC;
        return action();
    }

private:
    WriteStep m_failAt;
};

#ifdef Q_OS_UNIX
// A device that takes no more than `bytes` of any file while it lives, as a full disk does:
// a write past it fails with EFBIG rather than the signal that would end the process. The
// limit and the signal's handling are put back at the end, so no other test feels them.
class FileSizeLimit
{
public:
    // The limit counts for the whole process, test log included if it goes to a file, so an object
    // of this class should live no longer than the write under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        // The default action of SIGXFSZ ends the process; ignored, it leaves write() to return
        // EFBIG, an ordinary error the code can report.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        // Just the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        limited.rlim_cur = bytes;
        // The limit is set only when the two steps before it worked, and ok() tells the test
        // whether it is really in force.
        m_ok = m_ok && m_handler != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        // The handler comes back after the limit: in the other order, a write in between could
        // still raise the signal and end the process.
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would put the limit and the handler back a second time, perhaps while another object
    // still needs them changed.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_before {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_ok = false;
};

// Notes the permissions of the temporary file of a write as the bytes go into it. The file
// may have no name yet (Linux's unnamed temporary files), so it is found among the process's
// open files.
class ModeWatch : public WriteSteps
{
public:
    // The folder is the one the written file lies in; open files elsewhere are passed over.
    explicit ModeWatch(QString folder)
        : m_folder(std::move(folder))
    { }
    mutable QList<unsigned> modes;

    int run(WriteStep step, const std::function<int()> &action) const override
    {
        // The step runs first, since before Create there is no file to look at. Its result is
        // handed on unchanged, so watching does not alter the write.
        const int result = action();
        if (step != WriteStep::Create && step != WriteStep::Write)
            return result;
        const QDir open(QStringLiteral("/proc/self/fd"));
        // Entries here are links, and an unnamed file's link leads to a path that does not exist.
        // QDir lists such links only when System is asked for.
        for (const QString &fd : open.entryList(QDir::Files | QDir::System)) {
            const QString file = open.filePath(fd);
            // The slash keeps a folder whose name merely begins the same from matching.
            if (!QFile::symLinkTarget(file).startsWith(m_folder + u'/'))
                continue;
            struct stat st;
            // stat() goes through the /proc link to the open file itself, so it works even while
            // the file has no name. Anything but a regular file is left out.
            if (::stat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode))
                modes.append(st.st_mode & 07777);
        }
        return result;
    }

private:
    QString m_folder;
};
#endif

#ifdef Q_OS_WIN
// Expected only where there is no older file to take a line end from; a file that has line ends
// keeps its own kind.
const QByteArray kNativeEnd = "\r\n";
#else
const QByteArray kNativeEnd = "\n";
#endif

// A new file's lines, each ended as the system ends them.
QByteArray nativeLines(QByteArrayList lines)
{
    // join() puts ends between the lines, and the last one is added after it: "a" and "b" become
    // "a\nb\n" on Unix.
    return lines.join(kNativeEnd) + kNativeEnd;
}

// The words the system's C library has for an errno value. Qt's qt_error_string reads the
// number as a Win32 code on Windows.
QString systemReason(int error)
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(std::generic_category().message(error));
#else
    return qt_error_string(error);
#endif
}

// The order is that of a write and matters twice: failedStepLeavesTheFile compares the steps taken
// with the front of this list and finds their names by position in it.
const QList<WriteStep> kAllSteps = { WriteStep::Create, WriteStep::Write, WriteStep::Flush,
    WriteStep::SyncFile, WriteStep::Rename, WriteStep::SyncFolder };

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding)
{
    // A new encoder for each text: the byte order mark goes out at the start of an encoder's
    // output, so one reused for a second text would leave it out.
    QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
    return encode(text);
}

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and rows, hence freshPath() and the separate folder names further down.
    QTemporaryDir m_dir;

    // Gives a path where no file stands. Removing a file that is not there fails harmlessly, and
    // the file itself is left for the test to make.
    QString freshPath(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        return path;
    }
    // A check that fails here marks the test as failed but returns from this helper alone; the
    // calling test goes on to its next line.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Runs one write and gives the error it raised, if any.
    static std::optional<Error> writeError(IniFile &ini, const QString &key, const QString &value)
    {
        // Just the program's own Error is caught. Another kind of exception would pass through and
        // fail the test, which is right, as callers are promised Error.
        try {
            ini.writeString(QStringLiteral("Velorina"), key, value);
        } catch (const Error &error) {
            return error;
        }
        return std::nullopt;
    }
#ifdef Q_OS_UNIX
    static mode_t modeOf(const QString &path)
    {
        struct stat st;
        // No file gives 0, which is also what failedStepLeavesTheFile notes as the mode before
        // when it starts without one.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return 0;
        return st.st_mode & 07777;
    }
#endif

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void valueIn_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");

        QTest::newRow("plain") << QByteArray("[Velorina]\nHraCas=12:34.5\n")
                               << QByteArray("Velorina") << QByteArray("HraCas") << true
                               << QByteArray("12:34.5");
        QTest::newRow("case of section and key")
            << QByteArray("[VELORINA]\nhRAcAS=1\n") << QByteArray("Velorina")
            << QByteArray("HraCas") << true << QByteArray("1");
        // Blanks inside the brackets are ignored as well as those around the key and the value.
        QTest::newRow("blanks around key and value")
            << QByteArray("[ Velorina ]\r\n \t HraCas \t=  \t12:00.0 \t \r\n")
            << QByteArray("Velorina") << QByteArray("HraCas") << true << QByteArray("12:00.0");
        // One matching pair of quotes is taken off, and it protects the blanks inside; the
        // trimming stops at the quotes.
        QTest::newRow("double quotes") << QByteArray("[V]\nK=\" a b \"\n") << QByteArray("V")
                                       << QByteArray("K") << true << QByteArray(" a b ");
        QTest::newRow("single quotes") << QByteArray("[V]\nK='x'\n") << QByteArray("V")
                                       << QByteArray("K") << true << QByteArray("x");
        QTest::newRow("unmatched quote kept") << QByteArray("[V]\nK=\"x'\n") << QByteArray("V")
                                              << QByteArray("K") << true << QByteArray("\"x'");
        // A key with nothing after the "=" is found with an empty value, which is not the same as
        // a key that is missing: that one would get the caller's default.
        QTest::newRow("empty value") << QByteArray("[V]\nK=\nL=2\n") << QByteArray("V")
                                     << QByteArray("K") << true << QByteArray("");
        // The first "=" ends the key; later ones belong to the value.
        QTest::newRow("equals sign inside the value")
            << QByteArray("[V]\nK=a=b\n") << QByteArray("V") << QByteArray("K") << true
            << QByteArray("a=b");
        QTest::newRow("first of duplicate keys") << QByteArray("[V]\nK=1\nK=2\n") << QByteArray("V")
                                                 << QByteArray("K") << true << QByteArray("1");
        QTest::newRow("last line without line end") << QByteArray("[V]\r\nK=7") << QByteArray("V")
                                                    << QByteArray("K") << true << QByteArray("7");
        // Bytes above 127 come back untouched: at this level nothing is decoded.
        QTest::newRow("8-bit bytes kept") << QByteArray("[V]\nK=\x8e\x9a\n") << QByteArray("V")
                                          << QByteArray("K") << true << QByteArray("\x8e\x9a");
        QTest::newRow("key of another section")
            << QByteArray("[A]\nK=1\n[V]\nL=2\n") << QByteArray("V") << QByteArray("K") << false
            << QByteArray();
        QTest::newRow("key before any section") << QByteArray("K=1\n[V]\n") << QByteArray("V")
                                                << QByteArray("K") << false << QByteArray();
        QTest::newRow("commented key") << QByteArray("[V]\n;K=1\n# K=2\n") << QByteArray("V")
                                       << QByteArray("K") << false << QByteArray();
        QTest::newRow("no such section") << QByteArray("[A]\nK=1\n") << QByteArray("V")
                                         << QByteArray("K") << false << QByteArray();
        // The search ends with the first [V], so K=2 in the second is not found although the name
        // matches.
        QTest::newRow("only the first of duplicate sections")
            << QByteArray("[V]\nA=1\n[V]\nK=2\n") << QByteArray("V") << QByteArray("K") << false
            << QByteArray();
        QTest::newRow("empty file")
            << QByteArray() << QByteArray("V") << QByteArray("K") << false << QByteArray();
        // The section is spelled in small letters here, and a second "hracas" follows with
        // 99:99.9; the first one counts.
        QTest::newRow("windows file") << kWindowsFile << QByteArray("Velorina")
                                      << QByteArray("HraCas") << true << QByteArray("20:00.0");
        QTest::newRow("windows file, quoted")
            << kWindowsFile << QByteArray("Velorina") << QByteArray("BarvaPozadi") << true
            << QByteArray("102030");
        QTest::newRow("windows file, tab after =")
            << kWindowsFile << QByteArray("Velorina") << QByteArray("OknoPoziceX") << true
            << QByteArray("-12");
        QTest::newRow("windows file, other section")
            << kWindowsFile << QByteArray("jine") << QByteArray("HRACAS") << true
            << QByteArray("11:11.1");
    }
    void valueIn()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);
        const auto got = IniFile::valueIn(content, section, key);
        QCOMPARE(got.has_value(), found);
        // Dereferencing an empty optional is undefined, so the value is compared only when one is
        // expected, the line above having made sure that it is there.
        if (found)
            QCOMPARE(*got, value);
    }

    void withValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("new file") << QByteArray() << QByteArray("HraCas") << QByteArray("1")
                                  << nativeLines({ "[Velorina]", "HraCas=1" });
        // Only the "1" is exchanged: the two blanks before the key, those around the "=" and the
        // one before the line end stay.
        QTest::newRow("value replaced where it stands, blanks kept")
            << QByteArray("[Velorina]\r\n  HraCas = 1 \r\nX=2\r\n") << QByteArray("HraCas")
            << QByteArray("12:34.5") << QByteArray("[Velorina]\r\n  HraCas = 12:34.5 \r\nX=2\r\n");
        QTest::newRow("key spelled as in the file")
            << QByteArray("[VELORINA]\nhracas=1\n") << QByteArray("HraCas") << QByteArray("2")
            << QByteArray("[VELORINA]\nhracas=2\n");
        QTest::newRow("empty value filled")
            << QByteArray("[Velorina]\nHraCas=\n") << QByteArray("HraCas") << QByteArray("5")
            << QByteArray("[Velorina]\nHraCas=5\n");
        // A value of nothing but blanks has no place of its own, so the new one goes right behind
        // the "=" and the three blanks end up after it.
        QTest::newRow("blank value filled after the =")
            << QByteArray("[Velorina]\nHraCas=   \n") << QByteArray("HraCas") << QByteArray("5")
            << QByteArray("[Velorina]\nHraCas=5   \n");
        // The quotes belong to the replaced part. Were they left, the file would say "b" in quotes
        // that nobody asked for.
        QTest::newRow("quoted value replaced with its quotes")
            << QByteArray("[Velorina]\nK=\"a\"\n") << QByteArray("K") << QByteArray("b")
            << QByteArray("[Velorina]\nK=b\n");
        // Reading takes the first duplicate, so writing must change that one; a change to the
        // second would never be read back.
        QTest::newRow("only the first duplicate")
            << QByteArray("[Velorina]\nK=1\nK=2\n") << QByteArray("K") << QByteArray("3")
            << QByteArray("[Velorina]\nK=3\nK=2\n");
        // The key goes in behind A=1, not right before [Other], because the blank line and the
        // comment there introduce the next section. Its line end, CRLF, is the file's own.
        QTest::newRow("new key after the last key, CRLF")
            << QByteArray("[Velorina]\r\nA=1\r\n\r\n; next\r\n[Other]\r\nB=2\r\n")
            << QByteArray("K") << QByteArray("v")
            << QByteArray("[Velorina]\r\nA=1\r\nK=v\r\n\r\n; next\r\n[Other]\r\nB=2\r\n");
        QTest::newRow("new key under a bare header")
            << QByteArray("[Velorina]\n\n[Other]\n") << QByteArray("K") << QByteArray("v")
            << QByteArray("[Velorina]\nK=v\n\n[Other]\n");
        // A line end has to be put in first, or the result would be "A=1K=v". The new last line
        // then stays without one, as the old last line was.
        QTest::newRow("new key at the end without line end")
            << QByteArray("[Velorina]\r\nA=1") << QByteArray("K") << QByteArray("v")
            << QByteArray("[Velorina]\r\nA=1\r\nK=v");
        // Here the missing line end is supplied too, but the added section closes its last line,
        // unlike a key added to an unfinished line.
        QTest::newRow("new section after a last line without line end")
            << QByteArray("[Other]\r\nB=2") << QByteArray("K") << QByteArray("v")
            << QByteArray("[Other]\r\nB=2\r\n[Velorina]\r\nK=v\r\n");
        // The line ends follow the file, not the system: LF is expected on Windows as well.
        QTest::newRow("new section in a LF file")
            << QByteArray("; x\n[Other]\nB=2\n") << QByteArray("K") << QByteArray("v")
            << QByteArray("; x\n[Other]\nB=2\n[Velorina]\nK=v\n");
        // The value is cut at the first line break. Written in full, its "[X]" would stand on a
        // line of its own and open a new section.
        QTest::newRow("a line break in the value goes no further")
            << QByteArray("[Velorina]\nK=1\n") << QByteArray("K") << QByteArray("a\r\n[X]")
            << QByteArray("[Velorina]\nK=a\n");
        QTest::newRow("8-bit value") << QByteArray("[Velorina]\nK=1\n") << QByteArray("K")
                                     << QByteArray("\x9e") << QByteArray("[Velorina]\nK=\x9e\n");
    }
    void withValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(IniFile::withValue(content, "Velorina", key, value), expected);
    }

    void readsWithDefaults()
    {
        const QString path = freshPath(QStringLiteral("read.ini"));
        // Building an IniFile on a missing path is no error; both reads give their defaults.
        IniFile ini(path);
        QCOMPARE(ini.readString("Velorina", "HraCas", "30:00.0"), QStringLiteral("30:00.0"));
        QCOMPARE(ini.readInteger("Velorina", "Velikost", 30), 30);

        writeBytes(path, kWindowsFile);
        // The same object as before the file existed, so this also shows that it does not remember
        // having found nothing.
        QCOMPARE(ini.readString("Velorina", "HraCas", "30:00.0"), QStringLiteral("20:00.0"));
        QCOMPARE(ini.readInteger("Velorina", "OknoPoziceX", 30), -12);
        QCOMPARE(ini.readString("Velorina", "Chybi", "def"), QStringLiteral("def"));
        QCOMPARE(ini.readString("Chybi", "HraCas", "def"), QStringLiteral("def"));
        QCOMPARE(ini.readInteger("Velorina", "HraCas", 7), 7); // not an integer
        // The quotes come off before the conversion; with them, the text would not be a number and
        // the default 7 would come back.
        QCOMPARE(ini.readInteger("Velorina", "BarvaPozadi", 7), 102030);
    }

    // Every write leaves every byte of the file outside the one value as it was.
    void windowsFileSurvivesWrites()
    {
        const QString path = freshPath(QStringLiteral("windows.ini"));
        writeBytes(path, kWindowsFile);
        IniFile ini(path);
        ini.writeString("Velorina", "HraCas", "12:34.5");
        // The blanks are part of the searched text, so the comparison also fails if the write
        // trims them.
        QCOMPARE(readBytes(path), QByteArray(kWindowsFile).replace("   20:00.0  ", "   12:34.5  "));
        // Section and key are spelled unlike the file, yet the existing line is found; the
        // expected text below keeps the file's spelling and its tab.
        ini.writeInteger("VELORINA", "oknopozicex", 1200);
        // A new key lands behind "nahodny radek": a line without "=" still counts as part of the
        // section, and only the blank line and the comment after it stay below.
        ini.writeString("Velorina", "Velikost", "45");
        ini.writeString("Velorina", "BarvaPozadi", "a0b0c0");
        // The literal is broken after \x8e because a hex escape takes in all hex digits that
        // follow, and the "d" and "a" of "dar" are such digits.
        const QByteArray expected = "; Velorina - turnaj\r\n"
                                    "[Klub]\r\n"
                                    "Nazev=HC \x8e"
                                    "dar\r\n"
                                    "\r\n"
                                    "[velorina]\r\n"
                                    "  HraCas   =   12:34.5  \r\n"
                                    "hracas=99:99.9\r\n"
                                    "OknoPoziceX=\t1200\r\n"
                                    "BarvaPozadi=a0b0c0\r\n"
                                    "nahodny radek\r\n"
                                    "Velikost=45\r\n"
                                    "\r\n"
                                    "; dalsi sekce\r\n"
                                    "[Jine]\r\n"
                                    "HraCas=11:11.1";
        QCOMPARE(readBytes(path), expected);
        QCOMPARE(ini.readString("Velorina", "Velikost", ""), QStringLiteral("45"));
        QCOMPARE(ini.readString("Jine", "HraCas", ""), QStringLiteral("11:11.1"));
    }

    void writeCreatesFileSectionAndKeys()
    {
        const QString path = freshPath(QStringLiteral("new.ini"));
        IniFile ini(path);
        ini.writeString("Velorina", "HraCas", "30:00.0");
        ini.writeInteger("Velorina", "OknoPoziceX", -5);
        // The first write made the header and its key, the second found the section and added to
        // it without a second header.
        QCOMPARE(readBytes(path), nativeLines({ "[Velorina]", "HraCas=30:00.0", "OknoPoziceX=-5" }));
        QCOMPARE(ini.readInteger("Velorina", "OknoPoziceX", 0), -5);
    }

    // The write replaces the file rather than rewriting it in place: a second name of the
    // old file still holds the old bytes, and nothing is left over in the folder.
    void writeReplacesTheFile()
    {
        const QString folder = m_dir.filePath(QStringLiteral("replace"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/s.ini");
        const QString oldName = folder + QStringLiteral("/old-link");
        writeBytes(path, "[Velorina]\nK=1\n");
#ifdef Q_OS_WIN
        // A hard link is a second name for the same stored file. The new name comes first in this
        // call, the existing one second; link() below takes them the other way round.
        QVERIFY(CreateHardLinkW(reinterpret_cast<const wchar_t *>(
                                    QDir::toNativeSeparators(oldName).utf16()),
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), nullptr));
#else
        QCOMPARE(
            ::link(QFile::encodeName(path).constData(), QFile::encodeName(oldName).constData()), 0);
#endif
        IniFile(path).writeString("Velorina", "K", "2");
        QCOMPARE(readBytes(path), QByteArray("[Velorina]\nK=2\n"));
        // Writing in place would have changed the bytes under both names. That the old name keeps
        // K=1 shows that a new file took over the path.
        QCOMPARE(readBytes(oldName), QByteArray("[Velorina]\nK=1\n"));
        QFile::remove(oldName);
        // Hidden and system entries are listed too, so a leftover temporary file with a leading
        // dot would show.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("s.ini") });
    }

    // Nothing is held open: what another program does to the file between two calls is
    // what the next call sees.
    void eachCallGoesToTheFile()
    {
        const QString path = freshPath(QStringLiteral("open.ini"));
        IniFile ini(path);
        ini.writeString("Velorina", "K", "1");
        // Stands for another program that changes the file behind the object's back.
        writeBytes(path, "[Velorina]\nK=2\nL=3\n");
        QCOMPARE(ini.readString("Velorina", "K", ""), QStringLiteral("2"));
        QVERIFY(QFile::remove(path));
        QCOMPARE(ini.readString("Velorina", "K", "gone"), QStringLiteral("gone"));
        ini.writeString("Velorina", "L", "4");
        // K is gone because the file was; a write from remembered content would have brought it
        // back.
        QCOMPARE(readBytes(path), nativeLines({ "[Velorina]", "L=4" }));
    }

    void permissionsKept_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        // With the usual umask of 022 a new file would come out as 0644, so this mode survives
        // only if it is copied from the old file on purpose.
        QTest::newRow("0666") << 0666;
        QTest::newRow("0604") << 0604;
    }
    void permissionsKept()
    {
#ifndef Q_OS_UNIX
        QSKIP("Unix file modes");
#else
        QFETCH(int, mode);
        const QString path = freshPath(QStringLiteral("mode.ini"));
        writeBytes(path, "[Velorina]\nK=1\n");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        IniFile(path).writeString("Velorina", "K", "2");
        QCOMPARE(int(modeOf(path)), mode);
        QCOMPARE(readBytes(path), QByteArray("[Velorina]\nK=2\n"));
#endif
    }

    // A file made anew gets the permissions the umask leaves, as any editor's file would.
    void newFileFollowsUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("022") << 022;
        QTest::newRow("027") << 027;
        QTest::newRow("002") << 002;
    }
    void newFileFollowsUmask()
    {
#ifndef Q_OS_UNIX
        QSKIP("the umask and file modes are Unix's");
#else
        QFETCH(int, mask);
        const QString path = freshPath(QStringLiteral("umask.ini"));
        // Set for the whole process, and put back before the first check so that a failure does
        // not leave it changed for later tests.
        const mode_t before = ::umask(mode_t(mask));
        IniFile ini(path);
        const auto error = writeError(ini, QStringLiteral("K"), QStringLiteral("1"));
        ::umask(before);
        QVERIFY(!error);
        // For a mask of 027 this is 0666 & ~027 = 0640: the group may read, others get nothing.
        QCOMPARE(int(modeOf(path)), 0666 & ~mask);
#endif
    }

    // A file or folder its owner may not write is refused for everyone, and stays as it was.
    void readOnlyRefused_data()
    {
        QTest::addColumn<int>("fileMode"); // 0: no file
        QTest::addColumn<int>("folderMode");
        QTest::newRow("read-only file") << 0444 << 0755;
        // Group and others may write here but the owner may not, so a check for "some write bit is
        // set" would wrongly let it through.
        QTest::newRow("file without owner write") << 0066 << 0755;
        // The file itself is writable. The write must still fail, since replacing a file means
        // making and renaming one in its folder.
        QTest::newRow("read-only folder") << 0644 << 0555;
        QTest::newRow("new file in a read-only folder") << 0 << 0555;
    }
    void readOnlyRefused()
    {
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
#ifndef Q_OS_UNIX
        // A file's read-only attribute is Windows' owner write bit; folders are guarded by
        // access lists alone there.
        if (folderMode != 0755)
            QSKIP("a folder's write bit is Unix's");
#endif
        // The modes go into the name as decimal numbers, so 0444 and 0755 give "ro-292-493"; what
        // counts is that the rows do not share a folder.
        const QString folder
            = m_dir.filePath(QStringLiteral("ro-%1-%2").arg(fileMode).arg(folderMode));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/s.ini");
        if (fileMode) {
            writeBytes(path, kWindowsFile);
#ifdef Q_OS_UNIX
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
#else
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
#endif
        }
#ifdef Q_OS_UNIX
        // Locked only now, because the file had to be made in it first.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
#endif
        const QDateTime before = QFileInfo(path).lastModified();

        IniFile ini(path);
        // Root is not held back by mode bits, so when the tests run as root this refusal can come
        // only from a look at the bits before writing.
        const auto error = writeError(ini, QStringLiteral("HraCas"), QStringLiteral("12:34.5"));
#ifdef Q_OS_UNIX
        // Opened again before any check, as a failed check returns at once and would leave a
        // folder that the temporary directory cannot empty.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
#endif

        QVERIFY(error.has_value());
        QCOMPARE(error->kind(), QStringLiteral("EIniFileException"));
        // A refusal ends the message with the path; a step that fails during the write adds a
        // colon and the cause, as the next tests show.
        QCOMPARE(error->message(), QStringLiteral("Unable to write to ") + path);
        if (fileMode) {
            QCOMPARE(readBytes(path), kWindowsFile);
            // The same bytes written again would pass the comparison above, but not this one of
            // the time.
            QCOMPARE(QFileInfo(path).lastModified(), before);
#ifdef Q_OS_UNIX
            QCOMPARE(int(modeOf(path)), fileMode);
#else
            QVERIFY(!QFileInfo(path).isWritable());
            // Made writable again so that the temporary folder can be removed at the end.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
#endif
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
        // Counts hidden entries too: the refused write must leave neither a temporary file nor a
        // new one under the path.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
            fileMode ? 1 : 0);
    }

    // Whichever step of a write fails, the file is what the write before left, no temporary
    // file stays behind, and the error names the cause.
    void failedStepLeavesTheFile_data()
    {
        QTest::addColumn<WriteStep>("step");
        QTest::addColumn<bool>("firstKey"); // else a write before it succeeded
        QTest::addColumn<bool>("existed"); // whether there was a file before the first key
        // In the order of kAllSteps, because the loop picks the name by the step's position there.
        const char *names[] = { "create", "write", "flush", "sync file", "rename", "sync folder" };
        for (const WriteStep step : kAllSteps) {
            const char *name = names[kAllSteps.indexOf(step)];
            QTest::addRow("%s, first key", name) << step << true << true;
            QTest::addRow("%s, later key", name) << step << false << true;
            QTest::addRow("%s, new file", name) << step << true << false;
        }
    }
    void failedStepLeavesTheFile()
    {
        QFETCH(WriteStep, step);
        QFETCH(bool, firstKey);
        QFETCH(bool, existed);
        const QString folder = m_dir.filePath(
            QStringLiteral("fail-%1-%2-%3").arg(int(step)).arg(firstKey).arg(existed));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/s.ini");
        if (existed) {
            writeBytes(path, kWindowsFile);
#ifdef Q_OS_UNIX
            // Not the mode a new file usually gets, so a file put back with default permissions
            // would be noticed.
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
#endif
        }
        // The IniFile gets only a pointer to it, so it is declared first and destroyed last.
        FailingSteps steps(step);
        IniFile ini(path, &steps);
        // A first write that succeeds while unarmed changes the content, so the failing one must
        // fall back to that and not to the original file.
        if (!firstKey) {
            QVERIFY(!writeError(ini, QStringLiteral("HraCas"), QStringLiteral("12:34.5")));
            QVERIFY(readBytes(path).contains("HraCas   =   12:34.5"));
        }
        // Reads "<missing>" when there is no file yet, so the comparison after the failure also
        // demands that none has appeared.
        const QByteArray before = readBytes(path);
#ifdef Q_OS_UNIX
        const mode_t modeBefore = modeOf(path);
#endif

        steps.armed = true;
        // Drops the steps of the earlier write, so the list starts with the Create of the failing
        // one.
        steps.taken.clear();
        const auto error = writeError(ini, QStringLiteral("Velikost"), QStringLiteral("45"));
        QVERIFY(error.has_value());
        QCOMPARE(error->kind(), QStringLiteral("EIniFileException"));
        QCOMPARE(error->message(),
            QStringLiteral("Unable to write to ") + path
                + QStringLiteral(": No space left on device"));
        // Each step up to the failed one was taken, in order, and none after it.
        QCOMPARE(steps.taken.mid(0, kAllSteps.indexOf(step) + 1),
            kAllSteps.mid(0, kAllSteps.indexOf(step) + 1));

        // The hardest row is "sync folder": by then the rename has already put the new bytes under
        // the path, so the old file has to be brought back, or the new one removed if there was
        // none.
        QCOMPARE(readBytes(path), before);
        if (existed || !firstKey) {
#ifdef Q_OS_UNIX
            QCOMPARE(modeOf(path), modeBefore);
#endif
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                QStringList { QStringLiteral("s.ini") });
        } else {
            QCOMPARE(before, QByteArray("<missing>"));
            // The folder must be as empty as before, with neither the new file nor a temporary one
            // in it.
            QCOMPARE(
                QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        }
        if (existed && firstKey)
            QCOMPARE(readBytes(path), kWindowsFile);

        // The next write, with the disk room back, goes through.
        steps.armed = false;
        // The same object is used again, so a failure must not leave it in a state that blocks
        // later writes.
        QVERIFY(!writeError(ini, QStringLiteral("Velikost"), QStringLiteral("45")));
        QCOMPARE(ini.readString("Velorina", "Velikost", ""), QStringLiteral("45"));
    }

    // The device itself refuses the bytes, at whichever step they reach it: the buffered
    // write's flush for a short file, the write itself for one longer than the buffer. A
    // result of either left unchecked would put a cut-short file in place of the old one.
    void deviceFullLeavesTheFile_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::addColumn<int>("valueSize"); // bytes of the value written
        QTest::addColumn<int>("limit"); // bytes the device takes of any file
        QTest::addColumn<bool>("whole"); // written whole (the journal's way) or by key
        // Writing by key and writing whole report failures differently, one by an exception and
        // one by a returned text, so each size is tried both ways.
        for (const bool whole : { false, true }) {
            const char *how = whole ? "whole" : "by key";
            QTest::addRow("%s, short, nothing fits", how) << true << 2 << 0 << whole;
            // The file is longer than 100 bytes, so the system takes a part of it and refuses the
            // rest.
            QTest::addRow("%s, short, part fits", how) << true << 2 << 100 << whole;
            // 100000 bytes are too many to wait in a buffer, so the refusal meets the write
            // itself; 4096 of them still go through before it.
            QTest::addRow("%s, past the buffer", how) << true << 100000 << 4096 << whole;
            QTest::addRow("%s, new file", how) << false << 2 << 0 << whole;
        }
    }
    void deviceFullLeavesTheFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("a full device is made with Unix's file size limit; failedStepLeavesTheFile "
              "fails each step here");
#else
        QFETCH(bool, existed);
        QFETCH(int, valueSize);
        QFETCH(int, limit);
        QFETCH(bool, whole);
        // The row's name keeps the folders apart, including the same size written by key and
        // whole.
        const QString folder
            = m_dir.filePath(QStringLiteral("full-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/s.ini");
        if (existed)
            writeBytes(path, kWindowsFile);
        const QByteArray before = readBytes(path);
        const QString value(valueSize, u'7');

        // Declared outside the block below so that the outcome can be checked after the limit is
        // gone; a failure message might otherwise meet the limit itself.
        std::optional<Error> error;
        QString wholeError;
        bool limited = false;
        {
            // In force to the end of this block, which holds nothing but the write and taking note
            // of its result.
            const FileSizeLimit device { rlim_t(limit) };
            limited = device.ok();
            IniFile ini(path);
            // replaceWhole returns the reason as text, empty on success, and does not add "Unable
            // to write to" as writeString's error does.
            if (whole)
                wholeError = IniFile::replaceWhole(path, kWindowsFile + value.toLatin1());
            else
                error = writeError(ini, QStringLiteral("Velikost"), value);
        }
        QVERIFY(limited);
        // EFBIG, not the ENOSPC of FailingSteps: the reason must be the one the system gave for
        // this very write.
        const QString reason = qt_error_string(EFBIG);
        if (whole) {
            QCOMPARE(wholeError, reason);
        } else {
            QVERIFY(error.has_value());
            QCOMPARE(error->kind(), QStringLiteral("EIniFileException"));
            QCOMPARE(error->message(),
                QStringLiteral("Unable to write to ") + path + QStringLiteral(": ") + reason);
        }
        // Even when part of the bytes fitted, they went into a temporary file and never under the
        // real name.
        QCOMPARE(readBytes(path), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
            existed ? QStringList { QStringLiteral("s.ini") } : QStringList());

        // With room on the device again, the same write goes through.
        IniFile ini(path);
        QVERIFY(!writeError(ini, QStringLiteral("Velikost"), value));
        QCOMPARE(ini.readString("Velorina", "Velikost", ""), value);
#endif
    }

    // A file for the owner alone is never readable by others, not even while it is written,
    // and an older file that others could read is made the owner's.
    void ownerOnlyFromTheStart_data()
    {
        QTest::addColumn<int>("before"); // the old file's mode; 0: none
        QTest::newRow("new file") << 0;
        QTest::newRow("old file readable by all") << 0644;
        QTest::newRow("old file owner only") << 0600;
    }
    void ownerOnlyFromTheStart()
    {
#ifndef Q_OS_UNIX
        QSKIP("Unix file modes");
#else
        QFETCH(int, before);
        const QString folder = m_dir.filePath(QStringLiteral("owner-%1").arg(before));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/secret");
        if (before) {
            writeBytes(path, "old\n");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(before)), 0);
        }
        // With a umask of 0 nothing is taken away from the mode asked for, so a file made as 0666
        // and narrowed later would be seen as such. A stricter umask could hide that.
        const mode_t umaskBefore = ::umask(0);
        ModeWatch watch(folder);
        const QString error
            = IniFile::replaceWhole(path, "123456\n", &watch, FileAccess::OwnerOnly);
        ::umask(umaskBefore);
        QCOMPARE(error, QString());
        QCOMPARE(readBytes(path), QByteArray("123456\n"));
        // Unlike in permissionsKept, the old file's mode is not carried over: 0644 has to become
        // 0600.
        QCOMPARE(modeOf(path), mode_t(0600));
        // One mode after Create and one after Write. Without this count, a watch that found no
        // file would leave the loop below empty and pass.
        QCOMPARE(watch.modes.size(), 2);
        for (const unsigned mode : std::as_const(watch.modes))
            QCOMPARE(mode, 0600u);
#endif
    }

    // Files as Windows tools make them: a UTF-8 mark is passed over and kept; a UTF-16 file
    // (Notepad's "Unicode") is read as text and written back in its own form.
    void byteOrderMarks_data()
    {
        QTest::addColumn<int>("encoding"); // QStringConverter::Encoding
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("UTF-8 mark") << int(QStringConverter::Utf8) << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-16 little endian")
            << int(QStringConverter::Utf16LE) << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16 big endian")
            << int(QStringConverter::Utf16BE) << QByteArray("\xFE\xFF");
    }
    void byteOrderMarks()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, mark);
        const auto as = QStringConverter::Encoding(encoding);
        // The letters outside ASCII take different bytes in each encoding, so a file read in the
        // wrong one would garble the Klub value.
        const QString original = QStringLiteral("[Velorina]\r\n"
                                                "HraCas=20:00.0\r\n"
                                                "Klub=HC Žďár\r\n"
                                                "\r\n"
                                                "[Jine]\r\n"
                                                "X=1\r\n");
        const QString path = freshPath(QStringLiteral("marked.ini"));
        writeBytes(path, encoded(original, as));
        // Makes sure that the test file really begins with the mark; without it the rows would
        // prove nothing about marks.
        QVERIFY(readBytes(path).startsWith(mark));

        IniFile ini(path);
        // The mark stands right before the "[" of the first header. Taken as part of that line, it
        // would hide the section and give the default.
        QCOMPARE(ini.readString("Velorina", "HraCas", "30:00.0"), QStringLiteral("20:00.0"));
        QCOMPARE(ini.readString("Velorina", "Klub", ""), QStringLiteral("HC Žďár"));
        QCOMPARE(ini.readInteger("Jine", "X", 0), 1);

        // UTF-16 uses two bytes for each of these characters, so plain bytes put in here would
        // break the text.
        ini.writeString("Velorina", "HraCas", "12:34.5");
        ini.writeInteger("Velorina", "Velikost", 45);
        const QString expected = QStringLiteral("[Velorina]\r\n"
                                                "HraCas=12:34.5\r\n"
                                                "Klub=HC Žďár\r\n"
                                                "Velikost=45\r\n"
                                                "\r\n"
                                                "[Jine]\r\n"
                                                "X=1\r\n");
        // Compared with the mark and in the same encoding: one conversion to UTF-8, or a second
        // mark from the second write, would fail here.
        QCOMPARE(readBytes(path), encoded(expected, as));
        QCOMPARE(ini.readInteger("Velorina", "Velikost", 0), 45);
        QCOMPARE(ini.readString("Velorina", "Klub", ""), QStringLiteral("HC Žďár"));
    }

    // A UTF-16 file that would not come back byte for byte is read, but not rewritten.
    void brokenUtf16Refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good
            = encoded(QStringLiteral("[Velorina]\r\nK=1\r\n"), QStringConverter::Utf16LE);
        // UTF-16 comes in pairs of bytes, so the single one at the end is half a character and has
        // no text form.
        QTest::newRow("odd length") << good + QByteArray("\x41");
        // Read little endian, the two bytes are 0xD83D, the first half of a surrogate pair whose
        // second half never comes.
        QTest::newRow("lone high surrogate") << good + QByteArray("\x3D\xD8", 2);
        // Big endian 0xDC00, a second half without its first. The length is given because the zero
        // byte would otherwise end the literal after one byte.
        QTest::newRow("lone low surrogate, big endian")
            << encoded(QStringLiteral("[Velorina]\r\nK=1\r\n"), QStringConverter::Utf16BE)
                + QByteArray("\xDC\x00", 2);
    }
    void brokenUtf16Refused()
    {
        QFETCH(QByteArray, bytes);
        const QString path = freshPath(QStringLiteral("broken.ini"));
        writeBytes(path, bytes);
        IniFile ini(path);
        // The damage lies behind the key, and reading goes on as far as the text allows.
        QCOMPARE(ini.readString("Velorina", "K", ""), QStringLiteral("1"));
        // Decoding turns a lone surrogate into a replacement character, so writing the text back
        // would change bytes the operator never touched. The write is refused instead.
        const auto error = writeError(ini, QStringLiteral("K"), QStringLiteral("2"));
        QVERIFY(error.has_value());
        QCOMPARE(error->kind(), QStringLiteral("EIniFileException"));
        QCOMPARE(error->message(),
            QStringLiteral("Unable to write to ") + path + QStringLiteral(": ")
                + systemReason(EILSEQ));
        QCOMPARE(readBytes(path), bytes);
    }

    // A settings file reached through links is replaced where the last of them leads; every
    // link on the way stays a link.
    void linksFollowed_data()
    {
        // An "@" at the start of a target stands for the row's folder and makes the target
        // absolute; the others are relative.
        QTest::addColumn<QStringList>("links"); // name and target of each link, in turn
        QTest::addColumn<QString>("real"); // the file they end at
        QTest::addColumn<bool>("existed");
        QTest::newRow("one link") << QStringList { "link.ini", "@/real.ini" } << "real.ini" << true;
        QTest::newRow("chain") << QStringList { "top.ini", "@/mid.ini", "mid.ini", "@/real.ini" }
                               << "real.ini" << true;
        // The second target starts from the folder of the link it belongs to: "../other/real.ini"
        // seen from sub/ is other/real.ini. Resolved from top.ini's folder, it would lead outside.
        QTest::newRow("relative chain")
            << QStringList { "top.ini", "sub/mid.ini", "sub/mid.ini", "../other/real.ini" }
            << "other/real.ini" << true;
        // The last link leads nowhere yet; the write must make real.ini and not put a file in
        // place of the link.
        QTest::newRow("chain to a file not made yet")
            << QStringList { "top.ini", "mid.ini", "mid.ini", "real.ini" } << "real.ini" << false;
    }
    void linksFollowed()
    {
#ifndef Q_OS_UNIX
        QSKIP("symbolic links need a privilege on Windows; Qt's links there are shortcuts");
#else
        QFETCH(QStringList, links);
        QFETCH(QString, real);
        QFETCH(bool, existed);
        // A folder for each row, because the rows use the same link names and symlink() fails on a
        // name that exists.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other")));
        if (existed)
            writeBytes(dir.filePath(real), "[Velorina]\nK=1\n");
        // Two entries to a link, so i goes 0, 2: the name at i, its target at i + 1.
        for (qsizetype i = 0; i < links.size(); i += 2) {
            QString target = links[i + 1];
            target.replace(QStringLiteral("@"), dir.path());
            QCOMPARE(::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(dir.filePath(links[i])).constData()),
                0);
        }
        IniFile ini(dir.filePath(links.first()));
        QVERIFY(!writeError(ini, QStringLiteral("K"), QStringLiteral("2")));
        // A rename onto the first path would have put a plain file where the link was, and the
        // real file would have kept its old value.
        for (qsizetype i = 0; i < links.size(); i += 2)
            QVERIFY2(QFileInfo(dir.filePath(links[i])).isSymLink(), qPrintable(links[i]));
        // An existing file keeps its LF ends; one made by this write gets the system's, both after
        // the header and after the key.
        QCOMPARE(readBytes(dir.filePath(real)),
            existed ? QByteArray("[Velorina]\nK=2\n") : QByteArray("[Velorina]\nK=2") + kNativeEnd);
        QCOMPARE(ini.readString("Velorina", "K", ""), QStringLiteral("2"));
#endif
    }

    void linkCircleRefused()
    {
#ifndef Q_OS_UNIX
        QSKIP("symbolic links need a privilege on Windows; Qt's links there are shortcuts");
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The target comes first and the link's name second, so a.ini leads to b.ini, and the next
        // line closes the circle.
        QVERIFY(QFile::link(dir.filePath("b.ini"), dir.filePath("a.ini")));
        QVERIFY(QFile::link(dir.filePath("a.ini"), dir.filePath("b.ini")));
        IniFile ini(dir.filePath("a.ini"));
        const auto error = writeError(ini, QStringLiteral("K"), QStringLiteral("2"));
        QVERIFY(error.has_value());
        // Following the links must give up rather than go round for ever. The message names the
        // path the caller gave, with the system's reason for too many links.
        QCOMPARE(error->message(),
            QStringLiteral("Unable to write to ") + ini.path() + QStringLiteral(": ")
                + systemReason(ELOOP));
        QVERIFY(QFileInfo(dir.filePath("a.ini")).isSymLink());
        QVERIFY(QFileInfo(dir.filePath("b.ini")).isSymLink());
    }

    void unwritablePathsRefused_data()
    {
        QTest::addColumn<QString>("path");
        // The folders on the way are not made for the caller: a settings file in a missing folder
        // is refused.
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/s.ini");
        QTest::newRow("a folder") << QStringLiteral("afolder");
    }
    void unwritablePathsRefused()
    {
        QFETCH(QString, path);
        // Succeeds as well when the folder is already there, so both rows can run it in the shared
        // directory.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("afolder")));
        const QString full = m_dir.filePath(path);
        IniFile ini(full);
        const auto error = writeError(ini, QStringLiteral("K"), QStringLiteral("v"));
        QVERIFY(error.has_value());
        QCOMPARE(error->kind(), QStringLiteral("EIniFileException"));
        // As with the read-only files, the message stops at the path: no cause is added.
        QCOMPARE(error->message(), QStringLiteral("Unable to write to ") + full);
    }
};

// No window or display is needed. The moc file below has to be included because the test class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
