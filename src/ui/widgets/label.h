#pragma once

#include <QColor>
#include <QWidget>

// A caption drawn inside fixed bounds. An opaque label fills its bounds with its colour
// first; a transparent one draws only its text, over whatever lies beneath.
class Label : public QWidget
{
    Q_OBJECT
public:
    enum class Layout { Top, Center };

    explicit Label(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption); // repaints even when the text is the same

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    void setFontSize(int points);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    void setAlignment(Qt::Alignment horizontal, Layout layout);
    void setWordWrap(bool wrap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_color;
    QColor m_fontColor;
    bool m_transparent = false;
    bool m_wordWrap = false;
    Qt::Alignment m_horizontal = Qt::AlignLeft;
    Layout m_layout = Layout::Top;
};
