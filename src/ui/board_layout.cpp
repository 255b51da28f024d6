#include "ui/board_layout.h"

#include <algorithm>

namespace {

// Places as shares of the screen's width and height: x, y, width, height. A landscape screen
// keeps the display area's arrangement (scores above, clock below); a portrait one stacks
// the scores, the small numbers and the clock so that each can use the full width.
struct Share
{
    qreal x, y, w, h;
};

constexpr Share kLandscape[kBoardPartCount] = {
    { 0.0, 0.16, 0.4, 0.26 }, // home score
    { 0.6, 0.16, 0.4, 0.26 }, // guest score
    { 0.4, 0.06, 0.2, 0.26 }, // period, between the scores
    { 0.15, 0.42, 0.7, 0.58 }, // clock
    { 0.0, 0.42, 0.15, 0.2 }, // home penalties, beside the clock
    { 0.85, 0.42, 0.15, 0.2 }, // guest penalties
    { 0.0, 0.1, 0.4, 0.06 }, // home timeout marks, above the home score
    { 0.6, 0.1, 0.4, 0.06 }, // guest timeout marks
    { 0.0, 0.0, 0.4, 0.1 }, // home name, above it all
    { 0.6, 0.0, 0.4, 0.1 }, // guest name
    { 0.0, 0.62, 0.15, 0.125 }, // home timed penalties, below the penalties
    { 0.0, 0.745, 0.15, 0.125 },
    { 0.0, 0.87, 0.15, 0.125 },
    { 0.85, 0.62, 0.15, 0.125 }, // guest timed penalties
    { 0.85, 0.745, 0.15, 0.125 },
    { 0.85, 0.87, 0.15, 0.125 },
};

constexpr Share kPortrait[kBoardPartCount] = {
    { 0.0, 0.1, 0.5, 0.24 },
    { 0.5, 0.1, 0.5, 0.24 },
    { 1.0 / 3, 0.34, 1.0 / 3, 0.12 },
    { 0.0, 0.58, 1.0, 0.42 },
    { 0.0, 0.34, 1.0 / 3, 0.12 },
    { 2.0 / 3, 0.34, 1.0 / 3, 0.12 },
    // The marks keep to the outer part of each half: full rows of both teams meeting in
    // the middle would read as one row of eighteen.
    { 0.0, 0.05, 0.42, 0.05 },
    { 0.58, 0.05, 0.42, 0.05 },
    { 0.0, 0.0, 0.5, 0.05 },
    { 0.5, 0.0, 0.5, 0.05 },
    { 0.0, 0.46, 0.5, 0.04 },
    { 0.0, 0.5, 0.5, 0.04 },
    { 0.0, 0.54, 0.5, 0.04 },
    { 0.5, 0.46, 0.5, 0.04 },
    { 0.5, 0.5, 0.5, 0.04 },
    { 0.5, 0.54, 0.5, 0.04 },
};

// The longest text each part can show: scores up to 999 (or a typed "-99" for a moment),
// single-digit counters, the clock's "MM:SS.t" (a stopped clock shows tenths), a penalty's
// player and time left, so that no part changes size as the match goes on.
QString longestText(BoardPart part)
{
    switch (part) {
    case BoardPart::HomeScore:
    case BoardPart::GuestScore:
        return QStringLiteral("000");
    case BoardPart::Clock:
        return QStringLiteral("00:00.0");
    default:
        return isTimedPenaltyLine(part) ? QStringLiteral("00 00:00") : QStringLiteral("0");
    }
}

constexpr qreal kMargin = 0.01; // of the shorter side, kept clear around every place
constexpr qreal kFill = 0.92; // of a place that a text may fill
constexpr qreal kScoreShare = 0.9; // of the clock's size that a score may have at most
constexpr qreal kSmallShare = 0.6; // of the clock's size that period and penalties may have
constexpr qreal kMarkGap = 0.3; // between two marks, of a mark's diameter
constexpr int kMarks = 9;

// Texts drawn in cells; the names are drawn in the typeface's own widths, by the window.
bool isText(BoardPart part)
{
    return part != BoardPart::HomeTimeouts && part != BoardPart::GuestTimeouts
        && part != BoardPart::HomeName && part != BoardPart::GuestName;
}

} // namespace

BoardLayout BoardLayout::fit(const QSizeF &size, const GlyphMetrics &metrics)
{
    BoardLayout layout;
    layout.m_size = size;
    layout.m_metrics = metrics;
    const Share *shares = size.width() >= size.height() ? kLandscape : kPortrait;
    const qreal margin = kMargin * std::min(size.width(), size.height());
    for (int i = 0; i < kBoardPartCount; ++i) {
        const Share &share = shares[i];
        const QRectF cell(share.x * size.width(), share.y * size.height(), share.w * size.width(),
            share.h * size.height());
        layout.m_places[i] = cell.adjusted(margin, margin, -margin, -margin);
    }
    for (int i = 0; i < kBoardPartCount; ++i) {
        const auto part = BoardPart(i);
        if (isText(part))
            layout.m_sizes[i] = layout.fittingSize(layout.m_places[i], longestText(part));
    }
    const qreal clock = layout.m_sizes[index(BoardPart::Clock)];
    for (int i = 0; i < kBoardPartCount; ++i) {
        const auto part = BoardPart(i);
        if (!isText(part) || part == BoardPart::Clock)
            continue;
        const bool score = part == BoardPart::HomeScore || part == BoardPart::GuestScore;
        layout.m_sizes[i]
            = std::min(layout.m_sizes[i], clock * (score ? kScoreShare : kSmallShare));
    }
    const QRectF row = layout.place(BoardPart::HomeTimeouts);
    layout.m_markDiameter
        = std::min(row.height(), row.width() / (kMarks + (kMarks - 1) * kMarkGap));
    return layout;
}

qreal BoardLayout::cellWidth(QChar character, qreal pixelSize) const
{
    const bool digit
        = character.isDigit() || character == QLatin1Char('-') || character == QLatin1Char('+');
    return (digit ? m_metrics.digitCell : m_metrics.separatorCell) * pixelSize;
}

qreal BoardLayout::textWidth(const QString &text, qreal pixelSize) const
{
    qreal width = 0;
    for (const QChar character : text)
        width += cellWidth(character, pixelSize);
    return width;
}

qreal BoardLayout::fittingSize(const QRectF &place, const QString &text) const
{
    const qreal width = textWidth(text, 1.0);
    const qreal height = m_metrics.inkBottom - m_metrics.inkTop;
    qreal size = place.height() * kFill / height;
    if (width > 0)
        size = std::min(size, place.width() * kFill / width);
    return std::max<qreal>(size, 0);
}

qreal BoardLayout::pixelSize(BoardPart part, const QString &text) const
{
    const qreal size = m_sizes[index(part)];
    if (text.size() <= longestText(part).size())
        return size;
    return std::min(size, fittingSize(place(part), text));
}

QPointF BoardLayout::origin(BoardPart part, const QString &text) const
{
    const qreal size = pixelSize(part, text);
    const QRectF where = place(part);
    const qreal x = where.center().x() - textWidth(text, size) / 2;
    const qreal y = where.center().y() - (m_metrics.inkTop + m_metrics.inkBottom) * size / 2;
    return { x, y };
}

QRectF BoardLayout::inkRect(BoardPart part, const QString &text) const
{
    const qreal size = pixelSize(part, text);
    const QPointF start = origin(part, text);
    return { start.x(), start.y() + m_metrics.inkTop * size, textWidth(text, size),
        (m_metrics.inkBottom - m_metrics.inkTop) * size };
}

QRectF BoardLayout::cellRect(BoardPart part, const QString &text, qsizetype index) const
{
    const qreal size = pixelSize(part, text);
    const qreal left = origin(part, text).x() + textWidth(text.left(index), size);
    const QRectF where = place(part);
    return { left, where.top(), cellWidth(text.at(index), size), where.height() };
}

QRectF BoardLayout::mark(BoardPart row, int n) const
{
    const QRectF where = place(row);
    const qreal d = m_markDiameter;
    const qreal step = d * (1 + kMarkGap) * (n - 1);
    const qreal x = row == BoardPart::HomeTimeouts ? where.left() + step : where.right() - d - step;
    return { x, where.center().y() - d / 2, d, d };
}
