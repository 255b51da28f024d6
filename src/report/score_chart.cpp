/*
 * Turns a match summary into the chart's geometry, without painting anything. scoreChart first
 * settles the plot rectangle, the end of the time axis and the top of the score axis, because the
 * step lines and the ticks are all scaled by them. Time is counted in tenths of a second, 600 to
 * the minute, and y grows downwards, so scores are measured up from the plot's bottom.
 */
#include "report/score_chart.h"

#include <algorithm>
#include <cmath>

namespace {

// The step of an axis of `range` units that gives at most `most` ticks: 1, 2, 5, 10, 20 ...
qint64 niceStep(qint64 range, int most)
{
    qint64 step = 1;
    for (qint64 scale = 1;; scale *= 10) {
        for (const qint64 base : { 1, 2, 5 }) {
            step = base * scale;
            // The quotient must stay below `most` to leave room for the tick at 0. With `most` 8,
            // a range of 7 keeps step 1, while 8 moves on to step 2. `most` must be at least 1, or
            // the loop would not end.
            if (range / step < most)
                return step;
        }
    }
}

// Starts at the left edge with the score before the record, adds a flat and an upright piece for a
// goal, and runs level to the right edge.
QList<QPointF> stepLine(const MatchSummary &summary, Team team, const ScoreChart &chart,
    qreal tenthsWidth, int top, int columns, qreal shift)
{
    const QRectF &plot = chart.plot;
    const auto x = [&](qint64 tenths) {
        // Times snap to whole columns, so goals in one column get exactly the same x and can be
        // compared with ==. With 36000 tenths over 600 columns, a goal at 90 falls in column 1.
        const qreal column = std::floor(qreal(tenths) / tenthsWidth * columns);
        return plot.left() + std::min<qreal>(column, columns) * plot.width() / columns;
    };
    const auto y = [&](int score) {
        // The shift is added after the clamp, so a line at 0 or at the top may lie slightly
        // outside the plot.
        return plot.bottom() - qreal(std::clamp(score, 0, top)) / top * plot.height() + shift;
    };
    int score = team == Team::Home ? summary.homeBefore : summary.guestBefore;
    QList<QPointF> points { QPointF(plot.left(), y(score)) };
    for (const SummaryGoal &goal : summary.goals) {
        if (goal.team != team)
            continue;
        score = team == Team::Home ? goal.home : goal.guest;
        const qreal at = x(goal.gameTenths);
        // A goal in the column of the last step lengthens that step.
        if (points.size() >= 2 && points.last().x() == at && points[points.size() - 2].x() == at) {
            points.last().setY(y(score));
            continue;
        }
        points.append(QPointF(at, points.last().y()));
        points.append(QPointF(at, y(score)));
    }
    points.append(QPointF(plot.right(), points.last().y()));
    return points;
}

} // namespace

ScoreChart scoreChart(const MatchSummary &summary, const QRectF &frame, int columns, qreal apart)
{
    ScoreChart chart;
    const qreal labelWidth = std::min<qreal>(frame.width() * 0.06, 40);
    const qreal labelHeight = std::min<qreal>(frame.height() * 0.1, 22);
    chart.plot = frame.adjusted(labelWidth, labelHeight, -labelWidth * 0.3, -labelHeight);
    columns = std::max(columns, 1);

    // At least 1, because times are divided by it, and stretched to the latest goal so that none
    // falls past the right edge.
    qint64 end = std::max<qint64>(summary.lastGameTenths, 1);
    for (const SummaryGoal &goal : summary.goals)
        end = std::max(end, goal.gameTenths);
    const int highest = std::max({ 1, summary.homeBefore, summary.guestBefore,
        summary.goals.isEmpty() ? 0 : summary.goals.last().home,
        summary.goals.isEmpty() ? 0 : summary.goals.last().guest });
    const qint64 scoreStep = niceStep(highest, 8);
    // Rounded up to a whole step, so the top edge carries a tick: a highest score of 9 gives step
    // 2 and top 10.
    const int top = int((highest + scoreStep - 1) / scoreStep * scoreStep);

    chart.home = stepLine(summary, Team::Home, chart, qreal(end), top, columns, -apart / 2);
    chart.guest = stepLine(summary, Team::Guest, chart, qreal(end), top, columns, apart / 2);

    const auto x = [&](qint64 tenths) {
        return chart.plot.left() + qreal(tenths) / qreal(end) * chart.plot.width();
    };
    for (const PeriodMark &mark : summary.periods)
        chart.periods.append({ x(std::min(mark.gameTenths, end)),
            QStringLiteral("%1.").arg(mark.period), mark.period });
    const qint64 minutes = end / 600;
    const qint64 minuteStep = niceStep(std::max<qint64>(minutes, 1), 10);
    // For 60 minutes the step is 10, giving ticks at 0, 10 and so on to 60.
    for (qint64 minute = 0; minute * 600 <= end; minute += minuteStep)
        chart.minutes.append({ x(minute * 600), QString::number(minute) });
    for (qint64 score = 0; score <= top; score += scoreStep)
        chart.scores.append({ chart.plot.bottom() - qreal(score) / top * chart.plot.height(),
            QString::number(score) });
    return chart;
}
