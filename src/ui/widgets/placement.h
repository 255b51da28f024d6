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

// A layout that places each child by its alignment and anchors.
//
// Docked children (Top, Bottom, Left, Right, Client) are laid out inside the container less
// `inset`: Top and Bottom children keep their height and stack from their edge in the order
// of their design positions, then Left and Right keep their width, then Client takes the
// rest. A docked child's size along its edge is its own: resizing it in code (or through
// setExtent) lays the container out again, at once while it is shown (a hidden widget gets
// its resize event only when shown), otherwise at the next pass. When the container is too
// low for that, Top and Bottom children with a minimum extent give way down to it so that
// the Client child keeps its minimum height, and get their own height back when room
// returns.
//
// Unaligned (None, Custom) children follow their anchors relative to the container's whole
// rectangle, measured against the rectangle and container size they had when placed. When
// code moves or resizes such a child, its new rectangle becomes the reference, measured
// against the container's size at that moment.
//
// The container's minimum size follows its docked children's minimum sizes and extents. For
// a window, give its own least size through setMinimumContainerSize(), not
// QWidget::setMinimumSize(), which would keep the children from raising it.
class Placement : public QLayout
{
    Q_OBJECT
public:
    // `inset` is the container's own border (a bevel), inside which children are docked.
    explicit Placement(QWidget *container, int inset = 0);
    ~Placement() override;

    // Call with the container and the child already at their design geometry.
    void place(QWidget *child, Align align, int anchors = Anchor::Default);
    // Minimum height (Top/Bottom/Client) or width (Left/Right) a docked child keeps; it
    // counts towards the container's minimum size.
    void setMinimumExtent(QWidget *child, int extent);
    // The height (Top/Bottom) or width (Left/Right) of a docked child; setting it lays the
    // container out again, keeping at least the minimum extent.
    void setExtent(QWidget *child, int extent);
    int extent(QWidget *child) const;
    // The least size of the container whatever its children need.
    void setMinimumContainerSize(const QSize &size);
    // What the docked Top/Bottom/Left/Right children left in the last pass (where Client
    // children go), in the container's coordinates.
    QRect clientArea() const { return m_clientArea; }

    // QLayout
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item;
    Item *find(QWidget *child) const;
    QList<Item *> docked(Align align) const;
    QSize minimumOf(const Item *item) const;
    void layOutAgain();

    QList<Item *> m_items;
    int m_inset;
    int m_nextOrder = 0;
    QSize m_designClient;
    QSize m_minimumContainer;
    // Kept apart from geometry(), which invalidate() clears.
    QRect m_lastRect;
    QSize m_lastSize;
    QRect m_clientArea;
    bool m_laidOut = false;
    bool m_inLayout = false;
};
