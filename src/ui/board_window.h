#pragma once

#include "board/board_state.h"
#include "ui/board_layout.h"

#include <QFont>
#include <QWidget>

#include <array>

class QScreen;

// The scoreboard for the hall: a frameless, cursorless window filling one monitor, drawn
// from the published board state alone. It follows every change of the publisher in the
// same event-loop pass as the main window, and never takes the keyboard focus by showing
// itself; clicked on, it takes it, and then Esc asks to close it.
class BoardWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BoardWindow(BoardPublisher *publisher, QWidget *parent = nullptr);

    // Shows the window full screen on the monitor, without activating it.
    void showOn(QScreen *screen);

    const BoardState &state() const { return m_state; }
    const BoardLayout &layout() const { return m_layout; }

    // The text the board draws in a part as of the state it follows: empty where it draws
    // none (and for the timeout marks); a team name as fitted, elided if need be.
    QString shownText(BoardPart part) const { return m_texts[int(part)]; }
    // The pixel size a team name is drawn at, once fitted to its place.
    int namePixelSize(BoardPart part) const;

    // What the board shows of a team's running penalties, a line each, from the state
    // alone: the two with least time left ("7 01:43", or "01:43" without a player) and
    // "+N" for more; empty lines where there is nothing to show.
    static std::array<QString, 3> timedPenaltyLines(const MatchTeam &team, qint64 gameTenths);

    // The typeface the board draws with and its proportions.
    static QFont boardFont();
    static GlyphMetrics measure(const QFont &font);

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect nameArea(BoardPart part) const;
    void follow(const BoardState &state);
    // The texts of every part for the state, the names fitted to the layout.
    void takeTexts();
    void fitName(BoardPart part, const QString &name);

    BoardState m_state;
    QFont m_font;
    GlyphMetrics m_metrics;
    BoardLayout m_layout;
    std::array<QString, kBoardPartCount> m_texts;
    std::array<int, 2> m_nameSizes {}; // home, guest
};
