/*
 * Puts the report together as one HTML page in UTF-8, with its style sheet and chart inside it.
 * The wording comes from ReportText and the chart's geometry from scoreChart; the code here adds
 * the markup and escapes the texts as it places them. The page is made strictly from top to
 * bottom, so the order of the appends is the order on the page.
 */
#include "report/report_html.h"

#include "report/report_layout.h"
#include "report/score_chart.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace {

// The same size serves as the SVG's viewBox and as the rectangle given to scoreChart, so the
// chart's coordinates can be written out without scaling.
constexpr qreal kChartWidth = 720;
constexpr qreal kChartHeight = 280;

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Padding to six digits matters for colours with little red: 0x00ff10 gives "#00ff10", where the
// bare number would give "#ff10".
QString colorText(unsigned rgb)
{
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// QString::number writes a decimal point in any locale. A decimal comma would break the "x,y"
// pairs of the polylines.
QString number(qreal value)
{
    return QString::number(value, 'f', 1);
}

// Shows at most `most` lines and then one more item telling how many were left out: 12 lines with
// a limit of 10 give ten items and a rest of 2. `kind` goes into the class attribute as it is, so
// it has to be a plain class name.
QString list(const QString &heading, const QString &kind, const QStringList &lines, int most,
    Language language)
{
    QString html = QStringLiteral("<section class=\"%1\"><h2>%2</h2>").arg(kind, escaped(heading));
    if (lines.isEmpty())
        return html
            + QStringLiteral("<p class=\"none\">%1</p></section>\n")
                  .arg(escaped(ReportText::noEntries(language)));
    html += QStringLiteral("<ul>");
    const qsizetype shown = std::min<qsizetype>(lines.size(), most);
    for (qsizetype i = 0; i < shown; ++i)
        html += QStringLiteral("<li>") + escaped(lines[i]) + QStringLiteral("</li>");
    if (lines.size() > shown)
        html += QStringLiteral("<li class=\"more\">")
            + escaped(ReportText::more(lines.size() - shown, language)) + QStringLiteral("</li>");
    return html + QStringLiteral("</ul></section>\n");
}

QString svgChart(const MatchSummary &summary, Language language)
{
    const ScoreChart chart = scoreChart(summary, QRectF(0, 0, kChartWidth, kChartHeight), 360, 3);
    // The name is filled in last, so a "%" and digit in it cannot be taken for a placeholder of a
    // later arg().
    QString svg = QStringLiteral("<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"%3\">\n")
                      .arg(kChartWidth)
                      .arg(kChartHeight)
                      .arg(escaped(ReportText::chartName(language)));
    const QRectF &plot = chart.plot;
    for (const ScoreChart::Tick &tick : chart.scores) {
        // Using %2 for both y1 and y2 makes the line horizontal, and it sets the label at the same
        // height, 4 units left of the plot.
        svg += QStringLiteral("<line class=\"grid\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>"
                              "<text class=\"score\" x=\"%4\" y=\"%2\">%5</text>\n")
                   .arg(number(plot.left()), number(tick.at), number(plot.right()),
                       number(plot.left() - 4), escaped(tick.label));
    }
    for (const ScoreChart::Tick &tick : chart.minutes) {
        svg += QStringLiteral("<text class=\"minute\" x=\"%1\" y=\"%2\">%3</text>\n")
                   .arg(number(tick.at), number(plot.bottom() + 14), escaped(tick.label));
    }
    svg += QStringLiteral("<text class=\"axis\" x=\"%1\" y=\"%2\">%3</text>\n")
               .arg(number(plot.right()), number(kChartHeight - 1),
                   escaped(ReportText::chartAxis(language)));
    for (const ScoreChart::Tick &mark : chart.periods) {
        // %1 serves as both x values, which makes the line vertical. The period's name stands just
        // above the plot, 3 units to the right of its line.
        svg += QStringLiteral("<line class=\"period\" x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>"
                              "<text class=\"period\" x=\"%4\" y=\"%5\">%6</text>\n")
                   .arg(number(mark.at), number(plot.top()), number(plot.bottom()),
                       number(mark.at + 3), number(plot.top() - 4),
                       escaped(periodName(mark.value, language)));
    }
    svg += QStringLiteral("<rect class=\"frame\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n")
               .arg(number(plot.left()), number(plot.top()), number(plot.width()),
                   number(plot.height()));
    // SVG paints in document order, so the score lines lie over the grid and the frame, and the
    // guest's line covers the home team's where the two meet. The tuples hold pointers so that the
    // points are not copied.
    for (const auto &[points, kind, rgb] :
        { std::tuple { &chart.home, QStringLiteral("home"), kHomeColor },
            std::tuple { &chart.guest, QStringLiteral("guest"), kGuestColor } }) {
        QStringList coordinates;
        for (const QPointF &point : *points)
            coordinates.append(number(point.x()) + QLatin1Char(',') + number(point.y()));
        svg += QStringLiteral("<polyline class=\"%1\" stroke=\"%2\" points=\"%3\"/>\n")
                   .arg(kind, colorText(rgb), coordinates.join(QLatin1Char(' ')));
    }
    return svg + QStringLiteral("</svg>\n");
}

} // namespace

QByteArray reportHtml(
    const MatchSummary &summary, const QByteArray &css, int most, Language language)
{
    const QStringList goals = ReportText::goals(summary, language);
    const QStringList penalties = ReportText::penalties(summary, language);
    const QStringList timeouts = ReportText::timeouts(summary, language);

    QString periods;
    // Each line gets its own span, so the style can keep a period's score together. The blank
    // after the last one is trimmed where the text is used.
    for (const QString &line : ReportText::byPeriod(summary, language))
        periods += QStringLiteral("<span>") + escaped(line) + QStringLiteral("</span> ");
    const QString counts = ReportText::penaltyCounts(summary, language);

    // All the texts go into a single arg() call, which replaces the placeholders in one pass. A
    // team called "%1" therefore appears as typed, which chained calls would not ensure.
    QString html
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                         "<meta name=\"viewport\" content=\"width=device-width\">\n"
                         "<title>%2: %3</title>\n<style>\n")
              .arg(languageCode(language), escaped(ReportText::title(language)),
                  escaped(ReportText::teams(summary)));
    // The style sheet is added as bytes and not through arg(), so its percent signs stay as they
    // are. It is not escaped either, so it must not contain a closing style tag.
    QByteArray page = html.toUtf8() + css;
    html = QStringLiteral("</style>\n</head>\n<body>\n<main class=\"report\">\n");
    html += QStringLiteral("<p class=\"title\">%1</p>\n<h1>%2</h1>\n<p class=\"when\">%3</p>\n")
                .arg(escaped(ReportText::title(language)), escaped(ReportText::teams(summary)),
                    escaped(ReportText::when(summary, language)));
    html += QStringLiteral("<p class=\"final\">%1</p>\n<p class=\"periods\">%2</p>\n")
                .arg(escaped(ReportText::finalScore(summary)), periods.trimmed());
    // The colours are the constants that svgChart draws with, so the legend and the lines agree.
    html += QStringLiteral("<ul class=\"legend\"><li class=\"home\"><span style=\"background:%1\">"
                           "</span>%2</li><li class=\"guest\"><span style=\"background:%3\"></span>"
                           "%4</li></ul>\n")
                .arg(colorText(kHomeColor), escaped(summary.homeName), colorText(kGuestColor),
                    escaped(summary.guestName));
    html += svgChart(summary, language);
    html += QStringLiteral("<div class=\"lists\">\n");
    html
        += list(ReportText::goalsHeading(language), QStringLiteral("goals"), goals, most, language);
    // This inner block holds penalties and timeouts together as the second part of "lists", beside
    // the goals. The final append closes both blocks.
    html += QStringLiteral("<div>\n");
    html += list(ReportText::penaltiesHeading(language), QStringLiteral("penalties"), penalties,
        most, language);
    // Without counts the paragraph is left out, not written empty.
    if (!counts.isEmpty())
        html += QStringLiteral("<p class=\"counts\">") + escaped(counts) + QStringLiteral("</p>\n");
    html += list(ReportText::timeoutsHeading(language), QStringLiteral("timeouts"), timeouts, most,
        language);
    html += QStringLiteral("</div>\n</div>\n</main>\n</body>\n</html>\n");
    return page + html.toUtf8();
}
