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

// The parts that show what `state` holds differently from `shown`, as places to repaint.
QList<BoardPart> changedParts(const BoardState &shown, const BoardState &state)
{
    QList<BoardPart> parts;
    if (shown.home.score != state.home.score)
        parts.append(BoardPart::HomeScore);
    if (shown.guest.score != state.guest.score)
        parts.append(BoardPart::GuestScore);
    if (shown.period != state.period || shown.periodShown != state.periodShown)
        parts.append(BoardPart::Period);
    if (shown.clockText != state.clockText)
        parts.append(BoardPart::Clock);
    if (shown.home.penalties != state.home.penalties
        || shown.penaltiesShown != state.penaltiesShown)
        parts.append(BoardPart::HomePenalties);
    if (shown.guest.penalties != state.guest.penalties
        || shown.penaltiesShown != state.penaltiesShown)
        parts.append(BoardPart::GuestPenalties);
    if (shown.home.timeouts != state.home.timeouts)
        parts.append(BoardPart::HomeTimeouts);
    if (shown.guest.timeouts != state.guest.timeouts)
        parts.append(BoardPart::GuestTimeouts);
    return parts;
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
    setWindowTitle(QStringLiteral("Velorina - tabule"));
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
    m_state = state;
    if (!sameColours(shown, state)) {
        update();
        return;
    }
    for (const BoardPart part : changedParts(shown, state)) {
        // A running clock changes a digit or two a second: only their cells are painted
        // again, which keeps a large board's repaint short.
        if (part == BoardPart::Clock && shown.clockText.size() == state.clockText.size()) {
            for (qsizetype i = 0; i < state.clockText.size(); ++i) {
                if (shown.clockText.at(i) != state.clockText.at(i))
                    update(m_layout.cellRect(part, state.clockText, i).toAlignedRect());
            }
            continue;
        }
        update(m_layout.place(part).toAlignedRect());
    }
}

void BoardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layout = BoardLayout::fit(size(), m_metrics);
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

    const auto drawText = [&](BoardPart part, const QString &text, quint32 colour) {
        if (!event->rect().intersects(m_layout.place(part).toAlignedRect()))
            return;
        const qreal size = m_layout.pixelSize(part, text);
        QFont font = m_font;
        font.setPixelSize(std::max(1, int(size)));
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(rgb(colour));
        QPointF at = m_layout.origin(part, text);
        for (const QChar character : text) {
            const qreal cell = m_layout.cellWidth(character, size);
            const qreal advance = metrics.horizontalAdvance(character);
            painter.drawText(QPointF(at.x() + (cell - advance) / 2, at.y()), QString(character));
            at.rx() += cell;
        }
    };
    const auto drawMarks = [&](BoardPart row, int count) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(rgb(m_state.timeoutsColor));
        for (int n = 1; n <= std::min(count, 9); ++n)
            painter.drawEllipse(m_layout.mark(row, n));
    };

    drawText(BoardPart::HomeScore, QString::number(m_state.home.score), m_state.digitsColor);
    drawText(BoardPart::GuestScore, QString::number(m_state.guest.score), m_state.digitsColor);
    if (m_state.periodShown && m_state.period > 0)
        drawText(BoardPart::Period, QString::number(m_state.period), m_state.periodColor);
    if (m_state.penaltiesShown) {
        drawText(BoardPart::HomePenalties, QString::number(m_state.home.penalties),
            m_state.penaltiesColor);
        drawText(BoardPart::GuestPenalties, QString::number(m_state.guest.penalties),
            m_state.penaltiesColor);
    }
    drawMarks(BoardPart::HomeTimeouts, m_state.home.timeouts);
    drawMarks(BoardPart::GuestTimeouts, m_state.guest.timeouts);
    drawText(BoardPart::Clock, m_state.clockText, m_state.digitsColor);
}
