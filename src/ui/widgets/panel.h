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

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    Frame frame() const { return m_frame; }
    void setFrame(Frame frame);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_color;
    Frame m_frame = Frame::None;
};
