#include "report/report_command.h"

#include "report/report_files.h"
#include "settings/command_line.h"

#include <QDir>

ReportCommandResult writeLastMatchReport(
    const std::optional<MatchRecord> &last, const QString &settingsPath, const QString &folder)
{
    ReportCommandResult result;
    if (!last) {
        result.status = ExitStatus::NoReport;
        result.error = QStringLiteral("se souborem nastavení %1 se zatím nehrál žádný zápas; "
                                      "protokol nebyl zapsán")
                           .arg(QDir::toNativeSeparators(settingsPath));
        return result;
    }
    const ExportResult exported = exportMatch(*last, folder);
    result.written = exported.written;
    if (!exported.ok()) {
        result.status = ExitStatus::NoReport;
        result.error = QStringLiteral("protokol nelze zapsat: ") + exported.error;
    }
    return result;
}
