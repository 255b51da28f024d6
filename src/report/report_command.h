#pragma once

#include "record/match_record.h"

#include <QString>
#include <QStringList>

#include <optional>

// `velorina --protokol FOLDER [SETTINGS]`: the last match played with the settings file
// written into FOLDER as CSV and PDF, for a club's scripts. Needs a QGuiApplication (any
// platform, offscreen included) for the PDF.
struct ReportCommandResult
{
    int status = 0; // 0 written; 1 no match, or the folder refused the files
    QStringList written; // the files' paths, for standard output
    QString error; // for standard error, in the program's language, without the program's name
};

ReportCommandResult writeLastMatchReport(
    const std::optional<MatchRecord> &last, const QString &settingsPath, const QString &folder);
