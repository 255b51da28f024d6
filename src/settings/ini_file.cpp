#include "settings/ini_file.h"

#include "clock/error.h"
#include "settings/text_forms.h"
#include "settings/writable_path.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr QByteArrayView kNativeLineEnd = "\r\n";
#else
constexpr QByteArrayView kNativeLineEnd = "\n";
#endif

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
    return kNativeLineEnd;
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

void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    // The rename lives in the folder: flush it too, so that the new file survives a power
    // cut as well as a crash.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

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

QString IniFile::readString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const auto value = valueIn(file.readAll(), section.toUtf8(), key.toUtf8());
    return value ? QString::fromUtf8(*value) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return integerFromText(readString(section, key, QString())).value_or(defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QFileInfo info(m_path);
    const bool exists = info.exists();
    if (info.isDir() || (exists && !isWritablePath(m_path)) || !isWritablePath(info.absolutePath()))
        refuse();

    QByteArray content;
    if (exists) {
        QFile in(m_path);
        if (!in.open(QIODevice::ReadOnly))
            refuse();
        content = in.readAll();
        if (in.error() != QFileDevice::NoError)
            refuse();
    }
    const QByteArray updated = withValue(content, section.toUtf8(), key.toUtf8(), value.toUtf8());

    // The new file is written beside the old one, flushed to the disk and renamed over it,
    // with the old file's permissions: a crash or a full disk leaves one of the two whole.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        refuse();
    if (out.write(updated) != updated.size()) {
        out.cancelWriting();
        refuse();
    }
    if (!out.commit())
        refuse();
    syncFolder(info.absolutePath());
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, integerText(value));
}

void IniFile::refuse() const
{
    throw Error(
        QStringLiteral("EIniFileException"), QStringLiteral("Unable to write to ") + m_path);
}
