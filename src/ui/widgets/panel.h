#pragma once

#include <QColor>
#include <QWidget>

// A rectangle filled with its colour, with an optional raised bevel or single-line border,
// that reports clicks anywhere on it.
class Panel : public QWidget
{
    Q_OBJECT
public:
    enum class Frame { None, RaisedBevel, SingleLine };

    explicit Panel(QWidget *parent = nullptr);

    // Until set, the colour is button face.
    QColor color() const;
    void setColor(const QColor &color);
    // The colour its text would have: window text.
    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    Frame frame() const { return m_frame; }
    void setFrame(Frame frame);
    // Width of the frame drawn inside the bounds (0 or 1).
    int frameWidth() const { return m_frame == Frame::None ? 0 : 1; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_color;
    Frame m_frame = Frame::None;
    bool m_pressed = false;
};
