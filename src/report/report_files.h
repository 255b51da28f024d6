#pragma once

#include "record/match_record.h"
#include "settings/language.h"

#include <QString>
#include <QStringList>

// Writing a match's exports into a folder the operator chose.
struct ExportFormats
{
    bool csv = true;
    bool pdf = true;
};

struct ExportResult
{
    QStringList written; // full paths, in the order CSV, PDF
    QString error; // empty when every file was written; else why not, in the export's language
    bool ok() const { return error.isEmpty(); }
};

// Why nothing can be written into `folder`, in `language`, empty when it can: it is missing and
// cannot be made, it is a file, or it may not be written (a folder whose owner has no write
// permission counts as read-only for everyone, as the settings file's folder does).
QString exportFolderProblem(const QString &folder, Language language = programLanguage());

// Makes the folder when it is missing, then writes each file whole or not at all (a
// temporary file, flushed, renamed over the old one), named by exportBaseName (the date the
// match began on, where it was played) with ".csv" and ".pdf". The PDF needs a QGuiApplication. A
// file that fails stops the rest; files written before it stay. The files, their names and
// the error are in `language`.
ExportResult exportMatch(const MatchRecord &record, const QString &folder,
    ExportFormats formats = {}, Language language = programLanguage());
