#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

// The proportions of the board's typeface, per pixel of font size, so that the layout is
// arithmetic alone and the same for every size of the screen.
struct GlyphMetrics
{
    qreal digitCell = 0.6; // the widest advance among the digits and the minus sign
    qreal separatorCell = 0.3; // the widest advance among the other characters (":", ".")
    qreal inkTop = -0.75; // the highest ink of any of them, above the baseline (< 0)
    qreal inkBottom = 0.02; // the lowest ink of any of them, below the baseline
};

// The elements of the board, each in a place of its own.
enum class BoardPart {
    HomeScore,
    GuestScore,
    Period,
    Clock,
    HomePenalties,
    GuestPenalties,
    HomeTimeouts,
    GuestTimeouts,
    HomeName,
    GuestName,
    // A team's running penalties with least time left, one a line, and the "+N" for more.
    HomeTimed1,
    HomeTimed2,
    HomeTimedMore,
    GuestTimed1,
    GuestTimed2,
    GuestTimedMore,
};
constexpr int kBoardPartCount = 16;

// Per team (home, guest), its lines of timed penalties from the top.
constexpr BoardPart kTimedPenaltyLines[2][3] = {
    { BoardPart::HomeTimed1, BoardPart::HomeTimed2, BoardPart::HomeTimedMore },
    { BoardPart::GuestTimed1, BoardPart::GuestTimed2, BoardPart::GuestTimedMore },
};
constexpr bool isTimedPenaltyLine(BoardPart part)
{
    return part >= BoardPart::HomeTimed1 && part <= BoardPart::GuestTimedMore;
}

// Where the board draws each element on a screen of a given size. Every text but the team
// names is drawn in fixed cells (one width for every digit), so that a digit does not move
// as its neighbours change, and at the largest size at which the longest text its counter
// can show fits its place; the clock is always the largest.
class BoardLayout
{
public:
    BoardLayout() = default;
    static BoardLayout fit(const QSizeF &size, const GlyphMetrics &metrics);

    QSizeF size() const { return m_size; }
    QRectF place(BoardPart part) const { return m_places[index(part)]; }

    // The font's pixel size for the text: the part's size, smaller only for a text longer
    // than any its counter can show.
    qreal pixelSize(BoardPart part, const QString &text) const;
    // The cell width of a character at a pixel size.
    qreal cellWidth(QChar character, qreal pixelSize) const;
    // The left end of the text's baseline, the text centred in its place.
    QPointF origin(BoardPart part, const QString &text) const;
    // The column of the place that the text's character at `index` stands in.
    QRectF cellRect(BoardPart part, const QString &text, qsizetype index) const;
    // The rectangle the text's cells and ink can cover.
    QRectF inkRect(BoardPart part, const QString &text) const;

    // The n-th timeout mark (1..9) of a row: the home row fills from the outer left edge,
    // the guest row from the outer right edge.
    QRectF mark(BoardPart row, int n) const;

private:
    static int index(BoardPart part) { return int(part); }
    qreal textWidth(const QString &text, qreal pixelSize) const;
    qreal fittingSize(const QRectF &place, const QString &text) const;

    QSizeF m_size;
    GlyphMetrics m_metrics;
    std::array<QRectF, kBoardPartCount> m_places {};
    std::array<qreal, kBoardPartCount> m_sizes {};
    qreal m_markDiameter = 0;
};
