/*
 * Checks how a container's children are laid out when they are docked to its edges or anchored at
 * a distance from them. The tests share one path: the container gets its design size, each child
 * its design rectangle and then its place, and only after that is the container resized and the
 * new rectangles compared. That order matters, as the design rectangles are what later distances
 * and extents are derived from. Some tests lay out a container that is never shown by calling
 * setGeometry themselves; others show it and rely on Qt's resize and layout events.
 */
#include "ui/widgets/placement.h"
#include "ui/widgets/splitter.h"

#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// One child of a test container: how it is placed and where it starts.
struct ChildDesign
{
    // Held as int so that a row can be written with plain numbers; build() casts it back to Align.
    int align;
    QRect design;
    int anchors = Anchor::Default;
};

} // namespace

// Lets QVariant carry the type, which the test data columns need. The macro specialises a Qt
// template and so has to stand at global scope, after the namespace is closed.
Q_DECLARE_METATYPE(ChildDesign)

class TestPlacement : public QObject
{
    Q_OBJECT

private:
    // The container owns its child widgets, so the pointers in the list are valid only as long as
    // this object lives. Moving it is fine, since the widgets stay where they are on the heap.
    struct Built
    {
        std::unique_ptr<QWidget> container;
        Placement *placement = nullptr;
        QList<QWidget *> children;
    };

    // Sets up a container at its design size. The children are created and placed in the order of
    // the list, and their index in Built matches their index there.
    static Built build(const QSize &design, int inset, const QList<ChildDesign> &children)
    {
        Built b;
        b.container = std::make_unique<QWidget>();
        b.container->resize(design);
        b.placement = new Placement(b.container.get(), inset);
        for (const ChildDesign &entry : children) {
            auto *child = new QWidget(b.container.get());
            // Has to come before place(): until then the child has no design rectangle from which
            // its stacking position, extent or distances could be taken.
            child->setGeometry(entry.design);
            b.placement->place(child, Align(entry.align), entry.anchors);
            b.children.append(child);
        }
        return b;
    }

    // Returns the rectangles in placing order, so the expected lists follow that order too and not
    // the order on screen.
    static QList<QRect> geometries(const Built &b)
    {
        QList<QRect> result;
        for (QWidget *child : b.children)
            result.append(child->geometry());
        return result;
    }

private Q_SLOTS:
    void docking_data()
    {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<int>("inset");
        QTest::addColumn<QList<ChildDesign>>("children");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRect>>("expected");

        const int top = int(Align::Top), bottom = int(Align::Bottom), left = int(Align::Left),
                  right = int(Align::Right), client = int(Align::Client);

        // The child placed second lies higher in the design and so comes first: it ends at 1 + 20
        // = 21, where the other one starts. The design's gap up to 30 is closed, and the client
        // gets 80 - 1 - 31 = 48.
        QTest::newRow("top children stack by design position, not placing order")
            << QSize(100, 80) << 1
            << QList<ChildDesign> { { top, QRect(1, 30, 98, 10) }, { top, QRect(1, 1, 98, 20) },
                   { client, QRect(1, 40, 98, 39) } }
            << QSize(100, 80)
            << QList<QRect> { QRect(1, 21, 98, 10), QRect(1, 1, 98, 20), QRect(1, 31, 98, 48) };
        // The child designed lowest takes the edge: 100 - 20 = 80, then 80 - 10 = 70 for the next,
        // and the client ends there.
        QTest::newRow("bottom children stack up from the lower edge")
            << QSize(100, 80) << 0
            << QList<ChildDesign> { { bottom, QRect(0, 50, 100, 10) },
                   { bottom, QRect(0, 60, 100, 20) }, { client, QRect(0, 0, 100, 50) } }
            << QSize(120, 100)
            << QList<QRect> { QRect(0, 70, 120, 10), QRect(0, 80, 120, 20), QRect(0, 0, 120, 70) };
        QTest::newRow("left and right keep their width, client takes the middle")
            << QSize(200, 50) << 0
            << QList<ChildDesign> { { right, QRect(170, 0, 30, 50) }, { left, QRect(0, 0, 20, 50) },
                   { client, QRect(20, 0, 150, 50) } }
            << QSize(300, 60)
            << QList<QRect> { QRect(270, 0, 30, 60), QRect(0, 0, 20, 60), QRect(20, 0, 250, 60) };
        // The left child is placed first, yet the top one gets the full width of 250 - 2 * 2 =
        // 246. The left child then starts at 2 + 10 = 12 and is 150 - 2 - 12 = 136 high.
        QTest::newRow("edges before sides: left runs below the top child")
            << QSize(200, 100) << 2
            << QList<ChildDesign> { { left, QRect(2, 12, 20, 86) }, { top, QRect(2, 2, 196, 10) },
                   { client, QRect(22, 12, 176, 86) } }
            << QSize(250, 150)
            << QList<QRect> { QRect(2, 12, 20, 136), QRect(2, 2, 246, 10),
                   QRect(22, 12, 226, 136) };
        QTest::newRow("display area: score band, splitter, clock band filling the rest")
            << QSize(918, 225) << 1
            << QList<ChildDesign> { { top, QRect(1, 1, 916, 110) }, { top, QRect(1, 111, 916, 3) },
                   { client, QRect(1, 114, 916, 110) } }
            << QSize(1200, 400)
            << QList<QRect> { QRect(1, 1, 1198, 110), QRect(1, 111, 1198, 3),
                   QRect(1, 114, 1198, 285) };
        // The client is placed first but still gets what the bottom child leaves, 500 - 107 = 393.
        QTest::newRow("window: display area above a control panel of fixed height")
            << QSize(918, 332) << 0
            << QList<ChildDesign> { { client, QRect(0, 0, 918, 225) },
                   { bottom, QRect(0, 225, 918, 107) } }
            << QSize(1000, 500)
            << QList<QRect> { QRect(0, 0, 1000, 393), QRect(0, 393, 1000, 107) };
        // Docked children keep their width without a client to fill the middle: the right one
        // starts at 1001 - 458 = 543, leaving 85 pixels empty after the left one.
        QTest::newRow("score labels docked left and right split nothing between them")
            << QSize(916, 110) << 0
            << QList<ChildDesign> { { left, QRect(0, 0, 458, 110) },
                   { right, QRect(458, 0, 458, 110) } }
            << QSize(1001, 150) << QList<QRect> { QRect(0, 0, 458, 150), QRect(543, 0, 458, 150) };
    }

    void docking()
    {
        QFETCH(QSize, design);
        QFETCH(int, inset);
        QFETCH(QList<ChildDesign>, children);
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, expected);

        Built b = build(design, inset, children);
        b.container->resize(size);
        // The container is not shown, so Qt holds back its resize event and the layout has to be
        // called by hand. The rectangle is the whole container; the inset is taken off inside.
        b.placement->setGeometry(QRect(QPoint(0, 0), size));
        QCOMPARE(geometries(b), expected);
    }

    void hiddenDockedChildTakesNoSpace()
    {
        Built b = build(QSize(100, 100), 0,
            { { int(Align::Top), QRect(0, 0, 100, 30) },
                { int(Align::Client), QRect(0, 30, 100, 70) } });
        // The container is never shown, so none of its children is visible at any time. What
        // counts is being hidden explicitly: a child merely waiting for its parent to appear still
        // takes its space.
        b.children[0]->hide();
        b.placement->setGeometry(QRect(0, 0, 100, 100));
        QCOMPARE(b.children[1]->geometry(), QRect(0, 0, 100, 100));
        b.children[0]->show();
        b.placement->setGeometry(QRect(0, 0, 100, 100));
        QCOMPARE(b.children[1]->geometry(), QRect(0, 30, 100, 70));
    }

    void clientBelowItsMinimumOverflows()
    {
        Built b = build(QSize(100, 100), 0,
            { { int(Align::Top), QRect(0, 0, 100, 60) },
                { int(Align::Client), QRect(0, 60, 100, 40) } });
        // The top child has no least extent and keeps its 60. The client is held at 50 and so ends
        // at 110, ten pixels past the container.
        b.placement->setMinimumExtent(b.children[1], 50);
        b.placement->setGeometry(QRect(0, 0, 100, 100));
        QCOMPARE(b.children[0]->geometry(), QRect(0, 0, 100, 60));
        QCOMPARE(b.children[1]->geometry(), QRect(0, 60, 100, 50));
    }

    // Edge children with a least extent give way, the first docked first, so that the client
    // keeps its least height; they get their own height back when room returns.
    void edgeChildrenWithALeastExtentGiveWay_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::newRow("room for all") << 200
                                      << QList<QRect> { QRect(0, 0, 100, 60),
                                             QRect(0, 180, 100, 20), QRect(0, 60, 100, 120) };
        // The heights need 60 + 20 + 50 = 130, which is 30 too many. The top child can give up to
        // 40, so it covers this alone and the bottom one keeps its 20.
        QTest::newRow("the top one gives way")
            << 100
            << QList<QRect> { QRect(0, 0, 100, 30), QRect(0, 80, 100, 20), QRect(0, 30, 100, 50) };
        // Now 50 are lacking: the top child gives 40 and stops at its least 20, and the bottom one
        // gives the other 10.
        QTest::newRow("both at their least")
            << 80
            << QList<QRect> { QRect(0, 0, 100, 20), QRect(0, 70, 100, 10), QRect(0, 20, 100, 50) };
    }
    void edgeChildrenWithALeastExtentGiveWay()
    {
        QFETCH(int, height);
        QFETCH(QList<QRect>, expected);
        Built b = build(QSize(100, 200), 0,
            { { int(Align::Top), QRect(0, 0, 100, 60) },
                { int(Align::Bottom), QRect(0, 180, 100, 20) },
                { int(Align::Client), QRect(0, 60, 100, 120) } });
        b.placement->setMinimumExtent(b.children[0], 20);
        b.placement->setMinimumExtent(b.children[1], 10);
        b.placement->setMinimumExtent(b.children[2], 50);
        b.placement->setGeometry(QRect(0, 0, 100, height));
        QCOMPARE(geometries(b), expected);
        // The squeezed heights must not replace the remembered ones, or the children would stay
        // small after the container has grown again.
        b.placement->setGeometry(QRect(0, 0, 100, 200));
        QCOMPARE(b.children[0]->height(), 60);
        QCOMPARE(b.children[1]->height(), 20);
    }

    void anchors_data()
    {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QRect>("child");
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");

        QTest::newRow("default keeps its place and size")
            << QSize(200, 100) << QRect(11, 5, 50, 40) << int(Anchor::Default) << QSize(400, 300)
            << QRect(11, 5, 50, 40);
        // The design leaves 200 - 110 = 90 to the right and 100 - 70 = 30 below. At 300 x 150 the
        // width becomes 300 - 10 - 90 = 200 and the height 150 - 20 - 30 = 100.
        QTest::newRow("all four keep every distance, so the size follows")
            << QSize(200, 100) << QRect(10, 20, 100, 50) << int(Anchor::All) << QSize(300, 150)
            << QRect(10, 20, 200, 100);
        QTest::newRow("all four when shrinking")
            << QSize(916, 110) << QRect(0, 0, 916, 110) << int(Anchor::All) << QSize(800, 90)
            << QRect(0, 0, 800, 90);
        // Both far distances are 10, so the child keeps its size and moves to 260 - 10 - 40 = 210
        // and 130 - 10 - 20 = 100.
        QTest::newRow("right and bottom keep the far distances")
            << QSize(200, 100) << QRect(150, 70, 40, 20) << int(Anchor::Right | Anchor::Bottom)
            << QSize(260, 130) << QRect(210, 100, 40, 20);
        QTest::newRow("top and right")
            << QSize(200, 100) << QRect(150, 10, 40, 20) << int(Anchor::Right | Anchor::Top)
            << QSize(250, 300) << QRect(200, 10, 40, 20);

        // Top only: the centre keeps its fraction of the container's width, the top stays.
        const struct
        {
            const char *name;
            QSize design;
            QRect child;
            // Pairs of container width and expected left edge. The scaled centre is rounded before
            // half the child's width is taken off: for the home row at 1000 it is 104 * 1000 / 916
            // = 113.5, so 114 - 105 = 9, where cutting off the fraction would give 8.
            QList<QPair<int, int>> widthToLeft;
        } centred[] = {
            { "home timeout row", QSize(916, 110), QRect(-1, 3, 210, 20),
                { { 916, -1 }, { 917, -1 }, { 1000, 9 }, { 1234, 35 }, { 1500, 65 },
                    { 2000, 122 } } },
            { "guest timeout row", QSize(916, 110), QRect(707, 3, 210, 20),
                { { 916, 707 }, { 917, 708 }, { 1000, 781 }, { 1234, 989 }, { 1500, 1225 },
                    { 2000, 1668 } } },
            { "hide button", QSize(918, 107), QRect(908, 2, 8, 8),
                { { 918, 908 }, { 919, 909 }, { 1000, 989 }, { 1234, 1222 }, { 1500, 1486 },
                    { 2000, 1983 } } },
        };
        for (const auto &c : centred) {
            for (const auto &[width, left] : c.widthToLeft) {
                // The container is also made 40 higher than designed, which shows that the top
                // edge does not follow the height.
                QTest::addRow("top only, %s at width %d", c.name, width)
                    << c.design << c.child << int(Anchor::TopOnly)
                    << QSize(width, c.design.height() + 40)
                    << QRect(left, c.child.top(), c.child.width(), c.child.height());
            }
        }
    }

    void anchors()
    {
        QFETCH(QSize, design);
        QFETCH(QRect, child);
        QFETCH(int, anchors);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);

        // The inset of 1 applies to docking, not to anchors: a child designed at 0,0 with the
        // container's full size is expected at 0,0 again, not one pixel further in.
        Built b = build(design, 1, { { int(Align::None), child, anchors } });
        b.container->resize(size);
        b.placement->setGeometry(QRect(QPoint(0, 0), size));
        QCOMPARE(b.children[0]->geometry(), expected);
        // Custom alignment follows the same anchors.
        Built c = build(design, 1, { { int(Align::Custom), child, anchors } });
        c.container->resize(size);
        c.placement->setGeometry(QRect(QPoint(0, 0), size));
        QCOMPARE(c.children[0]->geometry(), expected);
    }

    void childSizedInCodeKeepsItsNewDistances()
    {
        // A label anchored to all four edges made 2 px wider than its band stays 2 px wider
        // as the band grows, while its height follows the band again.
        Built b = build(
            QSize(916, 110), 0, { { int(Align::Custom), QRect(0, 0, 916, 110), Anchor::All } });
        // A first layout at the design size, so that the resize below is a change made to a child
        // already laid out. It turns the right distance into 916 - 918 = -2, and 1000 + 2 gives
        // the expected 1002.
        b.placement->setGeometry(QRect(0, 0, 916, 110));
        b.children[0]->resize(918, 110);
        b.container->resize(1000, 150);
        b.placement->setGeometry(QRect(0, 0, 1000, 150));
        QCOMPARE(b.children[0]->geometry(), QRect(0, 0, 1002, 150));
    }

    void dockedChildSizedInCodeRelaysAtOnce()
    {
        Built b = build(QSize(916, 110), 0,
            { { int(Align::Left), QRect(0, 0, 458, 110) },
                { int(Align::Right), QRect(458, 0, 458, 110) } });
        // Qt delivers resize events to a visible widget at once but holds them back for a hidden
        // one, and the immediate new layout checked below has to happen without an explicit call.
        b.container->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.container.get()));
        b.container->resize(1001, 110);
        b.placement->setGeometry(QRect(0, 0, 1001, 110));
        QCOMPARE(b.children[1]->geometry(), QRect(543, 0, 458, 110));

        // Halving the band as the window's resize handler does: the right one moves along.
        b.children[0]->resize(500, 110);
        // No setGeometry follows, so the resize itself must trigger the layout. The right child
        // keeps to its edge, 1001 - 500 = 501, and the odd pixel stays free between the two.
        b.children[1]->resize(500, 110);
        QCOMPARE(b.children[0]->geometry(), QRect(0, 0, 500, 110));
        QCOMPARE(b.children[1]->geometry(), QRect(501, 0, 500, 110));
    }

    void setExtentMovesTheSiblings_data()
    {
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("expectedExtent");

        QTest::newRow("taller") << 150 << 150;
        QTest::newRow("lower") << 40 << 40;
        // The request for 1 is raised to the least extent of 3 set in the test, and the siblings
        // must follow the raised value, not the requested one.
        QTest::newRow("below the minimum stops at it") << 1 << 3;
    }

    void setExtentMovesTheSiblings()
    {
        QFETCH(int, extent);
        QFETCH(int, expectedExtent);

        Built b = build(QSize(918, 325), 1,
            { { int(Align::Top), QRect(1, 1, 916, 110) },
                { int(Align::Top), QRect(1, 111, 916, 3) },
                { int(Align::Client), QRect(1, 114, 916, 210) } });
        b.placement->setMinimumExtent(b.children[0], 3);
        b.placement->setGeometry(QRect(0, 0, 918, 325));
        b.placement->setExtent(b.children[0], extent);
        QCOMPARE(b.placement->extent(b.children[0]), expectedExtent);
        // The usable height is 325 - 2 = 323. With an extent of 150 the second child starts at
        // 151, and the client at 154 with 323 - 3 - 150 = 170 left.
        QCOMPARE(b.children[1]->geometry(), QRect(1, 1 + expectedExtent, 916, 3));
        QCOMPARE(
            b.children[2]->geometry(), QRect(1, 4 + expectedExtent, 916, 323 - 3 - expectedExtent));
        // The client area is the space left after the edge children, which the client child fills
        // completely.
        QCOMPARE(b.placement->clientArea(), b.children[2]->geometry());
    }

    void layoutFollowsTheContainer()
    {
        // No explicit call: resizing the shown container lays its children out.
        Built b = build(QSize(918, 225), 1,
            { { int(Align::Top), QRect(1, 1, 916, 110) },
                { int(Align::Client), QRect(1, 111, 916, 113) },
                { int(Align::None), QRect(707, 3, 210, 20), Anchor::TopOnly } });
        b.container->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.container.get()));
        b.container->resize(1000, 300);
        // Waits for the layout to run; the next comparison can then be a plain one, as the same
        // pass places the anchored child. Its centre of 884.5 is rounded to 885, and 885 - 105
        // gives 780.
        QTRY_COMPARE(b.children[1]->geometry(), QRect(1, 111, 998, 188));
        // 916-wide reference against the container's 918: centre 812 * 1000 / 918.
        QCOMPARE(b.children[2]->geometry(), QRect(780, 3, 210, 20));
    }

    void resizeHandlerSeesTheNewLayout()
    {
        // The container's own resize handler runs after its children are laid out, even
        // when the layout was just invalidated and waits for activation.
        class Container : public QWidget
        {
        public:
            QWidget *child = nullptr;
            QList<QRect> seen;

        protected:
            // Reads the child without a null check, so the child has to exist before the container
            // is shown and gets its first resize event.
            void resizeEvent(QResizeEvent *) override { seen.append(child->geometry()); }
        } container;
        container.resize(918, 225);
        auto *placement = new Placement(&container, 1);
        container.child = new QWidget(&container);
        container.child->setGeometry(1, 1, 916, 223);
        placement->place(container.child, Align::Client);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        // Drops what was recorded while the window was being shown, so that the list below holds
        // the one resize under test.
        container.seen.clear();

        placement->invalidate();
        container.resize(1000, 300);
        // No waiting here: resizing a visible widget runs its handler before resize() returns. One
        // entry is expected, already with the new size less the inset on both sides, 998 x 298.
        QCOMPARE(container.seen, QList<QRect> { QRect(1, 1, 998, 298) });
    }

    void minimumSize_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QSize>("displayMinimum");
        QTest::addColumn<QSize>("windowMinimum");

        // Clock band 110 + score band 3 + splitter 3 + bevel 2; below it the control panel 107.
        QTest::newRow("no least bar width") << 0 << QSize(2, 118) << QSize(918, 332);
        QTest::newRow("bar as wide as the design band")
            << 916 << QSize(918, 118) << QSize(918, 332);
        // The bar now asks for more than the window's own 918, so the width comes from 1198 + 2 =
        // 1200 and the height still from the window. The larger value wins on each axis
        // separately.
        QTest::newRow("a wider configured window") << 1198 << QSize(1200, 118) << QSize(1200, 332);
    }

    void minimumSize()
    {
        QFETCH(int, barWidth);
        QFETCH(QSize, displayMinimum);
        QFETCH(QSize, windowMinimum);

        QWidget window;
        window.resize(918, 332);
        auto *windowPlacement = new Placement(&window);
        auto *display = new QWidget(&window);
        display->setGeometry(0, 0, 918, 225);
        auto *controls = new QWidget(&window);
        controls->setGeometry(0, 225, 918, 107);

        // One placement inside another: the display is a child of the window's placement and has a
        // placement of its own, whose minimum has to reach the outer one.
        auto *displayPlacement = new Placement(display, 1);
        auto *score = new QWidget(display);
        score->setGeometry(1, 1, 916, 110);
        displayPlacement->place(score, Align::Top);
        displayPlacement->setMinimumExtent(score, 3);
        auto *splitter = new Splitter(display, score, displayPlacement, 3, 110);
        splitter->setGeometry(1, 111, 916, 3);
        displayPlacement->place(splitter, Align::Top);
        auto *clock = new QWidget(display);
        clock->setGeometry(1, 114, 916, 110);
        displayPlacement->place(clock, Align::Client);
        displayPlacement->setMinimumExtent(clock, 110);

        windowPlacement->place(display, Align::Client);
        // Lower than the 118 that the display's own content needs. The last comparison expects 118
        // + 107 = 225, so this extent must not lower the need of the content.
        windowPlacement->setMinimumExtent(display, 107);
        windowPlacement->place(controls, Align::Bottom);
        windowPlacement->setMinimumExtent(controls, 107);
        windowPlacement->setMinimumContainerSize(QSize(918, 332));

        splitter->setMinimumBarWidth(barWidth);
        QCOMPARE(displayPlacement->minimumSize(), displayMinimum);
        // A widget with a layout reports that layout's minimum as its hint, which is how the need
        // of the inner placement becomes visible outside.
        QCOMPARE(display->minimumSizeHint(), displayMinimum);
        QCOMPARE(windowPlacement->minimumSize(), windowMinimum);
        // The window is never shown and no events are processed, so the minimum is carried over to
        // the widget by this direct call.
        windowPlacement->activate();
        QCOMPARE(window.minimumSize(), windowMinimum);

        // Without the window's own least size the children alone decide.
        windowPlacement->setMinimumContainerSize(QSize());
        // With the first row this is 2 x 225: the control panel adds its height, but its design
        // width of 918 does not count.
        QCOMPARE(windowPlacement->minimumSize(),
            QSize(displayMinimum.width(), displayMinimum.height() + 107));
    }

    void barWidthRaisedLaterReachesTheWindow()
    {
        QWidget window;
        window.resize(918, 332);
        auto *windowPlacement = new Placement(&window);
        auto *display = new QWidget(&window);
        display->setGeometry(0, 0, 918, 332);
        auto *displayPlacement = new Placement(display, 1);
        auto *score = new QWidget(display);
        score->setGeometry(1, 1, 916, 110);
        displayPlacement->place(score, Align::Top);
        auto *splitter = new Splitter(display, score, displayPlacement, 3, 110);
        splitter->setGeometry(1, 111, 916, 3);
        displayPlacement->place(splitter, Align::Top);
        windowPlacement->place(display, Align::Client);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Raised after the window is on screen at 918 wide. The new minimum has to pass from the
        // inner placement to the outer one through posted events, hence the polling below.
        splitter->setMinimumBarWidth(1098);
        QTRY_COMPARE(window.minimumWidth(), 1100);
        // A window narrower than its new minimum is widened to it, 1098 + 2 = 1100, and the
        // splitter then gets the full 1098 inside the inset.
        QTRY_COMPARE(window.width(), 1100);
        QCOMPARE(splitter->width(), 1098);
    }
};

// The slots run in the order of their declaration, and each builds its own widgets, so none
// depends on what another has left behind.
QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
