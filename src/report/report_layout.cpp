#include "report/report_layout.h"

#include "board/timed_penalties.h"

#include <QLocale>

namespace ReportText {

namespace {

QString word(Language language, const char *source)
{
    return translatedIn(language, "report", source);
}

} // namespace

QString title(Language language)
{
    return word(language, QT_TRANSLATE_NOOP("report", "Protokol zápasu"));
}

QString when(const MatchSummary &summary, Language language)
{
    const QLocale locale = localeOf(language);
    //: The match's day, a QDate format
    const QString day = word(language, QT_TRANSLATE_NOOP("report", "d. M. yyyy"));
    //: The time of day a match began and ended, a QTime format
    const QString time = word(language, QT_TRANSLATE_NOOP("report", "H:mm"));
    // As the hall's clock showed them, whatever zone the report is made in.
    const QDateTime began = summary.began;
    const QDateTime ended = summary.ended.toOffsetFromUtc(began.offsetFromUtc());
    QString text = locale.toString(began.date(), day);
    text += QStringLiteral(", ") + locale.toString(began.time(), time);
    if (ended.isValid() && ended > began) {
        text += QStringLiteral("–");
        if (ended.date() != began.date())
            text += locale.toString(ended.date(), day) + QLatin1Char(' ');
        text += locale.toString(ended.time(), time);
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

QStringList byPeriod(const MatchSummary &summary, Language language)
{
    QStringList lines;
    for (const PeriodScore &row : summary.byPeriod)
        lines.append(QStringLiteral("%1 %2 : %3")
                         .arg(periodName(row.period, language), QString::number(row.home),
                             QString::number(row.guest)));
    return lines;
}

QString goal(const MatchSummary &summary, const SummaryGoal &goal, Language language)
{
    // One arg() for all, so that a name holding "%1" stays as it is.
    return QStringLiteral("%1 %2 · %3 : %4 · %5")
        .arg(periodName(goal.period, language), goal.clock, QString::number(goal.home),
            QString::number(goal.guest), teamName(summary, goal.team));
}

QString penalty(const MatchSummary &summary, const SummaryPenalty &penalty, Language language)
{
    QString text = QStringLiteral("%1 %2 · %3")
                       .arg(periodName(penalty.period, language), penalty.clock,
                           teamName(summary, penalty.team));
    if (penalty.player)
        text += QStringLiteral(" · ")
            //: The player's number on the shirt
            + word(language, QT_TRANSLATE_NOOP("report", "č. %1")).arg(penalty.player);
    text += QStringLiteral(" · ") + penaltyShortText(penalty.length);
    switch (penalty.end) {
    case SummaryPenalty::End::RanOut:
        break;
    case SummaryPenalty::End::Removed:
        text += QStringLiteral(" · ")
            //: A penalty the timekeeper ended before its time: the period, the game clock
            + word(language, QT_TRANSLATE_NOOP("report", "ukončen %1 %2"))
                  .arg(periodName(penalty.endPeriod, language), penalty.endClock);
        break;
    case SummaryPenalty::End::Running:
        //: A penalty still running when the record ended
        text += QStringLiteral(" · ") + word(language, QT_TRANSLATE_NOOP("report", "neskončil"));
        break;
    }
    return text;
}

QString timeout(const MatchSummary &summary, const SummaryTimeout &timeout, Language language)
{
    return QStringLiteral("%1 %2 · %3")
        .arg(periodName(timeout.period, language), timeout.clock, teamName(summary, timeout.team));
}

namespace {

template <typename Entry>
QStringList linesOf(const MatchSummary &summary, const QList<Entry> &entries, Language language,
    QString (*line)(const MatchSummary &, const Entry &, Language))
{
    QStringList lines;
    for (const Entry &entry : entries)
        lines.append(line(summary, entry, language));
    return lines;
}

} // namespace

QStringList goals(const MatchSummary &summary, Language language)
{
    return linesOf(summary, summary.goals, language, &goal);
}

QStringList penalties(const MatchSummary &summary, Language language)
{
    return linesOf(summary, summary.penalties, language, &penalty);
}

QStringList timeouts(const MatchSummary &summary, Language language)
{
    return linesOf(summary, summary.timeouts, language, &timeout);
}

QString penaltyCounts(const MatchSummary &summary, Language language)
{
    if (!summary.homePenaltyCount && !summary.guestPenaltyCount)
        return {};
    //: The display's penalty counters as the match ended: a team and its count, twice
    return word(language, QT_TRANSLATE_NOOP("report", "Počítadlo trestů: %1 %2, %3 %4"))
        .arg(summary.homeName, QString::number(summary.homePenaltyCount), summary.guestName,
            QString::number(summary.guestPenaltyCount));
}

QString more(qsizetype count, Language language)
{
    //: A list cut short: how many lines were left out
    return word(language, QT_TRANSLATE_NOOP("report", "… a dalších %1")).arg(count);
}

QString goalsHeading(Language language)
{
    return word(language, QT_TRANSLATE_NOOP("report", "Góly"));
}

QString penaltiesHeading(Language language)
{
    return word(language, QT_TRANSLATE_NOOP("report", "Tresty"));
}

QString timeoutsHeading(Language language)
{
    return word(language, QT_TRANSLATE_NOOP("report", "Timeouty"));
}

QString noEntries(Language language)
{
    //: What an empty list of goals, penalties or timeouts says
    return word(language, QT_TRANSLATE_NOOP("report", "žádné"));
}

QString chartName(Language language)
{
    return word(language, QT_TRANSLATE_NOOP("report", "Vývoj skóre"));
}

QString chartAxis(Language language)
{
    return word(language, QT_TRANSLATE_NOOP("report", "minuty hry"));
}

} // namespace ReportText
