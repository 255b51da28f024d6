#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// How a child follows its container, in the manner of the classic form designer:
// aligned children dock to an edge (or fill what is left), unaligned ones keep distances
// to the edges named by their anchors.
enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

namespace Anchor {
enum : int { Left = 1, Top = 2, Right = 4, Bottom = 8 };
constexpr int Default = Left | Top;
constexpr int All = Left | Top | Right | Bottom;
// Only the top: the horizontal centre keeps its fraction of the container's width.
constexpr int TopOnly = Top;
} // namespace Anchor

// A layout that places each child by its alignment and anchors. A child is added with its
// design rectangle already set; the container's client size at that moment is the design
// size that anchors are measured against.
class Placement : public QLayout
{
    Q_OBJECT
public:
    // `inset` is the container's own border (a bevel), inside which children are aligned.
    explicit Placement(QWidget *container, int inset = 0);
    ~Placement() override;

    void place(QWidget *child, Align align, int anchors = Anchor::Default);
    // Minimum height (Top/Bottom/Client) or width (Left/Right) a docked child keeps.
    void setMinimumExtent(QWidget *child, int extent);
    // The design height of a Top child, changed when a splitter is dragged.
    void setExtent(QWidget *child, int extent);
    int extent(QWidget *child) const;

    // QLayout
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Item;
    QList<Item *> m_items;
    int m_inset;
    QSize m_designClient;
};
