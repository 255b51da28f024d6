/*
 * Holds the colours and pen width that paintEvent reads; their setters store the value and
 * schedule a repaint, while the tag is plain data that painting ignores.
 */
#pragma once

#include <QColor>
#include <QWidget>

// The largest circle that fits its bounds, filled and outlined.
class Shape : public QWidget
{
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);
    QColor penColor() const { return m_pen; }
    void setPenColor(const QColor &color);
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    // At zero or below, the circle is drawn without an outline.
    int m_penWidth = 1;
    int m_tag = 0;
};
