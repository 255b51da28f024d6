#pragma once

#include "feed/feed_settings.h"
#include "settings/write_failure.h"

#include <QString>

// The operator's words for what the program's parts report as values.

// Why a file was not written: the folder that could not be made, or the system's reason.
QString writeFailureText(const WriteFailure &failure);
// A journal write that failed, as the problem notice says it.
QString journalFailureText(const QString &journalPath, const WriteFailure &failure);
// A match log write that failed, as the problem notice says it.
QString matchLogFailureText(const QString &logPath, const WriteFailure &failure);
// A [Prenos] value that cannot be used, or a PIN that cannot be kept.
QString feedSettingsProblemText(const FeedSettingsProblem &problem);
