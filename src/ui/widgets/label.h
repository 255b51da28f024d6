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

    // Until set, the colour is button face and the font colour window text.
    QColor color() const;
    void setColor(const QColor &color);
    QColor fontColor() const;
    void setFontColor(const QColor &color);
    int fontSize() const { return font().pointSize(); }
    void setFontSize(int points);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    Qt::Alignment horizontalAlignment() const { return m_horizontal; }
    Layout layout() const { return m_layout; }
    void setAlignment(Qt::Alignment horizontal, Layout layout);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textFlags() const;

    QString m_caption;
    QColor m_color;
    QColor m_fontColor;
    bool m_transparent = false;
    bool m_wordWrap = false;
    Qt::Alignment m_horizontal = Qt::AlignLeft;
    Layout m_layout = Layout::Top;
};
