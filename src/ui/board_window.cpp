#include "ui/board_window.h"

#include "platform/application_title.h"
#include "ui/fonts.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

QColor rgb(quint32 value)
{
    return QColor::fromRgb(QRgb(value));
}

// The digits and signs the board draws, each measured for its cell and ink.
const QString kDigits = QStringLiteral("0123456789-");
const QString kSeparators = QStringLiteral(":.");

constexpr qreal kMeasureSize = 200; // pixels: large enough that rounding does not matter

constexpr qreal kNameFill = 0.9; // of its place's height that a name's line may take
constexpr qreal kNameLeast = 0.6; // of its full size that a long name shrinks to, then elided

bool isName(BoardPart part)
{
    return part == BoardPart::HomeName || part == BoardPart::GuestName;
}

int nameIndex(BoardPart part)
{
    return part == BoardPart::GuestName ? 1 : 0;
}

QColor partColour(const BoardState &state, BoardPart part)
{
    if (part == BoardPart::Period)
        return rgb(state.periodColor);
    if (part == BoardPart::HomePenalties || part == BoardPart::GuestPenalties
        || isTimedPenaltyLine(part))
        return rgb(state.penaltiesColor);
    return rgb(state.digitsColor);
}

bool sameColours(const BoardState &a, const BoardState &b)
{
    return a.periodColor == b.periodColor && a.digitsColor == b.digitsColor
        && a.penaltiesColor == b.penaltiesColor && a.timeoutsColor == b.timeoutsColor
        && a.backgroundColor == b.backgroundColor;
}

} // namespace

BoardWindow::BoardWindow(BoardPublisher *publisher, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
            | Qt::WindowStaysOnTopHint)
    , m_font(boardFont())
    , m_metrics(measure(m_font))
{
    setWindowTitle(tr("Velorina - tabule"));
    setCursor(Qt::BlankCursor);
    // Showing the board must leave the keyboard with the operator's window: openbox focuses
    // a new full-screen window even when asked to show it without activation, so the board
    // starts out refusing the focus and takes it only when clicked on. The board alone must
    // not keep the program running once the main window has closed. On the operator's own
    // monitor it stays above the operator's window, which the end of a period brings to
    // the front, and above the panels, which a window manager keeps over a full-screen
    // window without the focus; only boxes that stay on top come over it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    if (publisher) {
        m_state = publisher->state();
        connect(publisher, &BoardPublisher::changed, this, &BoardWindow::follow);
    }
    m_layout = BoardLayout::fit(size(), m_metrics);
    takeTexts();
}

std::array<QString, 3> BoardWindow::timedPenaltyLines(const MatchTeam &team, qint64 gameTenths)
{
    static_assert(kShownPenalties == 2, "the board has two penalty lines and the +N");
    const PenaltyLines shown = penaltyLines(team.timedPenalties, gameTenths);
    std::array<QString, 3> lines;
    for (qsizetype i = 0; i < shown.lines.size(); ++i)
        lines[i] = shown.lines.at(i);
    lines[2] = shown.more;
    return lines;
}

QRect BoardWindow::nameArea(BoardPart part) const
{
    // A name's accents and descenders reach past its line: a new name is painted over the
    // old one's whole reach, and no name ever draws beyond it.
    const QRectF place = m_layout.place(part);
    return place.adjusted(0, -place.height() / 2, 0, place.height() / 2).toAlignedRect() & rect();
}

int BoardWindow::namePixelSize(BoardPart part) const
{
    return m_nameSizes[nameIndex(part)];
}

void BoardWindow::takeTexts()
{
    const BoardState &s = m_state;
    const auto text = [this](BoardPart part) -> QString & { return m_texts[int(part)]; };
    text(BoardPart::HomeScore) = QString::number(s.home.score);
    text(BoardPart::GuestScore) = QString::number(s.guest.score);
    text(BoardPart::Period) = s.periodShown && s.period > 0 ? QString::number(s.period) : QString();
    text(BoardPart::Clock) = s.clockText;
    text(BoardPart::HomePenalties)
        = s.penaltiesShown ? QString::number(s.home.penalties) : QString();
    text(BoardPart::GuestPenalties)
        = s.penaltiesShown ? QString::number(s.guest.penalties) : QString();
    const MatchTeam *teams[2] = { &s.homeTeam, &s.guestTeam };
    for (int team = 0; team < 2; ++team) {
        const std::array<QString, 3> lines = timedPenaltyLines(*teams[team], s.gameTenths);
        for (int line = 0; line < 3; ++line)
            text(kTimedPenaltyLines[team][line]) = lines[line];
    }
    if (text(BoardPart::HomeName).isNull() || text(BoardPart::GuestName).isNull()) {
        fitName(BoardPart::HomeName, shownTeamName(s.homeTeam.name, Team::Home));
        fitName(BoardPart::GuestName, shownTeamName(s.guestTeam.name, Team::Guest));
    }
}

void BoardWindow::fitName(BoardPart part, const QString &name)
{
    // The names are words, drawn in the typeface's own widths: the largest size whose line
    // fits the place's height, smaller for a long name, and elided below that.
    const QRectF place = m_layout.place(part);
    QFont font = m_font;
    font.setPixelSize(int(kMeasureSize));
    const QFontMetricsF measured(font);
    const qreal full = place.height() * kNameFill / (measured.height() / kMeasureSize);
    qreal size = full;
    const qreal width = measured.horizontalAdvance(name) / kMeasureSize * full;
    if (width > place.width())
        size = std::max(full * kNameLeast, full * place.width() / width);
    const int pixels = std::max(1, int(size));
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    QString shown = name;
    if (metrics.horizontalAdvance(shown) > place.width())
        shown = metrics.elidedText(name, Qt::ElideRight, place.width());
    // Not null, even when empty: a null text means "not fitted yet".
    m_texts[int(part)] = shown.isNull() ? QStringLiteral("") : shown;
    m_nameSizes[nameIndex(part)] = pixels;
}

QFont BoardWindow::boardFont()
{
    QFont font = layoutFont(QStringLiteral("Tahoma"), 10, true);
    // Unhinted outlines scale in proportion, which the fitted layout counts on.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

GlyphMetrics BoardWindow::measure(const QFont &font)
{
    QFont sized = font;
    sized.setPixelSize(int(kMeasureSize));
    const QFontMetricsF metrics(sized);
    GlyphMetrics result;
    result.digitCell = 0;
    result.separatorCell = 0;
    qreal top = 0;
    qreal bottom = 0;
    for (const QString &group : { kDigits, kSeparators }) {
        for (const QChar character : group) {
            const qreal advance = metrics.horizontalAdvance(character);
            const QRectF ink = metrics.tightBoundingRect(QString(character));
            top = std::min(top, ink.top());
            bottom = std::max(bottom, ink.bottom());
            qreal &cell = group == kDigits ? result.digitCell : result.separatorCell;
            cell = std::max({ cell, advance, ink.width() });
        }
    }
    result.digitCell /= kMeasureSize;
    result.separatorCell /= kMeasureSize;
    result.inkTop = top / kMeasureSize;
    result.inkBottom = bottom / kMeasureSize;
    return result;
}

void BoardWindow::showOn(QScreen *screen)
{
    setScreen(screen);
    setGeometry(screen->geometry());
    // Not showFullScreen(): that also asks for activation, which the board refuses.
    setWindowState(Qt::WindowFullScreen);
    // The program has one taskbar entry, the operator's window.
    keepOffTaskbar(this);
    show();
}

void BoardWindow::follow(const BoardState &state)
{
    const BoardState shown = m_state;
    const std::array<QString, kBoardPartCount> drawn = m_texts;
    m_state = state;
    takeTexts();
    if (shown.homeTeam.name != state.homeTeam.name)
        fitName(BoardPart::HomeName, shownTeamName(state.homeTeam.name, Team::Home));
    if (shown.guestTeam.name != state.guestTeam.name)
        fitName(BoardPart::GuestName, shownTeamName(state.guestTeam.name, Team::Guest));
    if (!sameColours(shown, state)) {
        update();
        return;
    }
    // Only what changed is painted again, a part at a time: a running clock changes a digit
    // or two a second and a penalty's time a line, which keeps a large board's repaint short.
    for (int i = 0; i < kBoardPartCount; ++i) {
        const auto part = BoardPart(i);
        const QString &before = drawn[i];
        const QString &after = m_texts[i];
        if (before == after)
            continue;
        if (part == BoardPart::Clock && before.size() == after.size()) {
            for (qsizetype at = 0; at < after.size(); ++at) {
                if (before.at(at) != after.at(at))
                    update(m_layout.cellRect(part, after, at).toAlignedRect());
            }
            continue;
        }
        update(isName(part) ? nameArea(part) : m_layout.place(part).toAlignedRect());
    }
    if (shown.home.timeouts != state.home.timeouts)
        update(m_layout.place(BoardPart::HomeTimeouts).toAlignedRect());
    if (shown.guest.timeouts != state.guest.timeouts)
        update(m_layout.place(BoardPart::GuestTimeouts).toAlignedRect());
}

void BoardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layout = BoardLayout::fit(size(), m_metrics);
    fitName(BoardPart::HomeName, shownTeamName(m_state.homeTeam.name, Team::Home));
    fitName(BoardPart::GuestName, shownTeamName(m_state.guestTeam.name, Team::Guest));
    update();
}

void BoardWindow::mousePressEvent(QMouseEvent *event)
{
    // Clicked on, the board may have the keyboard, so that Esc can close it where it covers
    // the operator's own screen. The window's flags change in place: QWidget::setWindowFlags
    // would hide and remake the window.
    if (QWindow *window = windowHandle();
        window && window->flags() & Qt::WindowDoesNotAcceptFocus) {
        window->setFlags(window->flags() & ~Qt::WindowDoesNotAcceptFocus);
        activateWindow();
    }
    QWidget::mousePressEvent(event);
}

void BoardWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoardWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(event->rect(), rgb(m_state.backgroundColor));

    const auto drawText = [&](BoardPart part, const QString &text) {
        if (text.isEmpty() || !event->rect().intersects(m_layout.place(part).toAlignedRect()))
            return;
        const qreal size = m_layout.pixelSize(part, text);
        QFont font = m_font;
        font.setPixelSize(std::max(1, int(size)));
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(partColour(m_state, part));
        QPointF at = m_layout.origin(part, text);
        for (const QChar character : text) {
            const qreal cell = m_layout.cellWidth(character, size);
            const qreal advance = metrics.horizontalAdvance(character);
            painter.drawText(QPointF(at.x() + (cell - advance) / 2, at.y()), QString(character));
            at.rx() += cell;
        }
    };
    const auto drawName = [&](BoardPart part) {
        const QRectF place = m_layout.place(part);
        const QString &text = m_texts[int(part)];
        if (text.isEmpty() || !event->rect().intersects(place.toAlignedRect()))
            return;
        QFont font = m_font;
        font.setPixelSize(namePixelSize(part));
        const QFontMetricsF metrics(font);
        painter.save();
        painter.setClipRect(nameArea(part));
        painter.setFont(font);
        painter.setPen(partColour(m_state, part));
        const qreal x = place.center().x() - metrics.horizontalAdvance(text) / 2;
        const qreal y = place.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        painter.drawText(QPointF(x, y), text);
        painter.restore();
    };
    const auto drawMarks = [&](BoardPart row, int count) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(rgb(m_state.timeoutsColor));
        for (int n = 1; n <= std::min(count, 9); ++n)
            painter.drawEllipse(m_layout.mark(row, n));
    };

    for (int i = 0; i < kBoardPartCount; ++i) {
        const auto part = BoardPart(i);
        if (isName(part))
            drawName(part);
        else if (part != BoardPart::HomeTimeouts && part != BoardPart::GuestTimeouts)
            drawText(part, m_texts[i]);
    }
    drawMarks(BoardPart::HomeTimeouts, m_state.home.timeouts);
    drawMarks(BoardPart::GuestTimeouts, m_state.guest.timeouts);
}
