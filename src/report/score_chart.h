#pragma once

#include "report/match_summary.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// The score over the game time as lines in a rectangle, for any painter: the PDF's and the
// page's SVG draw the same figure from it.
struct ScoreChart
{
    struct Tick
    {
        qreal at = 0; // x for the time axis, y for the score axis
        QString label;
        int value = 0; // the period a period's mark is for
    };
    QRectF plot; // the axes' rectangle inside the frame, room for labels around it
    QList<QPointF> home; // step lines: flat between goals, upright at each goal
    QList<QPointF> guest;
    QList<Tick> periods; // where a period begins, labelled "1.", "2.", ...
    QList<Tick> minutes; // the time axis, whole minutes of game time
    QList<Tick> scores; // the score axis
};

// Drawn into `frame`. Goals closer than one of `columns` steps of the width share a step, so
// the lines hold at most two points a column whatever the record holds. The two lines are
// drawn `apart` units from each other, so that where the teams' scores are equal neither
// hides the other.
ScoreChart scoreChart(const MatchSummary &summary, const QRectF &frame, int columns, qreal apart);

// The teams' colours: a clear blue and a clear red, told apart also when printed in grey.
constexpr unsigned kHomeColor = 0x1565c0;
constexpr unsigned kGuestColor = 0xd32f2f;
