#pragma once

#include <QString>

// Why a file of the program's own was not written, as values: the view puts it in words.
struct WriteFailure
{
    enum class Step {
        MakeFolder, // the folder for the file could not be made
        ReplaceFile, // the checked write of the file failed
    };
    Step step = Step::ReplaceFile;
    QString path; // the folder, or the file
    QString systemReason; // ReplaceFile: the system's own words for the cause

    bool operator==(const WriteFailure &) const = default;
};
