/*
 * Lays the match report out on a single A4 page and returns it as PDF bytes. A Page cursor runs
 * down from the title through the score and legend to the chart, and below that two columns of
 * lists share the rest of the height. Rows and skips move the cursor; the chart and the lists are
 * drawn at positions handed to them, so the caller must skip past the chart itself. Lengths are
 * device dots, made from millimetres by mm(). The wording comes from ReportText and the chart's
 * geometry from scoreChart; here they are only placed and painted.
 */
#include "report/report_pdf.h"

#include "report/report_layout.h"
#include "report/score_chart.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <utility>

namespace {

// Serves both the writer's resolution and mm(); if the two differed, every millimetre length would
// come out wrong on paper.
constexpr int kDpi = 300;

constexpr qreal mm(qreal millimetres)
{
    // An inch is 25.4 mm, so mm(25.4) gives 300 dots and mm(1) about 11.8.
    return millimetres * kDpi / 25.4;
}

QFont reportFont(qreal points, bool bold = false)
{
    // DejaVu Sans and Liberation Sans both carry every Czech letter; one of them is there
    // wherever the program is installed.
    QFont font;
    font.setFamilies({ QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial") });
    // A size in points becomes dots only through a device's resolution, which is why text here is
    // measured with metrics made for the painter's device or the writer.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A painter with a writing position that moves down the area. It holds the painter by reference,
// so the painter must outlive it.
class Page
{
public:
    Page(QPainter &painter, const QRectF &area)
        : m_painter(painter)
        , m_area(area)
        , m_y(area.top())
    { }

    qreal y() const { return m_y; }
    void skip(qreal height) { m_y += height; }

    // One line of text across `width` from `left`, cut with "…" when longer.
    qreal line(const QString &text, const QFont &font, qreal left, qreal width, qreal y,
        Qt::Alignment align = Qt::AlignLeft)
    {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, m_painter.device());
        // Cut by the same device metrics that give the box its height, so that what was measured
        // is what gets drawn.
        const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
        m_painter.drawText(QRectF(left, y, width, metrics.height()), align | Qt::AlignTop, shown);
        // The height is handed back and m_y stays put, so that callers can set texts side by side,
        // as the legend and the two columns do.
        return metrics.height();
    }

    // A line over the full width of the area, after which the cursor stands just below it.
    void row(const QString &text, const QFont &font, Qt::Alignment align = Qt::AlignLeft)
    {
        m_y += line(text, font, m_area.left(), m_area.width(), m_y, align);
    }

    const QRectF &area() const { return m_area; }
    QPainter &painter() { return m_painter; }

private:
    QPainter &m_painter;
    QRectF m_area;
    qreal m_y;
};

// A heading and its entries in a column, each wrapped at blanks when it is longer than the
// column is wide, as many as fit above `bottom`; the last that fits says how many more
// there were.
qreal listColumn(Page &page, const QString &heading, const QStringList &lines, qreal left,
    qreal width, qreal top, qreal bottom, Language language)
{
    const QFont headingFont = reportFont(11, true);
    const QFont font = reportFont(8.5);
    QPainter &painter = page.painter();
    qreal y = top;
    y += page.line(heading, headingFont, left, width, y) + mm(1);
    const QFontMetricsF metrics(font, painter.device());
    const qreal oneLine = metrics.height();
    if (lines.isEmpty())
        return y + page.line(ReportText::noEntries(language), font, left, width, y);
    painter.setFont(font);
    // Measuring and drawing must use the same flags, or the wrapped text would not match the
    // height reserved for it.
    const int flags = int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextWordWrap;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal height
            = metrics.boundingRect(QRectF(0, 0, width, bottom), flags, lines[i]).height();
        // The last entry needs no room for the note after it.
        const qreal needed = height + (i + 1 < lines.size() ? oneLine : 0);
        // An accepted entry that is not the last leaves one line free below it, and that line is
        // where the note goes if the next entry does not fit. The count includes the entry at
        // hand: stopping at i = 2 of 5 lines reports 3 more.
        if (y + needed > bottom) {
            y += page.line(ReportText::more(lines.size() - i, language), font, left, width, y);
            break;
        }
        painter.setFont(font);
        painter.drawText(QRectF(left, y, width, height), flags, lines[i]);
        y += height;
    }
    // The position under the last line drawn, from which the caller can place another list.
    return y;
}

// Paints from back to front: the score grid, the labels, the period marks, the border, and the
// score lines last, so that nothing covers them. It leaves the painter's font, pen, brush and
// render hints changed, so the caller saves and restores them.
void drawChart(
    QPainter &painter, const MatchSummary &summary, const QRectF &frame, Language language)
{
    const QColor home = QColor::fromRgb(kHomeColor);
    const QColor guest = QColor::fromRgb(kGuestColor);
    const qreal lineWidth = mm(0.9);
    // The line width is also the distance between the two lines, so at equal scores they lie edge
    // to edge, home above guest.
    const ScoreChart chart = scoreChart(summary, frame, 600, lineWidth);
    const QFont font = reportFont(7);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);

    painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), mm(0.15)));
    // The pen switches between grey for the grid line and black for its label, so each pass must
    // end by setting grey again for the next.
    for (const ScoreChart::Tick &tick : chart.scores) {
        painter.drawLine(QPointF(chart.plot.left(), tick.at), QPointF(chart.plot.right(), tick.at));
        painter.setPen(Qt::black);
        // The box ends 1 mm left of the plot and is centred on the grid line's height.
        painter.drawText(QRectF(frame.left(), tick.at - metrics.height() / 2,
                             chart.plot.left() - frame.left() - mm(1), metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, tick.label);
        painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), mm(0.15)));
    }
    painter.setPen(Qt::black);
    // Each box is 16 mm wide and starts 8 mm before the tick, which centres the label under its
    // minute.
    for (const ScoreChart::Tick &tick : chart.minutes) {
        painter.drawText(
            QRectF(tick.at - mm(8), chart.plot.bottom() + mm(0.5), mm(16), metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, tick.label);
    }
    // One text height lower than the minute labels, so that the axis name does not run into them.
    painter.drawText(
        QRectF(chart.plot.right() - mm(40), chart.plot.bottom() + mm(0.5) + metrics.height(),
            mm(40), metrics.height()),
        Qt::AlignRight | Qt::AlignTop, ReportText::chartAxis(language));

    QPen periodPen(QColor(0x60, 0x60, 0x60), mm(0.3), Qt::DashLine);
    for (const ScoreChart::Tick &mark : chart.periods) {
        painter.setPen(periodPen);
        painter.drawLine(QPointF(mark.at, chart.plot.top()), QPointF(mark.at, chart.plot.bottom()));
        painter.setPen(Qt::black);
        // Written in the band above the plot, just right of the mark. The name is made from the
        // period's number in the report's language instead of the tick's own short label.
        painter.drawText(QRectF(mark.at + mm(0.8), chart.plot.top() - metrics.height(), mm(20),
                             metrics.height()),
            Qt::AlignLeft | Qt::AlignBottom, periodName(mark.value, language));
    }
    painter.setPen(QPen(Qt::black, mm(0.25)));
    // drawRect fills with the current brush, so a set brush would paint over the grid and the
    // marks.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chart.plot);

    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &[points, color] :
        { std::pair { &chart.home, home }, std::pair { &chart.guest, guest } }) {
        // Square caps and mitred joins keep the corners of the steps sharp at this line width.
        painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(points->constData(), int(points->size()));
    }
}

} // namespace

QByteArray reportPdf(const MatchSummary &summary, Language language)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter first and then the writer, so the document is
        // completely written to the buffer before the bytes are returned.
        QPdfWriter writer(&buffer);
        // Must come before the painter starts and before width() and height() are read, as both
        // depend on it.
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(
            ReportText::title(language) + QStringLiteral(": ") + ReportText::teams(summary));
        writer.setCreator(QStringLiteral("Velorina"));
        QPainter painter(&writer);
        // The painter's origin lies inside the margins, and the writer's width and height are
        // those of the printable area: 180 mm of A4's 210 mm across.
        const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        Page page(painter, area);

        page.row(ReportText::title(language), reportFont(10));
        page.row(ReportText::teams(summary), reportFont(20, true));
        page.row(ReportText::when(summary, language), reportFont(10));
        page.skip(mm(3));
        page.row(ReportText::finalScore(summary), reportFont(30, true), Qt::AlignHCenter);
        page.row(ReportText::byPeriod(summary, language).join(QStringLiteral("    ")),
            reportFont(10), Qt::AlignHCenter);
        page.skip(mm(4));

        // The legend names the colours, so the figure is read without the page around it.
        const QFont legendFont = reportFont(9, true);
        const qreal legendHeight = QFontMetricsF(legendFont, &writer).height();
        qreal x = area.left();
        for (const auto &[name, rgb] : { std::pair { &summary.homeName, kHomeColor },
                 std::pair { &summary.guestName, kGuestColor } }) {
            // A quarter of the height down and half the height tall, so the swatch sits in the
            // middle of the name's line.
            painter.fillRect(QRectF(x, page.y() + legendHeight * 0.25, mm(8), legendHeight * 0.5),
                QColor::fromRgb(rgb));
            // The name starts 2 mm after the 8 mm swatch and stops 2 mm short of the half's end,
            // so a long home name is cut before the guest's swatch.
            page.line(*name, legendFont, x + mm(10), area.width() / 2 - mm(12), page.y());
            x += area.width() / 2;
        }
        // Neither the swatches nor the names moved the cursor, so the legend's height is skipped
        // here.
        page.skip(legendHeight + mm(4));
        const QRectF chartFrame(area.left(), page.y(), area.width(), mm(75));
        painter.save();
        drawChart(painter, summary, chartFrame, language);
        painter.restore();
        page.skip(chartFrame.height() + mm(6));

        const QStringList goals = ReportText::goals(summary, language);
        QStringList penalties = ReportText::penalties(summary, language);
        // The counters become the list's last entry, so they wrap and are cut like a penalty. With
        // counts but no penalties they stand in place of the empty list's words.
        if (const QString counts = ReportText::penaltyCounts(summary, language); !counts.isEmpty())
            penalties.append(counts);
        const QStringList timeouts = ReportText::timeouts(summary, language);

        const qreal footer = mm(6);
        const qreal bottom = area.bottom() - footer;
        // Two equal columns with 8 mm between them.
        const qreal columnWidth = (area.width() - mm(8)) / 2;
        const qreal right = area.left() + columnWidth + mm(8);
        listColumn(page, ReportText::goalsHeading(language), goals, area.left(), columnWidth,
            page.y(), bottom, language);
        // Timeouts are few: they keep their room below the penalties.
        const qreal lineHeight = QFontMetricsF(reportFont(8.5), &writer).height();
        // 10 mm for the gap and the heading, and 1 to 8 lines: an empty list still needs a line
        // for its words, 3 timeouts keep 3 lines and 12 keep 8.
        const qreal timeoutRoom
            = mm(10) + lineHeight * std::clamp<qsizetype>(timeouts.size(), 1, 8);
        const qreal penaltiesEnd = listColumn(page, ReportText::penaltiesHeading(language),
            penalties, right, columnWidth, page.y(), bottom - timeoutRoom, language);
        // Starts where the penalties really ended, so room they left unused goes to the timeouts.
        listColumn(page, ReportText::timeoutsHeading(language), timeouts, right, columnWidth,
            penaltiesEnd + mm(4), bottom, language);

        painter.setPen(QColor(0x70, 0x70, 0x70));
        page.line(QStringLiteral("Velorina"), reportFont(7), area.left(), area.width(),
            area.bottom() - footer / 2, Qt::AlignRight);
    }
    return bytes;
}
