#pragma once

#include "record/match_record.h"
#include "settings/language.h"

#include <QByteArray>

// Every event of the record as CSV (RFC 4180: commas, CRLF, fields quoted when they hold a
// comma, a quote or a line break), one event a line after one header line, in UTF-8 with a
// byte-order mark so that a spreadsheet on Windows reads the Czech letters right. The header,
// the events' names and the default team names are in `language`.
// A name that begins as a formula would ("=", "+", "-", "@") gets a "'" before it, so that
// a spreadsheet shows it instead of running it.
QByteArray matchCsv(const MatchRecord &record, Language language = programLanguage());
