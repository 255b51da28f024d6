/*
 * Writes a match's exports into a folder, after checking that the folder can take them. The first
 * failure ends the work, and its message in ExportResult is also what ok() goes by.
 */
#include "report/report_files.h"

#include "report/file_names.h"
#include "report/match_csv.h"
#include "report/match_summary.h"
#include "report/report_pdf.h"
#include "settings/ini_file.h"
#include "settings/writable_path.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The context "report" has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation.
QString word(Language language, const char *source)
{
    return translatedIn(language, "report", source);
}

} // namespace

QString exportFolderProblem(const QString &folder, Language language)
{
    if (folder.trimmed().isEmpty())
        return word(language, QT_TRANSLATE_NOOP("report", "není zadána složka"));
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (info.exists() && !info.isDir())
        return word(language, QT_TRANSLATE_NOOP("report", "%1 není složka")).arg(shown);
    // Asking has an effect: a missing folder is created together with its parents, and it stays
    // even if the next check refuses it.
    if (!info.exists() && !QDir().mkpath(folder))
        return word(language, QT_TRANSLATE_NOOP("report", "složku %1 nelze vytvořit")).arg(shown);
    if (!isWritablePath(folder))
        return word(language,
            QT_TRANSLATE_NOOP("report", "do složky %1 nelze zapisovat (nemáte oprávnění)"))
            .arg(shown);
    return {};
}

ExportResult exportMatch(
    const MatchRecord &record, const QString &folder, ExportFormats formats, Language language)
{
    ExportResult result;
    result.error = exportFolderProblem(folder, language);
    if (!result.ok())
        return result;
    // A full path without extension. The extensions are appended to it as text, so dots within a
    // team's name are kept.
    const QString base = QDir(folder).filePath(
        exportBaseName(record.began.date(), record.homeName, record.guestName, language));
    const auto write = [&result, language](const QString &path, const QByteArray &bytes) {
        // An empty text means that the file was written.
        const QString failed = IniFile::replaceWhole(path, bytes);
        if (!failed.isEmpty()) {
            //: A file of the export that was not written: its path, and why
            result.error = word(language, QT_TRANSLATE_NOOP("report", "soubor %1 nelze zapsat: %2"))
                               .arg(QDir::toNativeSeparators(path), failed);
            return false;
        }
        result.written.append(path);
        return true;
    };
    // The CSV is built only when it is asked for, and a failure returns before the PDF is drawn.
    if (formats.csv && !write(base + QStringLiteral(".csv"), matchCsv(record, language)))
        return result;
    if (formats.pdf)
        write(base + QStringLiteral(".pdf"), reportPdf(summarize(record, language), language));
    return result;
}
