#include "report/report_files.h"

#include "report/file_names.h"
#include "report/match_csv.h"
#include "report/match_summary.h"
#include "report/report_pdf.h"
#include "settings/ini_file.h"
#include "settings/writable_path.h"

#include <QDir>
#include <QFileInfo>

QString exportFolderProblem(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QStringLiteral("není zadána složka");
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 není složka").arg(QDir::toNativeSeparators(folder));
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("složku %1 nelze vytvořit").arg(QDir::toNativeSeparators(folder));
    if (!isWritablePath(folder))
        return QStringLiteral("do složky %1 nelze zapisovat (nemáte oprávnění)")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

ExportResult exportMatch(const MatchRecord &record, const QString &folder, ExportFormats formats)
{
    ExportResult result;
    result.error = exportFolderProblem(folder);
    if (!result.ok())
        return result;
    const QString base = QDir(folder).filePath(
        exportBaseName(record.began.date(), record.homeName, record.guestName));
    const auto write = [&result](const QString &path, const QByteArray &bytes) {
        const QString failed = IniFile::replaceWhole(path, bytes);
        if (!failed.isEmpty()) {
            result.error = QStringLiteral("soubor %1 nelze zapsat: %2")
                               .arg(QDir::toNativeSeparators(path), failed);
            return false;
        }
        result.written.append(path);
        return true;
    };
    if (formats.csv && !write(base + QStringLiteral(".csv"), matchCsv(record)))
        return result;
    if (formats.pdf)
        write(base + QStringLiteral(".pdf"), reportPdf(summarize(record)));
    return result;
}
