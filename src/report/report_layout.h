#pragma once

#include "report/match_summary.h"
#include "settings/language.h"

#include <QString>
#include <QStringList>

// The report's words, shared by the PDF and the printable page, so that both say the same.
// Each takes the language the report is made in; the words are the "report" context's.
namespace ReportText {

QString title(Language language = programLanguage()); // "Protokol zápasu"
// "15. 12. 2026, 19:30–21:05": the day and the span of the record.
QString when(const MatchSummary &summary, Language language = programLanguage());
// "Sokol Brno – HC Vítkovice"
QString teams(const MatchSummary &summary);
// "3 : 2"
QString finalScore(const MatchSummary &summary);
// "1. část 1 : 0", one per period.
QStringList byPeriod(const MatchSummary &summary, Language language = programLanguage());
// "1. část 05:23.4 · 1 : 0 · Sokol Brno" and the like, one line per entry.
QString goal(
    const MatchSummary &summary, const SummaryGoal &goal, Language language = programLanguage());
QString penalty(const MatchSummary &summary, const SummaryPenalty &penalty,
    Language language = programLanguage());
QString timeout(const MatchSummary &summary, const SummaryTimeout &timeout,
    Language language = programLanguage());
// Each list's lines, in the summary's order.
QStringList goals(const MatchSummary &summary, Language language = programLanguage());
QStringList penalties(const MatchSummary &summary, Language language = programLanguage());
QStringList timeouts(const MatchSummary &summary, Language language = programLanguage());
// "Počítadlo trestů: Sokol Brno 2, HC Vítkovice 1", empty when both are zero.
QString penaltyCounts(const MatchSummary &summary, Language language = programLanguage());
// "… a dalších 12"
QString more(qsizetype count, Language language = programLanguage());

// The lists' headings, what an empty list says, the chart's name and its time axis.
QString goalsHeading(Language language = programLanguage()); // "Góly"
QString penaltiesHeading(Language language = programLanguage()); // "Tresty"
QString timeoutsHeading(Language language = programLanguage()); // "Timeouty"
QString noEntries(Language language = programLanguage()); // "žádné"
QString chartName(Language language = programLanguage()); // "Vývoj skóre"
QString chartAxis(Language language = programLanguage()); // "minuty hry"

} // namespace ReportText
