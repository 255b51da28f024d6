/*
 * Checks the scoreboard window in three layers: the geometry that BoardLayout computes, the pixels
 * that BoardWindow paints, and the way BoardScreens opens, closes and remembers the window. The
 * layout tests need sizes and glyph metrics alone. The painting tests push a BoardState through a
 * BoardPublisher, render the window into an image and trace each inked pixel back to a part by
 * place and colour. The remaining tests run on two simulated monitors, which main() must configure
 * before the QApplication exists, and on a settings file and a state folder that init() clears
 * before each run.
 */
#include "board/board_state.h"
#include "support/offscreen_screens.h"
#include "ui/board_layout.h"
#include "ui/board_screens.h"
#include "ui/board_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iterator>

// Lets GlyphMetrics travel through the QVariant-based table of fittedLayout(). The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(GlyphMetrics)

namespace {

// The loops over parts walk this list. Its order matters in one place: paintsEachPartInItsPlace()
// judges a pixel by the first place in the list that it touches.
constexpr BoardPart kParts[] = {
    BoardPart::HomeScore,
    BoardPart::GuestScore,
    BoardPart::Period,
    BoardPart::Clock,
    BoardPart::HomePenalties,
    BoardPart::GuestPenalties,
    BoardPart::HomeTimeouts,
    BoardPart::GuestTimeouts,
    BoardPart::HomeName,
    BoardPart::GuestName,
    BoardPart::HomeTimed1,
    BoardPart::HomeTimed2,
    BoardPart::HomeTimedMore,
    BoardPart::GuestTimed1,
    BoardPart::GuestTimed2,
    BoardPart::GuestTimedMore,
};
// Ties the list to kBoardPartCount, so that changing one without the other stops the build instead
// of leaving a part out of the loops.
static_assert(std::size(kParts) == kBoardPartCount);

// Names have no sample texts in textsOf() and are kept out of the cell and size checks. They still
// take part in the checks of places, overlaps and painted ink.
bool isName(BoardPart part)
{
    return part == BoardPart::HomeName || part == BoardPart::GuestName;
}

// Drawn in cells, as the layout places them.
bool isText(BoardPart part)
{
    // Timeouts are rows of marks, tested through BoardLayout::mark(), so they have no text size to
    // compare.
    return part != BoardPart::HomeTimeouts && part != BoardPart::GuestTimeouts && !isName(part);
}

// The texts each part can come to show, the longest and the narrowest among them.
QStringList textsOf(BoardPart part)
{
    // The first text of each list is the reference size in fittedLayout(): for a score, "999" and
    // "-99" must come out at the same pixel size as "0".
    switch (part) {
    case BoardPart::HomeScore:
    case BoardPart::GuestScore:
        return { "0", "7", "10", "999", "888", "-99", "-5" };
    case BoardPart::Clock:
        return { "00:00", "99:59", "88:88", "10:01", "00:00.0", "99:59.9", "45:00.0" };
    default:
        // The six timed lines are recognised by the predicate, before the single digits that
        // remain for the period and the penalty counts.
        if (isTimedPenaltyLine(part))
            return { "99 99:59", "7 01:43", "88 88:88", "00:00", "10:00", "+1", "+18" };
        return { "0", "1", "8", "9" };
    }
}

// Each of these 17 sizes is combined with three sets of glyph metrics in fittedLayout_data(),
// which gives 51 rows.
const QList<QSize> kSizes = {
    { 800, 600 }, { 1024, 768 }, { 1600, 1200 }, // 4:3
    { 1280, 720 }, { 1366, 768 }, { 1920, 1080 }, { 3840, 2160 }, // 16:9
    { 1280, 800 }, { 1920, 1200 }, { 2560, 1600 }, // 16:10
    { 600, 800 }, { 768, 1024 }, { 1080, 1920 }, { 2160, 3840 }, // portrait
    { 800, 1280 }, { 1000, 1000 }, { 2560, 1080 }, // 16:10 tall, square, 21:9
};

bool inside(const QRectF &inner, const QRectF &outer)
{
    // Absorbs floating-point rounding, so that a shared edge counts as inside: a right edge of
    // 100.0000001 passes against 100, one of 100.001 does not.
    constexpr qreal slack = 1e-6;
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack
        && inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Colours that cannot be mistaken for one another, even blended into the background by
// antialiasing: every channel that a colour lacks stays 0 in all its shades.
constexpr quint32 kBackground = 0x000000;
// White has every channel, so its shades over black are greys. That is why shadeOf() tests it by
// equal channels and not by missing ones.
constexpr quint32 kDigits = 0xffffff;
constexpr quint32 kPeriod = 0xff0000;
constexpr quint32 kPenalties = 0x00ff00;
constexpr quint32 kTimeouts = 0x0000ff;

// Has to agree with the colours the window takes from the state: scores, clock and names use the
// digits' colour, and the timed lines share the colour of the penalty counts.
quint32 colourOf(BoardPart part)
{
    switch (part) {
    case BoardPart::Period:
        return kPeriod;
    case BoardPart::HomePenalties:
    case BoardPart::GuestPenalties:
        return kPenalties;
    case BoardPart::HomeTimeouts:
    case BoardPart::GuestTimeouts:
        return kTimeouts;
    default:
        return isTimedPenaltyLine(part) ? kPenalties : kDigits;
    }
}

// Whether a pixel is a shade of the colour over the black background.
bool shadeOf(QRgb pixel, quint32 colour)
{
    // Black counts as a shade of every colour here, so callers pass in just the pixels that
    // forEachInk() has already found to differ from the background.
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (colour == kDigits)
        return r == g && g == b;
    // A channel passes if the colour has it or the pixel lacks it. For the green of the penalties
    // 0x008000 is a shade, while 0x108000 is not, because of its trace of red.
    return ((colour & 0xff0000) || r == 0) && ((colour & 0x00ff00) || g == 0)
        && ((colour & 0x0000ff) || b == 0);
}

// A state in which every part has something to draw, at its longest. The painting tests depend on
// that: a part without ink makes paintsEachPartInItsPlace() fail.
BoardState extremeState()
{
    BoardState state;
    state.home = { 999, 9, 9 };
    state.guest = { 999, 9, 9 };
    state.period = 9;
    state.clockText = QStringLiteral("99:59.9"); // stopped: the longest it shows
    state.clockFull = QStringLiteral("99:59.9");
    state.periodColor = kPeriod;
    state.digitsColor = kDigits;
    state.penaltiesColor = kPenalties;
    state.timeoutsColor = kTimeouts;
    state.backgroundColor = kBackground;
    // The longest name there can be, in letters that reach above and below the digits.
    state.homeTeam.name = QString::fromUtf8("ŽĎÁRSKÝ ŠTÍR ÚJEZD – gyjqpÅÇ ŽĎÁRSKÝ ŠTÍR");
    // truncate() can only shorten, so the literal above must be at least kLongestTeamName
    // characters long for the name to reach the limit. It has 41.
    state.homeTeam.name.truncate(kLongestTeamName);
    state.guestTeam.name = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // Three a team, the longest lines: "+1" below two penalties of players 88 and 99.
    for (MatchTeam *team : { &state.homeTeam, &state.guestTeam }) {
        // Two penalties would fill the two lines and leave the "more" line blank. The third one is
        // what puts ink into HomeTimedMore and GuestTimedMore.
        team->timedPenalties
            = { { 1, 88, kLongestPenalty, 0 }, { 2, 99, kLongestPenalty, 0 }, { 3, 0, 1200, 0 } };
    }
    return state;
}

// Resizes the window and paints it, without showing it, into an image of exactly that size, so
// that image pixels and layout coordinates coincide. Read the layout after this call, since the
// size decides it.
QImage rendered(BoardWindow &window, const QSize &size)
{
    window.resize(size);
    // 32 bits a pixel, which forEachInk() relies on when it reads the scan lines as QRgb.
    QImage image(size, QImage::Format_RGB32);
    // Magenta is neither black nor a shade of any test colour: it has red and blue but no green.
    // Any spot the window fails to paint is therefore reported as stray ink.
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

// Calls `visit(x, y, pixel)` for every pixel that is not the background.
void forEachInk(const QImage &image, const std::function<void(int, int, QRgb)> &visit)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, which is opaque in the image but absent from
            // kBackground. The comparison is with the black test background, so the image must
            // come from a state that uses it.
            if ((line[x] & 0xffffff) != kBackground)
                visit(x, y, line[x]);
        }
    }
}

// A file that is missing or cannot be opened reads as empty. Where the difference matters, the
// tests ask QFile::exists() instead.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without text mode, so the "\r\n" in the samples reaches the disk unchanged and can be
// compared byte for byte later. The file is closed on return, ready for the code under test to
// read.
void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // QVERIFY returns from the function it stands in, which is this helper: a failed open marks
    // the test as failed, but the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Settings without a [Tabule] section, so a test can append one of its own. Comparing the whole
// file with this text afterwards shows whether anything was written to it.
const QByteArray kWindowSection = "[Velorina]\r\nHraCas=45:00.0\r\nVelikost=40\r\n";

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row. init() is run before every one of these runs, the layout tests included, although it is
// declared further down.
class TestBoardWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- The fitted layout ----------------------------------------------------------------
    void fittedLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<GlyphMetrics>("metrics");
        // The real font is measured once for all sizes. The two other sets of metrics are made up,
        // so the extremes are tested without needing such fonts on the machine.
        const GlyphMetrics board = BoardWindow::measure(BoardWindow::boardFont());
        // Typefaces at the ends of what a font may be: very wide digits, very tall ones.
        const GlyphMetrics wide { 1.1, 0.6, -0.7, 0.0 };
        const GlyphMetrics tall { 0.35, 0.15, -1.2, 0.3 };
        for (const QSize &size : kSizes) {
            const QByteArray name
                = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(name + " board font") << size << board;
            QTest::newRow(name + " wide font") << size << wide;
            QTest::newRow(name + " tall font") << size << tall;
        }
    }
    void fittedLayout()
    {
        QFETCH(QSize, size);
        QFETCH(GlyphMetrics, metrics);
        // The layout is a function of size and metrics, so the geometry can be checked without a
        // window or a publisher.
        const BoardLayout layout = BoardLayout::fit(size, metrics);
        const QRectF screen(QPointF(0, 0), QSizeF(size));

        for (const BoardPart a : kParts) {
            const QRectF place = layout.place(a);
            QVERIFY2(!place.isEmpty() && inside(place, screen), qPrintable(describe(place)));
            for (const BoardPart b : kParts) {
                // intersects() is false for rectangles that merely share an edge, so neighbouring
                // places may touch but not overlap.
                if (a != b)
                    QVERIFY2(!place.intersects(layout.place(b)),
                        qPrintable(describe(place) + " meets " + describe(layout.place(b))));
            }
        }
        for (const BoardPart part : kParts) {
            if (!isText(part))
                continue;
            for (const QString &text : textsOf(part)) {
                // The ink is computed for each sample text and must stay in the part's own place.
                // Since the places do not overlap, no text can then run into another part.
                const QRectF ink = layout.inkRect(part, text);
                QVERIFY2(inside(ink, layout.place(part)),
                    qPrintable(
                        text + " " + describe(ink) + " outside " + describe(layout.place(part))));
                // Each part keeps one size for all it can show, so nothing changes size
                // as the numbers change.
                QCOMPARE(
                    layout.pixelSize(part, text), layout.pixelSize(part, textsOf(part).first()));
            }
            // Strictly larger: a part that equals the clock's size fails too. The clock itself is
            // left out, as it could not beat itself.
            if (part != BoardPart::Clock)
                QVERIFY2(layout.pixelSize(BoardPart::Clock, "00:00") > layout.pixelSize(part, "0"),
                    "the clock is not the largest");
            // Large enough to be read across a hall: no part collapses.
            // The penalty lines are smaller, beside the clock (with the board's own font at
            // least 3 % of the shorter side; the extreme fonts here bring them to 1.5 %).
            const qreal least = isTimedPenaltyLine(part) ? 0.015 : 0.05;
            // Measured against the shorter side, so portrait screens are held to their width. At
            // 800x600 the limit is 30 pixels for the main parts (0.05 * 600) and 9 for the timed
            // lines (0.015 * 600).
            QVERIFY2(layout.pixelSize(part, "0") >= least * std::min(size.width(), size.height()),
                qPrintable(QString::number(layout.pixelSize(part, "0"))));
        }
        for (const BoardPart row : { BoardPart::HomeTimeouts, BoardPart::GuestTimeouts }) {
            // Marks are numbered from 1, and 9 is the most that extremeState() asks for. Each mark
            // is compared with the one before it.
            for (int n = 1; n <= 9; ++n) {
                const QRectF mark = layout.mark(row, n);
                QVERIFY2(mark.width() > 0 && inside(mark, layout.place(row)),
                    qPrintable(describe(mark)));
                if (n > 1)
                    QVERIFY(!mark.intersects(layout.mark(row, n - 1)));
            }
        }
        // The rows fill from the outer edges towards the middle.
        QVERIFY(layout.mark(BoardPart::HomeTimeouts, 1).left()
            < layout.mark(BoardPart::HomeTimeouts, 2).left());
        // The guests' row mirrors the home row: its first mark is the rightmost, so the positions
        // fall as the numbers rise.
        QVERIFY(layout.mark(BoardPart::GuestTimeouts, 1).left()
            > layout.mark(BoardPart::GuestTimeouts, 2).left());
        // Full rows of both teams stay two rows: the gap between the teams is many times
        // the gap between two marks of one team.
        const QRectF homeLast = layout.mark(BoardPart::HomeTimeouts, 9);
        const QRectF guestLast = layout.mark(BoardPart::GuestTimeouts, 9);
        const qreal teamGap = guestLast.left() - homeLast.right();
        const qreal markGap = layout.mark(BoardPart::HomeTimeouts, 2).left()
            - layout.mark(BoardPart::HomeTimeouts, 1).right();
        // Both limits must hold. With marks 20 wide and 4 apart, the teams have to stand at least
        // 40 apart: 2 * 20 outweighs 5 * 4.
        QVERIFY2(teamGap >= 2 * homeLast.width() && teamGap >= 5 * markGap,
            qPrintable(QStringLiteral("teams %1 apart, marks %2 apart, %3 wide")
                           .arg(teamGap)
                           .arg(markGap)
                           .arg(homeLast.width())));
    }

    void digitsKeepTheirCells()
    {
        // Each digit of the clock stands in the same cell whatever the other digits are.
        const BoardLayout layout
            = BoardLayout::fit(QSize(1920, 1080), BoardWindow::measure(BoardWindow::boardFont()));
        // Two texts of the same length but with digits of different natural widths. Equal origins
        // mean the clock does not shift sideways as it counts.
        const QPointF a = layout.origin(BoardPart::Clock, "11:11");
        const QPointF b = layout.origin(BoardPart::Clock, "00:08");
        QCOMPARE(a, b);
        const qreal size = layout.pixelSize(BoardPart::Clock, "11:11");
        QCOMPARE(layout.cellWidth('1', size), layout.cellWidth('0', size));
        // The minus sign takes a full digit cell.
        QCOMPARE(layout.cellWidth('8', size), layout.cellWidth('-', size));

        // A changed digit repaints its cell alone: each character's ink, drawn centred in
        // its cell as the window draws it, stays inside that cell.
        QFont font = BoardWindow::boardFont();
        // setPixelSize() takes whole pixels, so the fraction is cut off and the measured glyphs
        // are at most as large as the layout planned.
        font.setPixelSize(int(size));
        const QFontMetricsF metrics(font);
        // Together these texts contain all ten digits, the colon, the full stop and the minus
        // sign.
        for (const QString &text : { QStringLiteral("01:23"), QStringLiteral("45:67"),
                 QStringLiteral("89:00"), QStringLiteral("-9.1") }) {
            const QPointF at = layout.origin(BoardPart::Clock, text);
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QRectF cell = layout.cellRect(BoardPart::Clock, text, i);
                const QChar c = text.at(i);
                // Centres the character: with a cell 40 wide and an advance of 30, it starts 5 to
                // the right of the cell's left edge.
                const qreal x = cell.left() + (cell.width() - metrics.horizontalAdvance(c)) / 2;
                // tightBoundingRect() is relative to the baseline, with the top usually negative,
                // so it is moved to the baseline that origin() gives for the text.
                const QRectF ink = metrics.tightBoundingRect(QString(c)).translated(x, at.y());
                // Half a pixel of spill is tolerated sideways, none above or below.
                QVERIFY2(ink.left() >= cell.left() - 0.5 && ink.right() <= cell.right() + 0.5
                        && ink.top() >= cell.top() && ink.bottom() <= cell.bottom(),
                    qPrintable(
                        text + " " + QString(c) + " " + describe(ink) + " " + describe(cell)));
            }
        }
    }

    void longerTextShrinksToFit()
    {
        // A clock text longer than "MM:SS" still fits, smaller.
        const BoardLayout layout
            = BoardLayout::fit(QSize(800, 600), BoardWindow::measure(BoardWindow::boardFont()));
        // Eight characters, one more than the longest clock text in textsOf(). Up to "99:59.9" the
        // clock must keep one size, and beyond that it may shrink.
        const QString longer = QStringLiteral("100:00.0");
        QVERIFY(layout.pixelSize(BoardPart::Clock, longer)
            < layout.pixelSize(BoardPart::Clock, "00:00"));
        QVERIFY(inside(layout.inkRect(BoardPart::Clock, longer), layout.place(BoardPart::Clock)));
    }

    // --- What the window paints -----------------------------------------------------------
    void paintsEachPartInItsPlace_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : { QSize(800, 600), QSize(1920, 1080), QSize(1920, 1200),
                 QSize(1024, 768), QSize(1080, 1920), QSize(3840, 2160) })
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
                << size;
    }
    void paintsEachPartInItsPlace()
    {
        QFETCH(QSize, size);
        // Declared before the window, which keeps a pointer to it, so that the window is destroyed
        // first.
        BoardPublisher publisher;
        // Published before the window exists: the window has to pick up the current state when it
        // is built, not just later changes.
        publisher.publish(extremeState());
        BoardWindow window(&publisher);
        const QImage image = rendered(window, size);
        // Taken after rendered(), whose resize sets the layout that the picture was painted with.
        const BoardLayout &layout = window.layout();

        QHash<int, int> inkPerPart;
        int stray = 0;
        QString first;
        forEachInk(image, [&](int x, int y, QRgb pixel) {
            // Antialiasing may tint a pixel that the place only partly covers.
            const QRectF square(x, y, 1, 1);
            for (const BoardPart part : kParts) {
                // The first place that the pixel's square touches decides. The right colour counts
                // as ink of that part; a wrong colour leaves the loop and, like a pixel outside
                // all the places, is counted as stray.
                if (layout.place(part).intersects(square)) {
                    if (shadeOf(pixel, colourOf(part))) {
                        ++inkPerPart[int(part)];
                        return;
                    }
                    break;
                }
            }
            // Keeps the position and colour of the first stray pixel for the message, while the
            // rest are just counted.
            if (stray++ == 0)
                first = QStringLiteral("%1,%2 #%3")
                            .arg(x)
                            .arg(y)
                            .arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'));
        });
        QVERIFY2(stray == 0,
            qPrintable(QString::number(stray) + " pixels out of place, first " + first));
        // Without this, a part that is not painted at all would pass, since it leaves no stray
        // pixels either.
        for (const BoardPart part : kParts)
            QVERIFY2(inkPerPart.value(int(part)) > 0, qPrintable(QString::number(int(part))));
    }

    void hidesWhatTheDisplayHides()
    {
        BoardPublisher publisher;
        // Starts from the state where everything has a value, so a blank period or penalty count
        // is due to its flag and not to an empty state.
        BoardState state = extremeState();
        state.periodShown = false;
        state.penaltiesShown = false;
        state.home.timeouts = 3;
        state.guest.timeouts = 0;
        publisher.publish(state);
        BoardWindow window(&publisher);
        const QImage image = rendered(window, QSize(1280, 720));
        const BoardLayout &layout = window.layout();

        QHash<int, int> inkPerPart;
        // Ten entries so that the index equals the mark's number; entry 0 stays unused.
        QList<int> homeMarks(10, 0);
        forEachInk(image, [&](int x, int y, QRgb) {
            // Pixel centres are used here and not whole squares, so that a pixel on an edge is not
            // credited to two neighbouring marks.
            const QPointF centre(x + 0.5, y + 0.5);
            for (const BoardPart part : kParts) {
                if (layout.place(part).contains(centre))
                    ++inkPerPart[int(part)];
            }
            for (int n = 1; n <= 9; ++n) {
                if (layout.mark(BoardPart::HomeTimeouts, n).contains(centre))
                    ++homeMarks[n];
            }
        });
        QCOMPARE(inkPerPart.value(int(BoardPart::Period)), 0);
        QCOMPARE(inkPerPart.value(int(BoardPart::HomePenalties)), 0);
        QCOMPARE(inkPerPart.value(int(BoardPart::GuestPenalties)), 0);
        QCOMPARE(inkPerPart.value(int(BoardPart::GuestTimeouts)), 0);
        // Three timeouts mean ink in marks 1 to 3 and none in marks 4 to 9.
        for (int n = 1; n <= 9; ++n)
            QVERIFY2((homeMarks[n] > 0) == (n <= 3), qPrintable(QString::number(n)));
        // Shows that the picture was painted at all; the zeros above would also hold for a blank
        // one.
        QVERIFY(inkPerPart.value(int(BoardPart::Clock)) > 0);
    }

    void backgroundFillsTheScreen()
    {
        BoardPublisher publisher;
        BoardState state;
        // Each channel has a different value, so channels that were swapped on the way to the
        // screen would be noticed.
        state.backgroundColor = 0x203040;
        publisher.publish(state);
        BoardWindow window(&publisher);
        const QImage image = rendered(window, QSize(800, 600));
        QCOMPARE(image.pixel(0, 0) & 0xffffff, 0x203040u);
        QCOMPARE(image.pixel(799, 599) & 0xffffff, 0x203040u);
        QCOMPARE(image.pixel(400, 5) & 0xffffff, 0x203040u);
    }

    void followsThePublisherAtOnce()
    {
        BoardPublisher publisher;
        publisher.publish(extremeState());
        BoardWindow window(&publisher);
        const QSize size(1280, 720);
        // The first picture warms the font's caches, whose first glyphs may be shaded a
        // little differently from the ones drawn after.
        rendered(window, size);
        // The state is unchanged since the discarded picture, so this one differs from the next by
        // the published change alone.
        const QImage before = rendered(window, size);

        // No events are processed between this call and the checks below, so a window that waited
        // for the event loop to take over the state would fail.
        publisher.update([](BoardState &s) { s.home.score = 7; });
        // Synchronously: the same pass of the event loop that changed the state.
        QCOMPARE(window.state().home.score, 7);
        QCOMPARE(window.state().revision, publisher.state().revision);
        const QImage after = rendered(window, size);

        const QRectF home = window.layout().place(BoardPart::HomeScore);
        int changed = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    // The score drops from 999 to 7, yet every other part must keep its exact
                    // pixels: nothing else may move, resize or change shade.
                    QVERIFY2(home.contains(QPointF(x + 0.5, y + 0.5)),
                        qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    ++changed;
                }
            }
        }
        QVERIFY(changed > 0);
    }

    void windowLooksAndActsAsABoard()
    {
        BoardPublisher publisher;
        BoardWindow window(&publisher);
        QCOMPARE(window.windowTitle(), QStringLiteral("Velorina - tabule"));
        QVERIFY(window.isWindow());
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);
        // This and the next check keep the keyboard with the operator's window when the board
        // opens.
        QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(window.windowFlags() & Qt::WindowDoesNotAcceptFocus);
        // Above the operator's window and the panels when it covers the operator's monitor.
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        // Closing the board must not count as closing the application's last window, which would
        // end the program.
        QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));

        // Space and Shift+Escape must not ask for closing; plain Escape must, exactly once. That
        // BoardScreens then drops the window is checked further down.
        QSignalSpy closing(&window, &BoardWindow::closeRequested);
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::keyClick(&window, Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(closing.count(), 0);
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(closing.count(), 1);
    }

    // --- Where it is shown and what is remembered ----------------------------------------
    void init()
    {
        // The temporary folder is shared by all runs of this object, so the settings file and the
        // state folder of the previous run are removed here. Tests that need either of them create
        // it themselves.
        QVERIFY(m_folder.isValid());
        m_ini = m_folder.filePath(QStringLiteral("velorina.ini"));
        QFile::remove(m_ini);
        m_state = m_folder.filePath(QStringLiteral("state"));
        QDir(m_state).removeRecursively();
    }

    void optionOpensOnTheNamedMonitor_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("opens");
        QTest::newRow("first by number") << "1" << true;
        QTest::newRow("by name") << "HDMI-1" << true;
        QTest::newRow("second by number") << "2" << true;
        // Computed from the real number of screens: with the two monitors that main() sets up,
        // this is "3".
        QTest::newRow("number past the last")
            << QString::number(QGuiApplication::screens().size() + 1) << false;
        QTest::newRow("unknown name") << "NO-SUCH-1" << false;
    }
    void optionOpensOnTheNamedMonitor()
    {
        QFETCH(QString, option);
        QFETCH(bool, opens);
        writeAll(m_ini, kWindowSection);
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state);
        // start() returns an empty text on success and otherwise a message, which must name the
        // option so that the operator can see what was not found.
        const QString error = boards.start(option);
        QCOMPARE(error.isEmpty(), opens);
        QCOMPARE(boards.window() != nullptr, opens);
        if (opens) {
            QVERIFY(boards.window()->isVisible());
            QCOMPARE(boards.window()->geometry(), boards.screen()->geometry());
        } else {
            QVERIFY(error.contains(option));
        }
        // The option is a choice for this run: the file is not changed.
        QCOMPARE(readAll(m_ini), kWindowSection);
    }

    // What the menu chose last is remembered in the state folder; [Tabule] keys the operator
    // wrote into the settings file win over it, key by key.
    void rememberedChoiceAtStart_data()
    {
        QTest::addColumn<QByteArray>("written"); // the settings file's [Tabule]
        QTest::addColumn<QByteArray>("remembered"); // the state folder's
        QTest::addColumn<bool>("opens");
        const QByteArray name = "HDMI-1";
        const QByteArray shown = "[Tabule]\r\nMonitor=" + name + "\r\nZobrazit=1\r\n";
        const QByteArray closed = "[Tabule]\r\nMonitor=" + name + "\r\nZobrazit=0\r\n";
        QTest::newRow("remembered shown") << QByteArray() << shown << true;
        QTest::newRow("remembered closed") << QByteArray() << closed << false;
        QTest::newRow("written shown") << shown << QByteArray() << true;
        QTest::newRow("written closed") << closed << QByteArray() << false;
        QTest::newRow("written closed wins") << closed << shown << false;
        QTest::newRow("written shown wins") << shown << closed << true;
        // The flag comes from the settings file and the monitor from the remembered file. The
        // written 1 overrides the remembered 0, so the board opens on the remembered monitor.
        QTest::newRow("written show flag only")
            << QByteArray("[Tabule]\r\nZobrazit=1\r\n") << closed << true;
        // The reverse mix: the written monitor replaces the remembered one and does not exist, so
        // the remembered flag of 1 has nothing to open.
        QTest::newRow("written monitor wins")
            << QByteArray("[Tabule]\r\nMonitor=NO-SUCH-1\r\n") << shown << false;
        QTest::newRow("monitor not there")
            << QByteArray() << QByteArray("[Tabule]\r\nMonitor=NO-SUCH-1\r\nZobrazit=1\r\n")
            << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false;
        // A flag that cannot be read as a number counts as not shown.
        QTest::newRow("show flag not a number")
            << QByteArray() << "[Tabule]\r\nMonitor=" + name + "\r\nZobrazit=ano\r\n"
            << false;
    }
    void rememberedChoiceAtStart()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, remembered);
        QFETCH(bool, opens);
        writeAll(m_ini, kWindowSection + written);
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state);
        // An empty column means no remembered file at all. Otherwise the folder has to be made
        // first, because init() has removed it.
        if (!remembered.isEmpty()) {
            QVERIFY(QDir().mkpath(m_state));
            writeAll(boards.rememberedPath(), remembered);
        }
        // Without an option start() reports no error, even when the remembered monitor is missing:
        // the board just stays closed. The same monitor named by an option gives a message.
        QCOMPARE(boards.start(std::nullopt), QString());
        QCOMPARE(boards.window() != nullptr, opens);
        QCOMPARE(readAll(m_ini), kWindowSection + written);
    }

    // The settings file changes only when the operator saves: a choice from the menu goes to
    // the state folder, one file for each settings file.
    void operatorChoicesAreRememberedApartFromTheSettingsFile_data()
    {
        QTest::addColumn<bool>("settingsFile"); // whether there is one
        QTest::newRow("settings file") << true;
        QTest::newRow("no settings file") << false;
    }
    void operatorChoicesAreRememberedApartFromTheSettingsFile()
    {
        QFETCH(bool, settingsFile);
        if (settingsFile)
            writeAll(m_ini, kWindowSection);
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state);
        QCOMPARE(QFileInfo(boards.rememberedPath()).absolutePath(), m_state);
        QVERIFY2(QFileInfo(boards.rememberedPath()).fileName().startsWith(u"velorina-"),
            qPrintable(boards.rememberedPath()));
        QScreen *screen = nullptr;
        for (QScreen *each : QGuiApplication::screens())
            screen = each->name() == QStringLiteral("HDMI-1") ? each : screen;
        QVERIFY(screen);
        const QByteArray name = screen->name().toUtf8();
        const auto settingsUntouched = [&] {
            // Without a settings file, untouched means that none has been created.
            return settingsFile ? readAll(m_ini) == kWindowSection : !QFile::exists(m_ini);
        };

        boards.open(screen);
        // The second monitor of main()'s configuration: it starts where the first one ends, at x
        // 1600.
        QCOMPARE(boards.window()->geometry(), QRect(1600, 0, 1280, 720));
        QVERIFY(boards.window() && boards.window()->isVisible());
        QVERIFY(settingsUntouched());
        QByteArray content = readAll(boards.rememberedPath());
        QVERIFY2(content.contains("[Tabule]") && content.contains("Monitor=" + name)
                && content.contains("Zobrazit=1"),
            content.constData());

        // Esc on the board is the operator closing it.
        QTest::keyClick(boards.window(), Qt::Key_Escape);
        QVERIFY(!boards.window());
        QVERIFY(settingsUntouched());
        content = readAll(boards.rememberedPath());
        // Closing changes the flag alone; the monitor stays remembered for the next time.
        QVERIFY2(content.contains("Monitor=" + name) && content.contains("Zobrazit=0"),
            content.constData());

        // The next start finds the choice again.
        boards.open(screen);
        // A second object on the same paths plays the next start of the program. It shares no
        // memory with the first one, so it can learn the choice from the disk alone.
        BoardScreens again(&publisher, m_ini, m_state);
        QCOMPARE(again.start(std::nullopt), QString());
        QVERIFY(again.window());
        QCOMPARE(again.screen(), screen);
    }

    void unwritableStateStillOpensTheBoard()
    {
        // The state folder cannot be made: a file stands where its parent should be.
        writeAll(m_ini, kWindowSection);
        writeAll(m_state, "not a folder");
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state + QStringLiteral("/Velorina"));
        boards.open(QGuiApplication::primaryScreen());
        QVERIFY(boards.window() && boards.window()->isVisible());
        // Failing to save the choice must hinder neither opening nor closing.
        boards.close();
        QVERIFY(!boards.window());
        QCOMPARE(readAll(m_ini), kWindowSection);
        // init() clears this path as a folder, which does not remove a plain file, so the file is
        // taken away here before the next test.
        QFile::remove(m_state);
    }

    void menuListsTheMonitors()
    {
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state);
        QMenu menu;
        boards.fillMenu(&menu);
        const QList<QAction *> entries = menu.actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->text(), QStringLiteral("Tabule na monitoru"));
        QCOMPARE(entries[1]->text(), QStringLiteral("Zavřít tabuli"));
        // There is nothing to close until a board is open.
        QVERIFY(!entries[1]->isEnabled());

        QMenu *monitors = entries[0]->menu();
        QVERIFY(monitors);
        const QList<QScreen *> screens = QGuiApplication::screens();
        // The steps below use index 1, so they need the second monitor.
        QCOMPARE(screens.size(), 2);
        QCOMPARE(monitors->actions().size(), screens.size());
        for (int i = 0; i < screens.size(); ++i) {
            const QString text = monitors->actions()[i]->text();
            const QRect g = screens[i]->geometry();
            QVERIFY2(text.contains(screens[i]->name()), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("%1 × %2").arg(g.width()).arg(g.height())),
                qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("(hlavní)")),
                screens[i] == QGuiApplication::primaryScreen());
            QVERIFY(!monitors->actions()[i]->isChecked());
        }

        // Triggering the entry acts as the operator's click. The entries follow the order of
        // QGuiApplication::screens(), so entry 1 belongs to screens[1].
        monitors->actions()[1]->trigger();
        QVERIFY(boards.window() && boards.window()->isVisible());
        QCOMPARE(boards.screen(), screens[1]);
        QCOMPARE(boards.window()->geometry(), screens[1]->geometry());
        QVERIFY(readAll(boards.rememberedPath()).contains("Zobrazit=1"));

        // Check marks and enabled entries are set when a menu is filled, so a new menu is filled
        // to see the state after opening.
        QMenu again;
        boards.fillMenu(&again);
        QVERIFY(!again.actions()[0]->menu()->actions()[0]->isChecked());
        QVERIFY(again.actions()[0]->menu()->actions()[1]->isChecked());
        QVERIFY(again.actions()[1]->isEnabled());
        again.actions()[1]->trigger();
        QVERIFY(!boards.window());
        QVERIFY(readAll(boards.rememberedPath()).contains("Zobrazit=0"));
    }

    void menuEndsWithTheFeedsLine_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("copied"); // empty: the entry cannot be chosen
        QTest::newRow("running") << "Dálkové ovládání: http://192.168.1.20:8036/remote, PIN 123456"
                                 << "http://192.168.1.20:8036/remote";
        QTest::newRow("port taken") << "Přenos nedostupný: port 8036 obsazen" << QString();
    }

    void menuEndsWithTheFeedsLine()
    {
        QFETCH(QString, note);
        QFETCH(QString, copied);
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state);
        boards.setMenuNotes({ { note, copied } });
        QMenu menu;
        boards.fillMenu(&menu);
        const QList<QAction *> entries = menu.actions();
        // The two usual entries, a separator and the note.
        QCOMPARE(entries.size(), 4);
        QVERIFY(entries[2]->isSeparator());
        QCOMPARE(entries[3]->text(), note);
        QCOMPARE(entries[3]->isEnabled(), !copied.isEmpty());
        if (!copied.isEmpty()) {
            // Emptied first, so that the text found afterwards can have come from the entry alone.
            QGuiApplication::clipboard()->clear();
            entries[3]->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        }
    }

    void contextMenuOnTheDisplayArea()
    {
        BoardPublisher publisher;
        BoardScreens boards(&publisher, m_ini, m_state);
        QWidget area;
        area.resize(300, 100);
        boards.attachMenu(&area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(10, 10), area.mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(&area, &event);
        // The menu is looked up right after sendEvent() returns, so it must be opened without
        // blocking, as a child of the area. A menu run with exec() would hold the test here until
        // it was closed.
        QMenu *menu = area.findChild<QMenu *>();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 2);
        menu->close();
    }

private:
    // Deletes the folder and its contents when the test object is destroyed at the end of main().
    QTemporaryDir m_folder;
    QString m_ini;
    QString m_state; // the state folder
};

// Two named monitors side by side, the way a laptop and a projector appear, from the
// offscreen platform's own configuration.
int main(int argc, char *argv[])
{
    // Has to come before the QApplication, because the platform plugin reads its screens when the
    // application is created.
    const OffscreenScreens screens(
        R"({"screens": [
            {"name": "LAPTOP-1", "x": 0, "y": 0, "width": 1600, "height": 900,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "HDMI-1", "x": 1600, "y": 0, "width": 1280, "height": 720,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    if (!screens.written())
        return 2;
    // The reason for a main() of its own: QTEST_MAIN would create the application at once, with no
    // room for the screen configuration before it.
    QApplication app(argc, argv);
    screens.started();
    TestBoardWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_board_window.moc"
