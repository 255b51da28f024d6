/*
 * Checks the small widgets from which the windows are built, mostly by what they paint. A test
 * sets up a widget in flat, distinct colours, grabs it into an image and compares single pixels,
 * counts of a colour, or the bounding box of whatever differs from the background. Clicks, focus
 * and repaints are checked with simulated input, signal spies and an event filter. Tolerances are
 * allowed where fonts decide the exact pixels; frames, glyphs and pictures are compared exactly.
 */
#include "ui/widgets/bit_button.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Colours are compared for exact equality, so a blended edge pixel counts as none of these.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);

QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Bounding box of the pixels of `image` within `area` that are not `background`.
QRect inkBox(const QImage &image, const QColor &background, QRect area = QRect())
{
    // A null area, the default, stands for the whole image.
    if (area.isNull())
        area = image.rect();
    // Starts null: uniting it with the first differing pixel gives that pixel's rectangle, and it
    // stays empty if no pixel differs. QRect's right() and bottom() are the last pixels inside,
    // hence the <= in the loops.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

int countOf(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pixel(image, x, y) == color;
    return n;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

// The hide picture: white with a black cross, 7 x 7.
QImage crossPicture()
{
    // Rows and columns below are counted from 1 and shifted by one when set. The black pixels lie
    // at x and y of 1, 2, 4 and 5, joined by x 2 to 4 in the row y = 3; the outermost rows and
    // columns stay white.
    QImage image(7, 7, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int row : { 2, 3, 5, 6 })
        for (int column : { 2, 3, 5, 6 })
            image.setPixel(column - 1, row - 1, qRgb(0, 0, 0));
    for (int column = 3; column <= 5; ++column)
        image.setPixel(column - 1, 3, qRgb(0, 0, 0));
    return image;
}

} // namespace

class TestComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelOpaqueOrTransparent_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("labelBeneath");
        QTest::addColumn<QColor>("background");

        QTest::newRow("opaque fills with its colour") << false << true << kYellow;
        QTest::newRow("transparent shows the label beneath") << true << true << kBlue;
        QTest::newRow("transparent shows the panel") << true << false << kRed;
    }

    void labelOpaqueOrTransparent()
    {
        QFETCH(bool, transparent);
        QFETCH(bool, labelBeneath);
        QFETCH(QColor, background);

        Panel panel;
        panel.resize(200, 100);
        panel.setColor(kRed);
        if (labelBeneath) {
            auto *beneath = new Label(&panel);
            beneath->setGeometry(0, 0, 200, 100);
            beneath->setColor(kBlue);
            beneath->setCaption(QStringLiteral("0"));
            // The caption has the colour of its own background, so this label appears as plain
            // blue and its digit cannot be mistaken for the upper label's ink.
            beneath->setFontColor(kBlue);
        }
        // Created after the label beneath, and therefore stacked above it.
        auto *label = new Label(&panel);
        label->setGeometry(0, 0, 200, 100);
        label->setColor(kYellow);
        label->setTransparent(transparent);
        label->setFontColor(kGreen);
        label->setFontSize(40);
        label->setCaption(QStringLiteral("8"));

        const QImage image = panel.grab().toImage();
        // Both points lie in the right half, away from the left-aligned digit, so they show the
        // background alone.
        QCOMPARE(pixel(image, 199, 99), background);
        QCOMPARE(pixel(image, 150, 5), background);
        // Smoothed edges of the digit are not pure green; the threshold asks for a solid body of
        // ink without depending on the font.
        QVERIFY(countOf(image, kGreen) > 50);
        const QRect ink = inkBox(image, background);
        // A label that filled just part of its bounds with another colour would stretch this box
        // past the middle.
        QVERIFY(ink.right() < 100);
    }

    void labelPlacesItsCaption_data()
    {
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<bool>("centredVertically");

        QTest::newRow("left, top") << int(Qt::AlignLeft) << false;
        QTest::newRow("centre, top") << int(Qt::AlignHCenter) << false;
        QTest::newRow("right, top") << int(Qt::AlignRight) << false;
        QTest::newRow("left, centre") << int(Qt::AlignLeft) << true;
        QTest::newRow("centre, centre") << int(Qt::AlignHCenter) << true;
        QTest::newRow("right, centre") << int(Qt::AlignRight) << true;
    }

    void labelPlacesItsCaption()
    {
        QFETCH(int, horizontal);
        QFETCH(bool, centredVertically);

        Label label;
        label.resize(300, 150);
        label.setColor(Qt::white);
        label.setFontColor(Qt::black);
        label.setFontSize(20);
        label.setCaption(QStringLiteral("00:00.0"));
        label.setAlignment(Qt::Alignment(horizontal),
            centredVertically ? Label::Layout::Center : Label::Layout::Top);

        const QRect ink = inkBox(label.grab().toImage(), Qt::white);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.width() < 200 && ink.height() < 60, "the caption is drawn once, small");
        // Leaves room for the blank that a font keeps around its glyphs. In a label of 300 x 150
        // the last column is 299 and the centre is about (150, 75); horizontal centring is held to
        // half the slack, 6 pixels.
        const int slack = 12;
        switch (horizontal) {
        case Qt::AlignLeft:
            QVERIFY(ink.left() <= slack);
            break;
        case Qt::AlignRight:
            QVERIFY(ink.right() >= 299 - slack);
            break;
        default:
            QVERIFY(qAbs(ink.center().x() - 150) <= slack / 2);
            break;
        }
        if (centredVertically)
            QVERIFY(qAbs(ink.center().y() - 75) <= slack);
        else
            QVERIFY(ink.top() <= slack);
    }

    void labelWordWrap_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("lines");

        QTest::newRow("wrapped onto two lines") << true << 2;
        QTest::newRow("one line, cut at the bounds") << false << 1;
    }

    void labelWordWrap()
    {
        QFETCH(bool, wrap);
        QFETCH(int, lines);

        Label label;
        // Too narrow for both words side by side, but high enough for two lines.
        label.resize(60, 80);
        label.setColor(Qt::white);
        label.setFontColor(Qt::black);
        label.setFontSize(12);
        label.setWordWrap(wrap);
        label.setCaption(QStringLiteral("Tresty   Sety"));

        const QRect ink = inkBox(label.grab().toImage(), Qt::white);
        const int lineHeight = label.fontMetrics().lineSpacing();
        QVERIFY(!ink.isEmpty());
        // Rounds the lowest inked row up to whole lines. With a line height of 20, ink ending at
        // row 14 gives 33 / 20 = 1, and ink ending at row 34 gives 53 / 20 = 2. This holds because
        // the text starts at the top.
        QCOMPARE((ink.bottom() + lineHeight - 1) / lineHeight, lines);
    }

    void labelSameCaptionRepaints()
    {
        Label label;
        label.resize(100, 40);
        label.setCaption(QStringLiteral("7"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        PaintCounter counter;
        label.installEventFilter(&counter);
        // Delivers paints still pending from showing the window; the counter is cleared
        // afterwards, so they cannot pass for the repaint under test.
        QCoreApplication::processEvents();
        counter.paints = 0;

        // The same text again must still schedule a paint. That paint arrives through the event
        // loop, which is why the next check waits for it.
        label.setCaption(label.caption());
        QTRY_VERIFY(counter.paints > 0);
        QCOMPARE(label.caption(), QStringLiteral("7"));
    }

    void labelDefaultsFollowThePalette()
    {
        Label label;
        // Read before any setter is called, so these are the defaults.
        QCOMPARE(label.color(), label.palette().color(QPalette::Button));
        QCOMPARE(label.fontColor(), label.palette().color(QPalette::WindowText));
        label.setFontSize(37);
        QCOMPARE(label.fontSize(), 37);
        QCOMPARE(label.font().pointSize(), 37);
    }

    void panelClick_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("clicks");

        QTest::newRow("inside") << QPoint(16, 7) << QPoint(16, 7) << int(Qt::LeftButton) << 1;
        // The opposite corners of a 33 x 15 panel: (32, 14) is its last pixel. The frame belongs
        // to the clickable area, and press and release need not meet at one point.
        QTest::newRow("on the border")
            << QPoint(0, 0) << QPoint(32, 14) << int(Qt::LeftButton) << 1;
        // The panel is 33 pixels wide, so x = 60 is beyond its right side, and letting go there
        // cancels the click.
        QTest::newRow("released outside")
            << QPoint(16, 7) << QPoint(60, 7) << int(Qt::LeftButton) << 0;
        QTest::newRow("right button")
            << QPoint(16, 7) << QPoint(16, 7) << int(Qt::RightButton) << 0;
    }

    void panelClick()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, button);
        QFETCH(int, clicks);

        Panel panel;
        panel.resize(33, 15);
        panel.setFrame(Panel::Frame::SingleLine);
        QSignalSpy spy(&panel, &Panel::clicked);
        QTest::mousePress(&panel, Qt::MouseButton(button), {}, press);
        QTest::mouseRelease(&panel, Qt::MouseButton(button), {}, release);
        QCOMPARE(spy.count(), clicks);
    }

    void panelFrames_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("role");

        QTest::newRow("single line") << int(Panel::Frame::SingleLine) << int(QPalette::WindowText);
        QTest::newRow("raised bevel") << int(Panel::Frame::RaisedBevel) << int(QPalette::Light);
        // -1 marks a panel without a frame, whose edge must show the panel's own colour.
        QTest::newRow("none") << int(Panel::Frame::None) << -1;
    }

    void panelFrames()
    {
        QFETCH(int, frame);
        QFETCH(int, role);

        Panel panel;
        panel.resize(33, 15);
        panel.setColor(kOlive);
        panel.setFrame(Panel::Frame(frame));
        const QImage image = panel.grab().toImage();
        const QColor edge = role < 0 ? kOlive : panel.palette().color(QPalette::ColorRole(role));
        // The samples are the top left corner, the middle of the top side and the middle of the
        // left side, where the raised bevel shows its light colour.
        QCOMPARE(pixel(image, 0, 0), edge);
        QCOMPARE(pixel(image, 16, 0), edge);
        QCOMPARE(pixel(image, 0, 7), edge);
        // One pixel in from two opposite corners the panel's colour is back, so the frame is a
        // single pixel thick.
        QCOMPARE(pixel(image, 1, 1), kOlive);
        QCOMPARE(pixel(image, 31, 13), kOlive);
        QCOMPARE(inkBox(image, kOlive).isEmpty(), role < 0);
        QCOMPARE(panel.frameWidth(), role < 0 ? 0 : 1);
    }

    void shapeDrawsTheLargestCircle_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("diameter");

        QTest::newRow("timeout mark") << QSize(20, 20) << 3 << QPoint(10, 10) << 20;
        QTest::newRow("thin outline") << QSize(20, 20) << 1 << QPoint(10, 10) << 20;
        // The diameter follows the shorter side, 20, and the spare width is split evenly, which
        // puts the centre at x = 20.
        QTest::newRow("wide bounds centre the circle")
            << QSize(40, 20) << 3 << QPoint(20, 10) << 20;
        QTest::newRow("tall bounds") << QSize(20, 50) << 3 << QPoint(10, 25) << 20;
    }

    void shapeDrawsTheLargestCircle()
    {
        QFETCH(QSize, size);
        QFETCH(int, penWidth);
        QFETCH(QPoint, centre);
        QFETCH(int, diameter);

        Panel panel;
        panel.resize(size);
        panel.setColor(kGreen);
        auto *shape = new Shape(&panel);
        shape->setGeometry(QRect(QPoint(0, 0), size));
        shape->setTag(4);
        shape->setBrushColor(kRed);
        shape->setPenColor(kBlue);
        shape->setPenWidth(penWidth);
        QCOMPARE(shape->tag(), 4);

        const QImage image = panel.grab().toImage();
        QCOMPARE(pixel(image, centre.x(), centre.y()), kRed);
        // The corners of the bounds show what lies beneath.
        QCOMPARE(pixel(image, 0, 0), kGreen);
        QCOMPARE(pixel(image, size.width() - 1, size.height() - 1), kGreen);
        // The outline runs along the edge of the circle.
        const int top = centre.y() - diameter / 2;
        // Samples the middle of the outline and then a point just inside it. For the timeout mark
        // top is 0 and the pen is 3 wide, so row 1 must be blue and row 4 red.
        QCOMPARE(pixel(image, centre.x(), top + penWidth / 2), kBlue);
        QCOMPARE(pixel(image, centre.x(), top + penWidth + 1), kRed);
        // Nothing is drawn outside the circle's square.
        const QRect ink = inkBox(image, kGreen);
        QVERIFY(ink.width() <= diameter && ink.height() <= diameter);
        // Rounding may cost the circle up to two pixels: a diameter of 20 accepts 18 to 20 in each
        // direction.
        QVERIFY(ink.width() >= diameter - 2 && ink.height() >= diameter - 2);
    }

    void shapeOfOneColourIsASolidDisc()
    {
        Panel panel;
        panel.resize(20, 20);
        panel.setColor(Qt::white);
        auto *shape = new Shape(&panel);
        shape->setGeometry(0, 0, 20, 20);
        shape->setPenWidth(3);
        shape->setBrushColor(kYellow);
        // With pen and brush alike, a gap between outline and filling would show up as white
        // inside the disc.
        shape->setPenColor(kYellow);
        const QImage image = panel.grab().toImage();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const QColor c = pixel(image, x, y);
                // No third colour is accepted, so the circle has to be drawn without smoothed
                // edges.
                QVERIFY2(c == kYellow || c == Qt::white, qPrintable(c.name()));
                // Distance from the pixel's middle to the centre of the square. Pixel (10, 10)
                // gives about 0.7 and must be yellow; the corner (0, 0) gives about 13.4 and must
                // be white. Between 8 and 10.5 either colour will do, as rounding decides there.
                const double r = std::hypot(x + 0.5 - 10, y + 0.5 - 10);
                if (r < 8)
                    QCOMPARE(c, kYellow);
                if (r > 10.5)
                    QCOMPARE(c, QColor(Qt::white));
            }
        }
    }

    void speedButtonNeverTakesTheFocus()
    {
        QWidget window;
        window.resize(200, 100);
        auto *first = new QLineEdit(&window);
        first->setGeometry(0, 0, 80, 20);
        // Created between the two edits, so it stands between them in the tab order and Tab would
        // stop at it if it accepted the focus.
        auto *button = new SpeedButton(&window);
        button->setGeometry(100, 2, 8, 8);
        auto *second = new QLineEdit(&window);
        second->setGeometry(0, 40, 80, 20);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus is given to widgets of the active window, so the test has to wait for activation
        // before it can rely on hasFocus().
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        QSignalSpy clicks(button, &SpeedButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(first->hasFocus());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);

        // Tab passes it by; Space pressed elsewhere does not click it.
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        // From the last edit Tab wraps round to the first, again without stopping at the button.
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(first->hasFocus());
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(clicks.count(), 1);

        button->setTag(1);
        QCOMPARE(button->tag(), 1);
    }

    void speedButtonGlyphIsTransparentWhereWhite()
    {
        SpeedButton button;
        QPalette palette = button.palette();
        // The button's own colour is what must show through the white parts of the glyph.
        palette.setColor(QPalette::Button, kGreen);
        button.setPalette(palette);
        button.resize(8, 8);
        const QImage picture = crossPicture();
        button.setGlyph(QPixmap::fromImage(picture));

        const QImage image = button.grab().toImage();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The picture is 7 x 7 and the button 8 x 8: the bounds are tested first because
                // pixel() must not be asked for a point outside the picture. The comparison
                // expects the glyph at the top left, unscaled, with no frame over it and the last
                // row and column plain.
                const bool mark = x < 7 && y < 7 && picture.pixel(x, y) == qRgb(0, 0, 0);
                QCOMPARE(pixel(image, x, y), mark ? QColor(Qt::black) : kGreen);
            }
        }
    }

    void bitButtonShowsTheImageOfItsState_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QColor>("absent");

        QTest::newRow("enabled: first image") << true << kRed << kBlue;
        QTest::newRow("disabled: second image") << false << kBlue << kRed;
    }

    void bitButtonShowsTheImageOfItsState()
    {
        QFETCH(bool, enabled);
        QFETCH(QColor, shown);
        QFETCH(QColor, absent);

        // Two 18 x 18 images on olive: a red mark, and its blue disabled twin.
        QImage strip(36, 18, QImage::Format_RGB32);
        strip.fill(kOlive);
        for (int y = 4; y < 14; ++y) {
            for (int x = 4; x < 14; ++x) {
                strip.setPixelColor(x, y, kRed);
                // The second image begins at x = 18, so its mark has the same place within its own
                // half.
                strip.setPixelColor(18 + x, y, kBlue);
            }
        }

        BitButton button;
        button.setText(QStringLiteral("Uložit"));
        button.resize(75, 25);
        // The 2 divides the strip into two images side by side, which makes the icon 18 x 18 and
        // not 36 x 18.
        button.setGlyph(QPixmap::fromImage(strip), 2);
        button.setEnabled(enabled);
        QCOMPARE(button.iconSize(), QSize(18, 18));

        const QImage image = button.grab().toImage();
        // Each mark covers x and y from 4 to 13, which is 100 pixels. The exact count shows that
        // the image is neither scaled nor cut nor, when disabled, greyed by the style.
        QCOMPARE(countOf(image, shown), 100);
        QCOMPARE(countOf(image, absent), 0);
        // The olive around the mark is left out when the glyph is drawn.
        QCOMPARE(countOf(image, kOlive), 0);
    }

    void imageHoldsAndDrawsItsPicture()
    {
        Image holder;
        holder.resize(8, 8);
        const QPixmap picture = QPixmap::fromImage(crossPicture());
        holder.setPicture(picture);
        QCOMPARE(holder.picture().toImage(), picture.toImage());
        const QImage image = holder.grab().toImage();
        // Two black and two white points of the cross, at their own coordinates: the picture is
        // drawn from the top left corner at its original size, although the widget is a pixel
        // larger.
        QCOMPARE(pixel(image, 1, 1), QColor(Qt::black));
        QCOMPARE(pixel(image, 0, 0), QColor(Qt::white));
        QCOMPARE(pixel(image, 3, 3), QColor(Qt::black));
        QCOMPARE(pixel(image, 3, 1), QColor(Qt::white));
    }

    void groupBoxCaptionEnd_data()
    {
        QTest::addColumn<bool>("right");

        QTest::newRow("at the left") << false;
        QTest::newRow("at the right") << true;
    }

    void groupBoxCaptionEnd()
    {
        QFETCH(bool, right);

        GroupBox box;
        box.setTitle(QStringLiteral("DOMÁCÍ"));
        box.resize(166, 77);
        box.setCaptionAtRight(right);

        // The caption's dark text in the top band, apart from the frame's lighter lines.
        const QImage image = box.grab().toImage();
        QRect ink;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 80)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // Half of the 166 pixels is 83. A caption wider than that would reach into both halves,
        // and its side could not be told.
        QVERIFY(ink.width() < 83);
        if (right)
            QVERIFY(ink.left() > 83);
        else
            QVERIFY(ink.right() < 83);
    }
};

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
