#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The steps that put a new settings file in place of the old one, in their order. Each one
// is checked; a write that fails at any of them leaves the old file as it was.
enum class WriteStep { Create, Write, Flush, SyncFile, Rename, SyncFolder };

// Runs the steps. The real one just runs each; a test puts in one that fails a step.
class WriteSteps
{
public:
    virtual ~WriteSteps() = default;
    // `action` gives 0 when the step succeeded, else the errno value of its failure;
    // run() gives the same.
    virtual int run(WriteStep step, const std::function<int()> &action) const;
};

// Who may read a file that is written whole: whoever the folder and the umask let (an
// existing file keeps its permissions), or the owner alone (0600), from the file's first
// byte on.
enum class FileAccess { Shared, OwnerOnly };

// One settings file in the INI format, addressed by its path. Nothing is held open: every
// read goes to the file and every write replaces it as a whole.
//
// The file is bytes: lines this class does not change stay exactly as they were (8-bit text,
// line ends, comments, blank lines, order). Sections and keys match without regard to
// case; blanks around a value, and one pair of quotes around it, are not part of it. Where
// a section or key occurs twice, the first one counts.
//
// A file made by Windows tools may start with a byte-order mark: after a UTF-8 one the
// text is read as it stands and the mark is kept; a UTF-16 one (little or big endian) makes
// the whole file UTF-16, read as such and written back in the same form with its mark. A
// UTF-16 file that would not come back byte for byte (cut short, a lone surrogate) is read
// but not written.
class IniFile
{
public:
    explicit IniFile(const QString &path, const WriteSteps *steps = nullptr);

    QString path() const { return m_path; }

    // The value's text, or `defaultValue` when the file, the section or the key is missing.
    QString readString(
        const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as an integer (decimal with a sign, "$" or "0x" hexadecimal), else
    // `defaultValue`.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // Sets the key, creating the file, the section and the key as needed. The file is
    // replaced atomically and keeps its permissions, so that it is either the old or the new
    // file whatever happens meanwhile. Throws Error("EIniFileException", "Unable to write to
    // <path>") when the file or its folder may not be written, and the same message followed
    // by ": " and the system's reason when a step of the writing fails (a full disk); the
    // file then stays as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    // The same on the file's bytes, for whoever holds them.
    static std::optional<QByteArray> valueIn(
        const QByteArray &content, const QByteArray &section, const QByteArray &key);
    static QByteArray withValue(const QByteArray &content, const QByteArray &section,
        const QByteArray &key, const QByteArray &value);

    // Puts `bytes` in place of the file at `path` with the same checked, atomic steps as a
    // settings write. Gives an empty text when it succeeded, else the system's reason; the
    // old file then stays as it was.
    static QString replaceWhole(const QString &path, const QByteArray &bytes,
        const WriteSteps *steps = nullptr, FileAccess access = FileAccess::Shared);

    // The file a path ends at after every link on the way (a link may lead to a link, by a
    // relative or an absolute path); the path itself when it is no link. A link to a file
    // that is not there yet ends at that file. Empty when the links go round in a circle.
    static QString linkedFile(const QString &path);

private:
    [[noreturn]] void refuse(int error = 0) const;
    struct Replaced
    {
        int error = 0; // errno value of the step that failed
        bool renamed = false; // whether the new file took the old one's place
    };
    Replaced replace(
        const QString &target, const QByteArray &bytes, std::optional<unsigned> mode) const;

    QString m_path;
    const WriteSteps *m_steps;
};
