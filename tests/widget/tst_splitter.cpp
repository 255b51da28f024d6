#include "support/fakes.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/splitter.h"

#include <QLineEdit>
#include <QRubberBand>
#include <QTest>

// The display area as laid out: a score band on top, the splitter below it, and the clock
// band filling the rest; 918 x 325 leaves the clock band 210 px.
struct DisplayArea
{
    Panel area;
    Placement *placement = nullptr;
    Panel *score = nullptr;
    Splitter *splitter = nullptr;
    Panel *clock = nullptr;
    QLineEdit *focused = nullptr;

    DisplayArea()
    {
        area.resize(918, 325);
        area.setFrame(Panel::Frame::RaisedBevel);
        placement = new Placement(&area, 1);
        score = new Panel(&area);
        score->setGeometry(1, 1, 916, 110);
        placement->place(score, Align::Top);
        placement->setMinimumExtent(score, 3);
        splitter = new Splitter(&area, score, placement, 3, 110);
        splitter->setGeometry(1, 111, 916, 3);
        placement->place(splitter, Align::Top);
        clock = new Panel(&area);
        clock->setGeometry(1, 114, 916, 210);
        placement->place(clock, Align::Client);
        placement->setMinimumExtent(clock, 110);
        focused = new QLineEdit(clock);
        focused->setGeometry(10, 10, 100, 20);
    }

    QRubberBand *line() const { return area.findChild<QRubberBand *>(); }
};

class TestSplitter : public QObject
{
    Q_OBJECT

private:
    void press(DisplayArea &d, int y)
    {
        QTest::mousePress(d.splitter, Qt::LeftButton, {}, QPoint(300, y));
    }
    void move(DisplayArea &d, int y) { QTest::mouseMove(d.splitter, QPoint(300, y)); }
    void release(DisplayArea &d, int y)
    {
        QTest::mouseRelease(d.splitter, Qt::LeftButton, {}, QPoint(300, y));
    }

private Q_SLOTS:
    void dragAppliesOnRelease_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("expected");

        QTest::newRow("down") << 50 << 160;
        QTest::newRow("up") << -70 << 40;
        QTest::newRow("down to the clock band's minimum") << 100 << 210;
        QTest::newRow("past the clock band's minimum") << 180 << 210;
        QTest::newRow("up to the least score band") << -107 << 3;
        QTest::newRow("past the top") << -300 << 3;
        QTest::newRow("nowhere") << 0 << 110;
    }

    void dragAppliesOnRelease()
    {
        QFETCH(int, dy);
        QFETCH(int, expected);

        DisplayArea d;
        d.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.area));
        QCOMPARE(d.splitter->cursor().shape(), Qt::SizeVerCursor);

        press(d, 1);
        QVERIFY(d.splitter->isDragging());
        move(d, 1 + dy / 2);
        move(d, 1 + dy);
        // Nothing moves before the release; a line shows where the bar will go.
        QCOMPARE(d.score->height(), 110);
        QCOMPARE(d.splitter->pendingExtent(), expected);
        QVERIFY(d.line() && d.line()->isVisible());
        QCOMPARE(d.line()->geometry(), QRect(1, 1 + expected, 916, 3));

        release(d, 1 + dy);
        QVERIFY(!d.splitter->isDragging());
        QVERIFY(!d.line()->isVisible());
        QCOMPARE(d.score->geometry(), QRect(1, 1, 916, expected));
        QCOMPARE(d.splitter->geometry(), QRect(1, 1 + expected, 916, 3));
        QCOMPARE(d.clock->geometry(), QRect(1, 4 + expected, 916, 320 - expected));
    }

    void escapeCancelsTheDrag()
    {
        DisplayArea d;
        d.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.area));
        d.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.area));
        d.focused->setFocus();
        QTRY_VERIFY(d.focused->hasFocus());

        press(d, 1);
        move(d, 41);
        QCOMPARE(d.splitter->pendingExtent(), 150);
        // The key goes through the window, as a real one would, with the focus elsewhere.
        QTest::keyClick(d.area.windowHandle(), Qt::Key_Escape);
        QVERIFY(!d.splitter->isDragging());
        QVERIFY(!d.line()->isVisible());

        move(d, 61);
        release(d, 61);
        QCOMPARE(d.score->height(), 110);
        QCOMPARE(d.clock->geometry(), QRect(1, 114, 916, 210));

        // Keys typed after the drag reach the focused field again.
        QTest::keyClick(d.area.windowHandle(), Qt::Key_A);
        QCOMPARE(d.focused->text(), QStringLiteral("a"));
    }

    void otherButtonsDoNotDrag()
    {
        DisplayArea d;
        d.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.area));
        QTest::mousePress(d.splitter, Qt::RightButton, {}, QPoint(300, 1));
        QVERIFY(!d.splitter->isDragging());
        QTest::mouseRelease(d.splitter, Qt::RightButton, {}, QPoint(300, 60));
        QCOMPARE(d.score->height(), 110);
    }

    void theBarStaysButtonFace()
    {
        DisplayArea d;
        d.area.setColor(Qt::red);
        d.score->setColor(Qt::red);
        const QImage image = d.area.grab().toImage();
        QCOMPARE(QColor(image.pixel(400, 112)), d.splitter->palette().color(QPalette::Button));
        QCOMPARE(QColor(image.pixel(400, 50)), QColor(Qt::red));
    }

    void minimumBarWidth()
    {
        DisplayArea d;
        d.splitter->setMinimumBarWidth(1000);
        QCOMPARE(d.splitter->minimumBarWidth(), 1000);
        QCOMPARE(d.splitter->minimumWidth(), 1000);
        QCOMPARE(d.placement->minimumSize().width(), 1002);
        QCOMPARE(d.area.minimumSizeHint().width(), 1002);
    }
    // A score band dragged tall gives way when the area shrinks, so the clock band keeps
    // its least height in view; it gets its dragged height back when room returns.
    void shrinkingAfterADragKeepsTheClockBand_data()
    {
        QTest::addColumn<int>("areaHeight");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("clock");

        // Dragged to 200 in an area of 325: the clock band has 120.
        QTest::newRow("room for both") << 325 << 200 << 120;
        QTest::newRow("clock band at its least") << 315 << 200 << 110;
        QTest::newRow("score band gives way") << 250 << 135 << 110;
        QTest::newRow("score band at its least") << 118 << 3 << 110;
    }
    void shrinkingAfterADragKeepsTheClockBand()
    {
        QFETCH(int, areaHeight);
        QFETCH(int, score);
        QFETCH(int, clock);

        DisplayArea d;
        d.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.area));
        const int leastBefore = d.placement->minimumSize().height();
        press(d, 1);
        move(d, 91);
        release(d, 91);
        QCOMPARE(d.score->height(), 200);
        // The least height of the area follows the bands' least heights, not the drag.
        QCOMPARE(d.placement->minimumSize().height(), leastBefore);
        QCOMPARE(leastBefore, 1 + 3 + 3 + 110 + 1);

        d.area.resize(918, areaHeight);
        QTRY_COMPARE(d.score->height(), score);
        QCOMPARE(d.splitter->geometry(), QRect(1, 1 + score, 916, 3));
        QCOMPARE(d.clock->geometry(), QRect(1, 4 + score, 916, clock));
        QCOMPARE(d.clock->geometry().bottom(), qMin(areaHeight - 2, 4 + score + clock - 1));

        // Room again: the dragged height comes back.
        d.area.resize(918, 325);
        QTRY_COMPARE(d.score->height(), 200);
        QCOMPARE(d.clock->geometry(), QRect(1, 204, 916, 120));
    }

    // The same in the window: the clock and its digits stay inside the display area when
    // the window is made as low as it goes after the splitter was dragged down.
    void windowShrunkAfterADrag()
    {
        FormFixture fixture;
        THlavniForm &form = fixture.create();
        form.resize(form.width(), 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const int leastBefore = form.minimumSizeHint().height();

        form.placementOf(form.PanelSkoreCas)->setExtent(form.PanelSkore, 450);
        QCOMPARE(form.PanelSkore->height(), 450);
        QCOMPARE(form.minimumSizeHint().height(), leastBefore);

        form.resize(form.width(), leastBefore);
        QTRY_COMPARE(form.height(), leastBefore);
        const QRect inside = form.PanelSkoreCas->rect().adjusted(1, 1, -1, -1);
        QVERIFY(form.PanelCas->height() >= 110);
        QVERIFY2(inside.contains(form.PanelCas->geometry()),
            qPrintable(QStringLiteral("clock band at %1,%2 %3x%4 in a display area of %5")
                           .arg(form.PanelCas->x())
                           .arg(form.PanelCas->y())
                           .arg(form.PanelCas->width())
                           .arg(form.PanelCas->height())
                           .arg(form.PanelSkoreCas->height())));
        QVERIFY(inside.contains(form.Splitter1->geometry()));
        QVERIFY(form.PanelCas->rect().contains(form.Cas->geometry()));
        QCOMPARE(form.PanelSkore->height(), inside.height() - 3 - form.PanelCas->height());
    }
};

QTEST_MAIN(TestSplitter)
#include "tst_splitter.moc"
