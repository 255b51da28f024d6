#pragma once

#include "report/match_summary.h"
#include "settings/language.h"

#include <QByteArray>

// The match report as one A4 page of PDF: teams, date, the final score and the score by
// period, the score's course as a chart, the goals, penalties and timeouts. Lists longer
// than the page holds end in "… a dalších N". Needs a QGuiApplication (fonts); the text is
// embedded with every Czech letter, so it can be found and copied from the PDF. The words
// are `language`'s, which the summary should be made in too.
QByteArray reportPdf(const MatchSummary &summary, Language language = programLanguage());
