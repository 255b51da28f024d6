/*
 * Runs the export of the last match for the command line and turns its outcome into an exit
 * status, a list of paths and a message. Without a match it returns before the folder is touched.
 */
#include "report/report_command.h"

#include "report/report_files.h"
#include "settings/command_line.h"
#include "settings/language.h"

#include <QDir>

ReportCommandResult writeLastMatchReport(
    const std::optional<MatchRecord> &last, const QString &settingsPath, const QString &folder)
{
    // A club's script gets the files in the language the program speaks.
    const Language language = programLanguage();
    ReportCommandResult result;
    if (!last) {
        result.status = ExitStatus::NoReport;
        result.error = translatedIn(language, "report",
            QT_TRANSLATE_NOOP("report",
                "se souborem nastavení %1 se zatím nehrál žádný zápas; protokol nebyl zapsán"))
                           .arg(QDir::toNativeSeparators(settingsPath));
        return result;
    }
    // The empty braces take the defaults of ExportFormats, which are CSV and PDF.
    const ExportResult exported = exportMatch(*last, folder, {}, language);
    // Copied before the check for errors, so a CSV that was written is still listed when the PDF
    // fails.
    result.written = exported.written;
    if (!exported.ok()) {
        result.status = ExitStatus::NoReport;
        //: Before why the files could not be written
        result.error = translatedIn(
            language, "report", QT_TRANSLATE_NOOP("report", "protokol nelze zapsat: %1"))
                           .arg(exported.error);
    }
    return result;
}
