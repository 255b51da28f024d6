#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One settings file in the INI format, addressed by its path. Nothing is held open: every
// read goes to the file and every write replaces it as a whole.
//
// The file is bytes: lines this class does not change stay exactly as they were (8-bit text,
// line ends, comments, blank lines, order). Sections and keys match without regard to
// case; blanks around a value, and one pair of quotes around it, are not part of it. Where
// a section or key occurs twice, the first one counts.
class IniFile
{
public:
    explicit IniFile(const QString &path)
        : m_path(path)
    { }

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
    // <path>") when the file or its folder may not be written; the file then stays as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    // The same on the file's bytes, for whoever holds them.
    static std::optional<QByteArray> valueIn(
        const QByteArray &content, const QByteArray &section, const QByteArray &key);
    static QByteArray withValue(const QByteArray &content, const QByteArray &section,
        const QByteArray &key, const QByteArray &value);

private:
    [[noreturn]] void refuse() const;

    QString m_path;
};
