#pragma once

#include <QDate>
#include <QString>

#include "settings/language.h"

// Names of exported files that every file system takes: Windows' reserved names and
// characters, its dislike of dots and blanks at the end, and the byte limits of names.

// Keeps letters of every script, composed (NFC), and what is safe as it is; gives "_" for
// the characters Windows refuses (<>:"/\|?*), for control and invisible format characters
// (which can hide or reverse what a name shows) and for anything unpaired or unassigned;
// folds runs of blanks into one; cuts the name to at most `maxBytes` bytes of UTF-8 without
// splitting a character; drops dots and blanks at either end; puts "_" before a device name
// (CON, NUL, COM1, LPT¹, ... with any extension). An empty result gives `fallback`.
QString safeFileName(
    const QString &name, int maxBytes = 200, const QString &fallback = QStringLiteral("zapas"));

// "2026-12-15 Sokol Brno - HC Vítkovice": the match's date and its teams, each team's name
// made safe and kept short enough that both fit, without extension. A team without a name
// is called by the default name in `language`.
QString exportBaseName(const QDate &date, const QString &homeName, const QString &guestName,
    Language language = programLanguage());

// Where exports go when the operator has chosen nowhere yet: $XDG_DOCUMENTS_DIR when it
// names a folder, else the system's documents folder when there is one, else the home.
QString defaultExportFolder(
    const QString &xdgDocumentsDir, const QString &documentsLocation, const QString &home);
