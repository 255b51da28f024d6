#include "report/report_layout.h"

#include "board/timed_penalties.h"

#include <QLocale>

namespace ReportText {

QString title()
{
    return QStringLiteral("Protokol zápasu");
}

QString when(const MatchSummary &summary)
{
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // As the hall's clock showed them, whatever zone the report is made in.
    const QDateTime began = summary.began;
    const QDateTime ended = summary.ended.toOffsetFromUtc(began.offsetFromUtc());
    QString text = czech.toString(began.date(), QStringLiteral("d. M. yyyy"));
    text += QStringLiteral(", ") + czech.toString(began.time(), QStringLiteral("H:mm"));
    if (ended.isValid() && ended > began) {
        text += QStringLiteral("–");
        if (ended.date() != began.date())
            text += czech.toString(ended.date(), QStringLiteral("d. M. yyyy "));
        text += czech.toString(ended.time(), QStringLiteral("H:mm"));
    }
    return text;
}

QString teams(const MatchSummary &summary)
{
    return summary.homeName + QStringLiteral(" – ") + summary.guestName;
}

QString finalScore(const MatchSummary &summary)
{
    return QStringLiteral("%1 : %2").arg(summary.homeScore).arg(summary.guestScore);
}

QStringList byPeriod(const MatchSummary &summary)
{
    QStringList lines;
    for (const PeriodScore &row : summary.byPeriod)
        lines.append(QStringLiteral("%1 %2 : %3")
                         .arg(periodName(row.period), QString::number(row.home),
                             QString::number(row.guest)));
    return lines;
}

QString goal(const MatchSummary &summary, const SummaryGoal &goal)
{
    // One arg() for all, so that a name holding "%1" stays as it is.
    return QStringLiteral("%1 %2 · %3 : %4 · %5")
        .arg(periodName(goal.period), goal.clock, QString::number(goal.home),
            QString::number(goal.guest), teamName(summary, goal.team));
}

QString penalty(const MatchSummary &summary, const SummaryPenalty &penalty)
{
    QString text
        = QStringLiteral("%1 %2 · %3")
              .arg(periodName(penalty.period), penalty.clock, teamName(summary, penalty.team));
    if (penalty.player)
        text += QStringLiteral(" · č. %1").arg(penalty.player);
    text += QStringLiteral(" · ") + penaltyShortText(penalty.length);
    switch (penalty.end) {
    case SummaryPenalty::End::RanOut:
        break;
    case SummaryPenalty::End::Removed:
        text += QStringLiteral(" · ukončen %1 %2")
                    .arg(periodName(penalty.endPeriod), penalty.endClock);
        break;
    case SummaryPenalty::End::Running:
        text += QStringLiteral(" · neskončil");
        break;
    }
    return text;
}

QString timeout(const MatchSummary &summary, const SummaryTimeout &timeout)
{
    return QStringLiteral("%1 %2 · %3")
        .arg(periodName(timeout.period), timeout.clock, teamName(summary, timeout.team));
}

namespace {

template <typename Entry>
QStringList linesOf(const MatchSummary &summary, const QList<Entry> &entries,
    QString (*line)(const MatchSummary &, const Entry &))
{
    QStringList lines;
    for (const Entry &entry : entries)
        lines.append(line(summary, entry));
    return lines;
}

} // namespace

QStringList goals(const MatchSummary &summary)
{
    return linesOf(summary, summary.goals, &goal);
}

QStringList penalties(const MatchSummary &summary)
{
    return linesOf(summary, summary.penalties, &penalty);
}

QStringList timeouts(const MatchSummary &summary)
{
    return linesOf(summary, summary.timeouts, &timeout);
}

QString penaltyCounts(const MatchSummary &summary)
{
    if (!summary.homePenaltyCount && !summary.guestPenaltyCount)
        return {};
    return QStringLiteral("Počítadlo trestů: %1 %2, %3 %4")
        .arg(summary.homeName, QString::number(summary.homePenaltyCount), summary.guestName,
            QString::number(summary.guestPenaltyCount));
}

QString more(qsizetype count)
{
    return QStringLiteral("… a dalších %1").arg(count);
}

QString periodMark(const QString &label)
{
    return label + QStringLiteral(" část");
}

} // namespace ReportText
