#include "settings/ini_file.h"

#include "clock/error.h"
#include "settings/durable_file.h"
#include "settings/text_forms.h"
#include "settings/writable_path.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <cerrno>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// One line of the file: its text runs from `start` to `end`, its line end (if any) from
// `end` to `next`.
struct Line
{
    enum Kind { Blank, Comment, Section, Key, Other };
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    Kind kind = Other;
    QByteArrayView name; // of a section or key
    qsizetype equals = -1; // offset of a key's "=" in the file
};

Line classify(QByteArrayView content, qsizetype start, qsizetype end, qsizetype next)
{
    Line line;
    line.start = start;
    line.end = end;
    line.next = next;
    const QByteArrayView text = content.sliced(start, end - start);
    const QByteArrayView trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        line.kind = Line::Blank;
    } else if (trimmed.front() == '[') {
        line.kind = Line::Section;
        const qsizetype close = trimmed.indexOf(']');
        line.name = (close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1)).trimmed();
    } else if (trimmed.front() == ';' || trimmed.front() == '#') {
        line.kind = Line::Comment;
    } else if (const qsizetype eq = text.indexOf('='); eq >= 0) {
        line.kind = Line::Key;
        line.name = text.first(eq).trimmed();
        line.equals = start + eq;
    }
    return line;
}

QList<Line> splitLines(QByteArrayView content)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < content.size()) {
        const qsizetype newline = content.indexOf('\n', pos);
        if (newline < 0) {
            lines.append(classify(content, pos, content.size(), content.size()));
            break;
        }
        qsizetype end = newline;
        if (end > pos && content[end - 1] == '\r')
            --end;
        lines.append(classify(content, pos, end, newline + 1));
        pos = newline + 1;
    }
    return lines;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

// The lines of the first section of that name: [first, last) indexes into `lines`, with
// `header` the index of its header line; header < 0 when there is no such section.
struct SectionRange
{
    qsizetype header = -1;
    qsizetype first = 0;
    qsizetype last = 0;
};

SectionRange findSection(const QList<Line> &lines, QByteArrayView section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Section)
            continue;
        if (range.header >= 0) {
            range.last = i;
            return range;
        }
        if (sameName(lines[i].name, section)) {
            range.header = i;
            range.first = i + 1;
        }
    }
    range.last = lines.size();
    return range;
}

qsizetype findKey(const QList<Line> &lines, const SectionRange &range, QByteArrayView key)
{
    for (qsizetype i = range.first; i < range.last; ++i) {
        if (lines[i].kind == Line::Key && sameName(lines[i].name, key))
            return i;
    }
    return -1;
}

// Where a key's value lies within its line: after the "=" and the blanks that follow it, up
// to the blanks that end the line. An empty value sits right after the "=".
std::pair<qsizetype, qsizetype> valueSpan(QByteArrayView content, const Line &line)
{
    qsizetype from = line.equals + 1;
    qsizetype to = line.end;
    while (from < to && (content[from] == ' ' || content[from] == '\t'))
        ++from;
    while (to > from && (content[to - 1] == ' ' || content[to - 1] == '\t'))
        --to;
    if (from == to)
        from = to = line.equals + 1;
    return { from, to };
}

QByteArrayView lineEndOf(QByteArrayView content, const QList<Line> &lines)
{
    for (const Line &line : lines) {
        if (line.next > line.end)
            return content.sliced(line.end, line.next - line.end);
    }
    return nativeLineEnd();
}

// A value is one line; whatever follows a line break in it is dropped rather than let it
// become a line of its own.
QByteArrayView oneLine(QByteArrayView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n')
            return value.first(i);
    }
    return value;
}

// The form the file's text is kept in on the disk.
enum class TextForm { Bytes, Utf8Mark, Utf16Le, Utf16Be };

constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";
constexpr QByteArrayView kUtf16LeMark = "\xFF\xFE";
constexpr QByteArrayView kUtf16BeMark = "\xFE\xFF";

struct FileText
{
    TextForm form = TextForm::Bytes;
    QByteArray text; // without its mark; UTF-8 where the file is UTF-16
};

FileText fileText(const QByteArray &raw)
{
    const QByteArrayView bytes(raw);
    if (bytes.startsWith(kUtf8Mark))
        return { TextForm::Utf8Mark, raw.sliced(kUtf8Mark.size()) };
    const auto utf16 = [&](TextForm form, QStringConverter::Encoding encoding) {
        QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
        return FileText { form, QString(decode(bytes.sliced(2))).toUtf8() };
    };
    if (bytes.startsWith(kUtf16LeMark))
        return utf16(TextForm::Utf16Le, QStringConverter::Utf16LE);
    if (bytes.startsWith(kUtf16BeMark))
        return utf16(TextForm::Utf16Be, QStringConverter::Utf16BE);
    return { TextForm::Bytes, raw };
}

QByteArray fileBytes(const FileText &file)
{
    const auto utf16 = [&](QByteArrayView mark, QStringConverter::Encoding encoding) {
        QStringEncoder encode(encoding, QStringConverter::Flag::Stateless);
        return mark.toByteArray() + QByteArray(encode(QString::fromUtf8(file.text)));
    };
    switch (file.form) {
    case TextForm::Utf8Mark:
        return kUtf8Mark.toByteArray() + file.text;
    case TextForm::Utf16Le:
        return utf16(kUtf16LeMark, QStringConverter::Utf16LE);
    case TextForm::Utf16Be:
        return utf16(kUtf16BeMark, QStringConverter::Utf16BE);
    case TextForm::Bytes:
        break;
    }
    return file.text;
}

int lastError(int fallback = EIO)
{
    return lastFileError(fallback);
}

// The permissions a file gets when it is made anew: those the process's umask leaves. The
// umask is read, not set and set back, as other threads may be making files meanwhile.
unsigned newFileMode()
{
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            bool ok = false;
            const unsigned value
                = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                mask = value;
        }
    }
    return 0666 & ~mask;
}

std::optional<unsigned> modeOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return unsigned(st.st_mode & 07777);
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

const WriteSteps kRealSteps;

} // namespace

std::optional<QByteArray> IniFile::valueIn(
    const QByteArray &content, const QByteArray &section, const QByteArray &key)
{
    const QList<Line> lines = splitLines(content);
    const SectionRange range = findSection(lines, section);
    if (range.header < 0)
        return std::nullopt;
    const qsizetype index = findKey(lines, range, key);
    if (index < 0)
        return std::nullopt;
    const auto [from, to] = valueSpan(content, lines[index]);
    QByteArrayView value = QByteArrayView(content).sliced(from, to - from);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

QByteArray IniFile::withValue(const QByteArray &content, const QByteArray &section,
    const QByteArray &key, const QByteArray &value)
{
    const QList<Line> lines = splitLines(content);
    const QByteArrayView lineEnd = lineEndOf(content, lines);
    const QByteArrayView text = oneLine(value);
    const QByteArray keyLine = key + '=' + text.toByteArray() + lineEnd.toByteArray();
    QByteArray result = content;

    const SectionRange range = findSection(lines, section);
    if (range.header < 0) {
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += lineEnd;
        result += '[' + section + ']' + lineEnd.toByteArray() + keyLine;
        return result;
    }

    if (const qsizetype index = findKey(lines, range, key); index >= 0) {
        const auto [from, to] = valueSpan(content, lines[index]);
        return result.replace(from, to - from, text.toByteArray());
    }

    // A new key goes after the section's last key, before any blank lines or comments that
    // lead to the next section.
    qsizetype after = range.header;
    for (qsizetype i = range.first; i < range.last; ++i) {
        if (lines[i].kind == Line::Key || lines[i].kind == Line::Other)
            after = i;
    }
    const Line &last = lines[after];
    if (last.next == last.end)
        return result.insert(last.end, lineEnd.toByteArray() + keyLine.chopped(lineEnd.size()));
    return result.insert(last.next, keyLine);
}

IniFile::IniFile(const QString &path, const WriteSteps *steps)
    : m_path(path)
    , m_steps(steps ? steps : &kRealSteps)
{ }

int WriteSteps::run(WriteStep, const std::function<int()> &action) const
{
    return action();
}

QString IniFile::readString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const auto value = valueIn(fileText(file.readAll()).text, section.toUtf8(), key.toUtf8());
    return value ? QString::fromUtf8(*value) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return integerFromText(readString(section, key, QString())).value_or(defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Links are followed to the end, so that the file they lead to is replaced and each link
    // stays a link.
    const QString target = linkedFile(m_path);
    if (target.isEmpty())
        refuse(ELOOP);
    const QFileInfo targetInfo(target);
    const bool exists = targetInfo.exists();
    if (targetInfo.isDir() || (exists && !isWritablePath(target))
        || !isWritablePath(targetInfo.absolutePath()))
        refuse();

    QByteArray old;
    if (exists) {
        QFile in(target);
        if (!in.open(QIODevice::ReadOnly))
            refuse();
        old = in.readAll();
        if (in.error() != QFileDevice::NoError)
            refuse();
    }
    FileText file = fileText(old);
    // UTF-16 cut short or with a lone surrogate does not convert back to its own bytes: a
    // rewrite would change lines it does not touch, so it is refused.
    if (fileBytes(file) != old)
        refuse(EILSEQ);
    file.text = withValue(file.text, section.toUtf8(), key.toUtf8(), value.toUtf8());
    const QByteArray updated = fileBytes(file);

    const std::optional<unsigned> mode = exists ? modeOf(target) : std::optional(newFileMode());
    const Replaced replaced = replace(target, updated, mode);
    if (replaced.error) {
        // Failing after the rename, the new file may not be on the disk for good: put the
        // old one back, so that the file is what it was whichever step failed.
        if (replaced.renamed && exists)
            replace(target, old, mode);
        else if (replaced.renamed)
            QFile::remove(target);
        refuse(replaced.error);
    }
}

// Qt's QSaveFile does the same in one call, but Qt 6.4's commit() was seen to report success
// after its buffered writes had failed on a full disk, leaving an empty file, and it does not
// flush the folder. Every step is therefore taken, and checked, here. The temporary file is
// gone at the end whatever happened.
IniFile::Replaced IniFile::replace(
    const QString &target, const QByteArray &bytes, std::optional<unsigned> mode) const
{
    const QFileInfo info(target);
    auto temp = std::make_unique<QTemporaryFile>(
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const auto step = [this](WriteStep which, const std::function<int()> &action) {
        clearFileError();
        return m_steps->run(which, action);
    };

    int error = step(WriteStep::Create, [&] {
        if (!temp->open())
            return lastError();
#ifdef Q_OS_UNIX
        if (mode && ::fchmod(temp->handle(), mode_t(*mode)) != 0)
            return lastError();
#else
        Q_UNUSED(mode);
#endif
        return 0;
    });
    if (!error)
        error = step(
            WriteStep::Write, [&] { return temp->write(bytes) == bytes.size() ? 0 : lastError(); });
    if (!error)
        error = step(WriteStep::Flush, [&] { return temp->flush() ? 0 : lastError(); });
    if (!error)
        error = step(WriteStep::SyncFile, [&] { return syncFile(*temp); });
    if (error)
        return { error, false };

    // QTemporaryFile's close() keeps the file open, and Windows renames no file that is open
    // without leave to delete it: only the end of the object lets go of the file.
    const QString written = temp->fileName();
    temp->setAutoRemove(false);
    temp.reset();
    error = step(WriteStep::Rename, [&] { return replaceFile(written, target); });
    if (error) {
        QFile::remove(written);
        return { error, false };
    }
    return { step(WriteStep::SyncFolder, [&] { return syncFolder(info.absolutePath()); }), true };
}

QString IniFile::linkedFile(const QString &path)
{
    // As many links as the system itself follows before it gives up with ELOOP.
    constexpr int kMostLinks = 40;
    QString at = path;
    for (int i = 0; i <= kMostLinks; ++i) {
        const QFileInfo info(at);
        if (!info.isSymLink())
            return at;
        // The target comes back absolute, a relative one taken from the link's own folder.
        at = info.symLinkTarget();
    }
    return QString();
}

QString IniFile::replaceWhole(
    const QString &path, const QByteArray &bytes, const WriteSteps *steps, FileAccess access)
{
    const IniFile file(path, steps);
    const bool exists = QFileInfo::exists(path);
    // A temporary file is made 0600; one for the owner alone stays so all the way.
    std::optional<unsigned> mode = 0600u;
    if (access == FileAccess::Shared)
        mode = exists ? modeOf(path) : std::optional(newFileMode());
    const Replaced replaced = file.replace(path, bytes, mode);
    // A failure after the rename (the folder's flush) leaves the new file in place, which is
    // what the caller asked for; it is reported all the same.
    return fileErrorText(replaced.error);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, integerText(value));
}

void IniFile::refuse(int error) const
{
    QString message = QStringLiteral("Unable to write to ") + m_path;
    if (error)
        message += QStringLiteral(": ") + fileErrorText(error);
    throw Error(QStringLiteral("EIniFileException"), message);
}
