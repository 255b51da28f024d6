#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat button clicked with the mouse only; it never takes the focus. Its picture's
// bottom-left pixel colour is drawn as transparent.
class SpeedButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
    int m_tag = 0;
};
