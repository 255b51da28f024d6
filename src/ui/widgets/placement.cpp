/*
 * Lays out a container's children in two ways: docked ones take strips from its edges or fill what
 * remains, and the others keep or stretch their place by anchors. Each child has an Item holding
 * its reference geometry and wanted extent, which setGeometry turns into rectangles in one pass.
 * The event filter feeds later resizes, shows and hides of placed docked children back into a new
 * pass. The flags m_laidOut and m_inLayout tell such outside changes from those the pass makes
 * itself.
 */
#include "ui/widgets/placement.h"

#include <QEvent>
#include <QHash>
#include <QWidget>
#include <algorithm>

// What the layout knows of one child. The layout owns the Item and its layoutItem, while the
// widget is only pointed to and may be null for an item that is not a widget.
struct Placement::Item
{
    QLayoutItem *layoutItem = nullptr;
    QWidget *widget = nullptr;
    Align align = Align::None;
    int anchors = Anchor::Default;
    QRect design; // reference rectangle for anchors
    QSize designSize; // container size the reference was taken at
    int orderKey = 0; // design position along the docking edge
    int order = 0; // placing order, for equal positions
    // Negative means no least extent; such a Top or Bottom child is never shrunk to make room.
    int minExtent = -1;
    // The height (Top/Bottom) or width (Left/Right) asked for by code or a drag; a pass may
    // give less when the container is too small, and gives it back when room returns.
    int wanted = -1;
    QRect assigned; // what the last pass gave the child
};

namespace {

// Custom counts as undocked, so those children go through the anchor rules like None.
bool isDocked(Align align)
{
    return align != Align::None && align != Align::Custom;
}

bool isVertical(Align align)
{
    return align == Align::Top || align == Align::Bottom;
}

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // Doubling the numerator and adding c before dividing by 2c does the rounding in integers: 5 *
    // 3 / 2 gives 32 / 4 = 8. Needs c > 0, which anchorAxis ensures by returning early.
    const qint64 n = qint64(a) * b;
    const qint64 twice = 2 * n + (n >= 0 ? c : -c);
    return int(twice / (2 * qint64(c)));
}

// One axis of an anchored child: its position and length for the new container length.
void anchorAxis(bool nearEdge, bool farEdge, int designPos, int designLen, int designContainer,
    int container, int &pos, int &len)
{
    len = designLen;
    pos = designPos;
    if (designContainer <= 0)
        return;
    // Both edges keep their distances, so the length takes up the change: 100 long in a container
    // going from 300 to 400 becomes 200. The far edge alone shifts the child instead, and the near
    // edge alone leaves it as designed.
    if (nearEdge && farEdge) {
        len = qMax(0, container - (designContainer - designLen));
    } else if (farEdge) {
        pos = designPos + (container - designContainer);
    } else if (!nearEdge) {
        // With neither edge held, the centre keeps its proportion: position 100, length 50,
        // container 300 to 600 moves the centre from 125 to 250 and the position to 225.
        const int centre = designPos + designLen / 2;
        pos = mulDiv(centre, container, designContainer) - designLen / 2;
    }
}

} // namespace

Placement::Placement(QWidget *container, int inset)
    : QLayout(container)
    , m_inset(inset)
    , m_designClient(container ? container->size() : QSize())
{
    // The inset is applied by the layout's own arithmetic, so Qt's margins must not add to it.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

Placement::~Placement()
{
    for (Item *item : std::as_const(m_items)) {
        // Deleting the layout item does not delete its widget, which belongs to its parent.
        delete item->layoutItem;
        delete item;
    }
}

void Placement::place(QWidget *child, Align align, int anchors)
{
    // A child placed before changes only its alignment and anchors; its reference rectangle and
    // sorting keys stay from the first call.
    if (Item *existing = find(child)) {
        existing->align = align;
        existing->anchors = anchors;
        invalidate();
        return;
    }
    addChildWidget(child);
    auto *item = new Item;
    item->layoutItem = new QWidgetItem(child);
    item->widget = child;
    item->align = align;
    item->anchors = anchors;
    item->design = child->geometry();
    item->designSize = parentWidget() ? parentWidget()->size() : QSize();
    item->order = m_nextOrder++;
    switch (align) {
    case Align::Top:
        item->orderKey = item->design.top();
        break;
    case Align::Bottom:
        // Negated so that the child nearest the edge sorts first: bottoms at 299 and 249 give -299
        // and -249.
        item->orderKey = -item->design.bottom();
        break;
    case Align::Left:
        item->orderKey = item->design.left();
        break;
    case Align::Right:
        item->orderKey = -item->design.right();
        break;
    default:
        break;
    }
    // Starts equal to the real geometry, so a later pass does not mistake the child for one moved
    // by code.
    item->assigned = item->design;
    m_items.append(item);
    child->installEventFilter(this);
    // A container still empty at construction gets its design size from the first child placed
    // once it has one.
    if (parentWidget() && m_designClient.isEmpty())
        m_designClient = parentWidget()->size();
    invalidate();
}

void Placement::setMinimumExtent(QWidget *child, int extent)
{
    if (Item *item = find(child)) {
        item->minExtent = extent;
        invalidate();
    }
}

void Placement::setExtent(QWidget *child, int extent)
{
    Item *item = find(child);
    if (!item)
        return;
    extent = qMax(extent, item->minExtent);
    item->wanted = extent;
    if (isVertical(item->align))
        child->resize(child->width(), extent);
    else
        child->resize(extent, child->height());
    // Runs at once after the first pass, so a following extent() reports what the child really
    // got, which may be less than asked.
    layOutAgain();
}

int Placement::extent(QWidget *child) const
{
    const Item *item = find(child);
    if (!item)
        return 0;
    return isVertical(item->align) ? child->height() : child->width();
}

void Placement::setMinimumContainerSize(const QSize &size)
{
    m_minimumContainer = size;
    invalidate();
}

void Placement::addItem(QLayoutItem *layoutItem)
{
    // Children added the ordinary way keep their place, as unaligned ones do.
    auto *item = new Item;
    item->layoutItem = layoutItem;
    item->widget = layoutItem->widget();
    item->order = m_nextOrder++;
    // An item without a widget is still counted and handed back, but the passes skip it.
    if (item->widget) {
        item->design = item->widget->geometry();
        item->assigned = item->design;
    }
    item->designSize = parentWidget() ? parentWidget()->size() : QSize();
    m_items.append(item);
}

QLayoutItem *Placement::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index)->layoutItem : nullptr;
}

QLayoutItem *Placement::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    Item *item = m_items.takeAt(index);
    // The caller takes ownership of the layout item; only the layout's own record is deleted.
    QLayoutItem *layoutItem = item->layoutItem;
    if (item->widget)
        item->widget->removeEventFilter(this);
    delete item;
    return layoutItem;
}

int Placement::count() const
{
    return int(m_items.size());
}

QSize Placement::sizeHint() const
{
    return m_designClient.expandedTo(minimumSize());
}

QSize Placement::minimumOf(const Item *item) const
{
    const QWidget *w = item->widget;
    // A plain widget's size hint is (-1, -1), so the result is raised to zero at least.
    QSize size = w->minimumSize().expandedTo(w->minimumSizeHint()).expandedTo(QSize(0, 0));
    if (item->minExtent >= 0) {
        if (item->align == Align::Left || item->align == Align::Right)
            size.setWidth(qMax(size.width(), item->minExtent));
        else
            size.setHeight(qMax(size.height(), item->minExtent));
    }
    return size;
}

// Sums extents along the docking direction and takes the largest across it. With inset 2, a Top
// child of 100x30, a Left one of 50x80 and a Client one of 200x100 need 254x134: 50 + 200 + 4 wide
// and 30 + 100 + 4 high.
QSize Placement::minimumSize() const
{
    int stackedHeight = 0; // Top and Bottom children, one above the other
    int widestStacked = 0;
    int sideWidth = 0; // Left and Right children, side by side
    int tallestSide = 0;
    QSize client(0, 0);
    for (const Item *item : m_items) {
        if (!item->widget || item->widget->isHidden() || !isDocked(item->align))
            continue;
        const QSize min = minimumOf(item);
        switch (item->align) {
        case Align::Top:
        case Align::Bottom:
            stackedHeight += min.height();
            widestStacked = qMax(widestStacked, min.width());
            break;
        case Align::Left:
        case Align::Right:
            sideWidth += min.width();
            tallestSide = qMax(tallestSide, min.height());
            break;
        default:
            // Client children share one area, so the largest counts, not the sum.
            client = client.expandedTo(min);
            break;
        }
    }
    const int width = qMax(widestStacked, sideWidth + client.width()) + 2 * m_inset;
    const int height = stackedHeight + qMax(tallestSide, client.height()) + 2 * m_inset;
    return QSize(width, height).expandedTo(m_minimumContainer);
}

// Visible children of one alignment, outermost first. Hidden ones are left out and so give up
// their space.
QList<Placement::Item *> Placement::docked(Align align) const
{
    QList<Item *> result;
    for (Item *item : m_items)
        if (item->align == align && item->widget && !item->widget->isHidden())
            result.append(item);
    std::stable_sort(result.begin(), result.end(), [](const Item *a, const Item *b) {
        return a->orderKey != b->orderKey ? a->orderKey < b->orderKey : a->order < b->order;
    });
    return result;
}

void Placement::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Keeps eventFilter from taking the resizes below for wishes of outside code, which would
    // overwrite wanted with a shrunken size and start a pass within this one.
    m_inLayout = true;

    // Code that moved or resized an unaligned child since the last pass gave it a new
    // reference, taken against the container as it was then.
    if (m_laidOut) {
        for (Item *item : std::as_const(m_items)) {
            if (!item->widget || isDocked(item->align))
                continue;
            if (item->widget->geometry() != item->assigned) {
                item->design = item->widget->geometry();
                item->designSize = m_lastSize;
            }
        }
    }

    QRect area = rect.adjusted(m_inset, m_inset, -m_inset, -m_inset);
    auto give = [](Item *item, const QRect &r) {
        item->widget->setGeometry(r);
        // Read back rather than copied from r, because the widget may limit the size; otherwise
        // the next pass would see a difference and take it for a move by code.
        item->assigned = item->widget->geometry();
    };
    auto extentOf = [](Item *item) {
        const QWidget *w = item->widget;
        // The first pass adopts the size the child has then; later ones start from the remembered
        // wish, so a squeezed child grows back.
        if (item->wanted < 0)
            item->wanted = isVertical(item->align) ? w->height() : w->width();
        return qMax(item->wanted, item->minExtent);
    };

    // Edge children with a least extent give way before a client child goes below its least
    // height: the one docked first shrinks first, each down to that extent. Those without
    // one keep their size.
    const QList<Item *> stacked = docked(Align::Top) + docked(Align::Bottom);
    QHash<const Item *, int> heights;
    // Starts at minus the available height, so it ends as the shortfall: 300 available, edge
    // children of 100 and 80 and a client least of 150 give 30. If the first can go down to 60, it
    // yields all 30 and gets 70.
    int excess = -area.height();
    for (Item *item : stacked) {
        heights.insert(item, extentOf(item));
        excess += heights.value(item);
    }
    int clientLeast = 0;
    for (const Item *item : docked(Align::Client))
        clientLeast = qMax(clientLeast, minimumOf(item).height());
    excess += clientLeast;
    for (Item *item : stacked) {
        if (excess <= 0)
            break;
        if (item->minExtent < 0)
            continue;
        const int spare = qMax(0, heights.value(item) - minimumOf(item).height());
        const int given = qMin(spare, excess);
        heights[item] -= given;
        excess -= given;
    }

    // The order decides the corners: Top and Bottom take the full width, Left and Right only the
    // height between them, and the client what is left.
    for (Item *item : docked(Align::Top)) {
        const int h = heights.value(item);
        give(item, QRect(area.left(), area.top(), qMax(0, area.width()), h));
        area.setTop(area.top() + h);
    }
    for (Item *item : docked(Align::Bottom)) {
        const int h = heights.value(item);
        // QRect's bottom is inclusive: with bottom 299 and h 50 the child starts at 250, and the
        // area then ends at 249.
        give(item, QRect(area.left(), area.bottom() + 1 - h, qMax(0, area.width()), h));
        area.setBottom(area.bottom() - h);
    }
    for (Item *item : docked(Align::Left)) {
        const int w = extentOf(item);
        give(item, QRect(area.left(), area.top(), w, qMax(0, area.height())));
        area.setLeft(area.left() + w);
    }
    for (Item *item : docked(Align::Right)) {
        const int w = extentOf(item);
        give(item, QRect(area.right() + 1 - w, area.top(), w, qMax(0, area.height())));
        area.setRight(area.right() - w);
    }
    m_clientArea = area;
    for (Item *item : docked(Align::Client)) {
        // A client child below its minimum height overflows the container rather than
        // squeezing the edge children further than they allow.
        const int h = qMax(qMax(0, area.height()), item->minExtent);
        give(item, QRect(area.left(), area.top(), qMax(0, area.width()), h));
    }

    // Undocked children are measured against the whole rectangle, not the area left by the inset
    // and the docked ones, since their reference was the full container size.
    for (Item *item : std::as_const(m_items)) {
        if (!item->widget || isDocked(item->align))
            continue;
        int x, w, y, h;
        anchorAxis(item->anchors & Anchor::Left, item->anchors & Anchor::Right, item->design.x(),
            item->design.width(), item->designSize.width(), rect.width(), x, w);
        anchorAxis(item->anchors & Anchor::Top, item->anchors & Anchor::Bottom, item->design.y(),
            item->design.height(), item->designSize.height(), rect.height(), y, h);
        give(item, QRect(rect.x() + x, rect.y() + y, w, h));
    }

    m_lastRect = rect;
    // The next pass needs this as the container size against which code may have moved an undocked
    // child.
    m_lastSize = rect.size();
    m_laidOut = true;
    m_inLayout = false;
}

void Placement::layOutAgain()
{
    // Repeats the last pass at once. Before the first pass there is no rectangle to repeat, and
    // during one a nested call would disturb it, so both only invalidate.
    if (m_laidOut && !m_inLayout)
        setGeometry(m_lastRect);
    else
        invalidate();
}

bool Placement::eventFilter(QObject *watched, QEvent *event)
{
    if (m_inLayout || !m_laidOut)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (Item *item = find(qobject_cast<QWidget *>(watched)); item && isDocked(item->align)) {
            // Code resized the child: that is the extent it wants from now on.
            if (event->type() == QEvent::Resize && item->align != Align::Client) {
                const QSize size = item->widget->size();
                item->wanted = isVertical(item->align) ? size.height() : size.width();
            }
            layOutAgain();
        }
        break;
    default:
        break;
    }
    // The event is only observed, so the child still receives it.
    return false;
}

Placement::Item *Placement::find(QWidget *child) const
{
    for (Item *item : m_items)
        if (item->widget == child)
            return item;
    return nullptr;
}
