/*
 * Cleans free text into file names and picks the folder that exports start in. cleanName does the
 * work on characters, blanks and length, while safeFileName adds what concerns a whole name only,
 * the fallback and the guard for device names. exportBaseName cleans each team by itself, joins
 * the parts and sends the result through safeFileName once more.
 */
#include "report/file_names.h"

#include "board/board_state.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

// Two names of 80 bytes, a date of 10, one blank and " - " make 174 bytes, which stays under
// safeFileName's default of 200, so the second cut leaves the guest's name whole.
constexpr int kTeamBytes = 80;

bool refused(char32_t c)
{
    static const QString windows = QStringLiteral("<>:\"/\\|?*");
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
        return true;
    if (c < 0x80)
        return windows.contains(QChar(c));
    // The mask catches the last two code points of each plane, U+1FFFE and U+1FFFF as well as
    // U+FFFE.
    if ((c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe)
        return true; // noncharacters
    if (c == 0xfffd)
        return true; // what an unpaired surrogate was read as
    switch (QChar::category(c)) {
    case QChar::Other_Format: // bidi overrides, zero-width characters
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Windows opens a device for these names, whatever extension follows.
bool deviceName(const QString &name)
{
    static const QStringList devices
        = { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
              QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$") };
    // Cutting at the first dot and then dropping blanks turns both "con.tar.gz" and "NUL .txt"
    // into a bare device name.
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    if (devices.contains(stem))
        return true;
    if (stem.size() != 4
        || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    // The superscript digits ¹, ² and ³ count as port numbers too.
    const QChar last = stem.at(3);
    return (last >= QLatin1Char('0') && last <= QLatin1Char('9')) || last == QChar(0x00b9)
        || last == QChar(0x00b2) || last == QChar(0x00b3);
}

void trimEnds(QString &name)
{
    const auto dotOrBlank = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    while (!name.isEmpty() && dotOrBlank(name.back()))
        name.chop(1);
    qsizetype lead = 0;
    while (lead < name.size() && dotOrBlank(name.at(lead)))
        ++lead;
    name.remove(0, lead);
}

// At most `maxBytes` of UTF-8, ending at a boundary between user-perceived characters, so
// that a letter never loses its accent and no surrogate pair is split.
QString cutToBytes(const QString &name, int maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    // With a limit of 4 bytes "Žár" (2 + 2 + 1) becomes "Žá". A first character that is already
    // too long leaves an empty text.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        if (name.left(at).toUtf8().size() > maxBytes)
            break;
        fits = at;
    }
    return name.left(fits);
}

} // namespace

namespace {

// Everything but the device names: a part of a name, such as a team's, is no device name.
QString cleanName(const QString &name, int maxBytes)
{
    QString clean;
    bool blank = false;
    // Going by code points lets refused() judge a character beyond the 16-bit range whole.
    // Composing comes first, so the byte limit applies to the form that is written.
    for (const char32_t c : name.normalized(QString::NormalizationForm_C).toUcs4()) {
        // Tabs and line breaks are spaces here, so they become a blank and never reach refused().
        const bool space = QChar::isSpace(c);
        if (space && (clean.isEmpty() || blank))
            continue;
        if (space) {
            clean += QLatin1Char(' ');
            blank = true;
            continue;
        }
        blank = false;
        clean += refused(c) ? QString(QLatin1Char('_')) : QString::fromUcs4(&c, 1);
    }
    trimEnds(clean);
    clean = cutToBytes(clean, maxBytes);
    // The cut can expose a new blank or dot at the end: "Sokol Brno" cut to 6 bytes is "Sokol "
    // until this second trim.
    trimEnds(clean);
    return clean;
}

} // namespace

QString safeFileName(const QString &name, int maxBytes, const QString &fallback)
{
    QString clean = cleanName(name, maxBytes);
    if (clean.isEmpty())
        return fallback;
    if (deviceName(clean))
        clean.prepend(QLatin1Char('_'));
    return clean;
}

QString exportBaseName(const QDate &date, const QString &homeName, const QString &guestName)
{
    const QString day = date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("zapas");
    const auto team = [](const QString &name, Team side) {
        // A name of nothing but dots and blanks is empty only after cleaning, so the test for the
        // default name comes after it.
        const QString clean = cleanName(name, kTeamBytes);
        return clean.isEmpty() ? shownTeamName(QString(), side) : clean;
    };
    return safeFileName(day + QLatin1Char(' ') + team(homeName, Team::Home)
        + QStringLiteral(" - ") + team(guestName, Team::Guest));
}

QString defaultExportFolder(
    const QString &xdgDocumentsDir, const QString &documentsLocation, const QString &home)
{
    for (const QString &candidate : { xdgDocumentsDir, documentsLocation }) {
        // A relative path would depend on the working directory, so it is passed over like a
        // missing folder.
        if (!candidate.isEmpty() && QDir::isAbsolutePath(candidate) && QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return home;
}
