#pragma once

#include "report/match_summary.h"

#include <QString>
#include <QStringList>

// The report's words, shared by the PDF and the printable page, so that both say the same.
namespace ReportText {

QString title(); // "Protokol zápasu"
// "15. 12. 2026, 19:30–21:05": the day and the span of the record.
QString when(const MatchSummary &summary);
// "Sokol Brno – HC Vítkovice"
QString teams(const MatchSummary &summary);
// "3 : 2"
QString finalScore(const MatchSummary &summary);
// "1. část 1 : 0", one per period.
QStringList byPeriod(const MatchSummary &summary);
// "1. část 05:23.4 · 1 : 0 · Sokol Brno" and the like, one line per entry.
QString goal(const MatchSummary &summary, const SummaryGoal &goal);
QString penalty(const MatchSummary &summary, const SummaryPenalty &penalty);
QString timeout(const MatchSummary &summary, const SummaryTimeout &timeout);
// Each list's lines, in the summary's order.
QStringList goals(const MatchSummary &summary);
QStringList penalties(const MatchSummary &summary);
QStringList timeouts(const MatchSummary &summary);
// "Počítadlo trestů: Sokol Brno 2, HC Vítkovice 1", empty when both are zero.
QString penaltyCounts(const MatchSummary &summary);
// "… a dalších 12"
QString more(qsizetype count);

// The lists' headings, what an empty list says, the chart's name and its time axis.
inline const QString kGoals = QStringLiteral("Góly");
inline const QString kPenalties = QStringLiteral("Tresty");
inline const QString kTimeouts = QStringLiteral("Timeouty");
inline const QString kNoEntries = QStringLiteral("žádné");
inline const QString kChartName = QStringLiteral("Vývoj skóre");
inline const QString kChartAxis = QStringLiteral("minuty hry");
// A period's mark on the chart, "2. část" from the chart's label "2.".
QString periodMark(const QString &label);

} // namespace ReportText
