#pragma once

#include "board/board_state.h"
#include "ui/board_layout.h"

#include <QFont>
#include <QWidget>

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
    void follow(const BoardState &state);

    BoardState m_state;
    QFont m_font;
    GlyphMetrics m_metrics;
    BoardLayout m_layout;
};
