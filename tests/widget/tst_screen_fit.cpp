/*
 * Checks where a window ends up when its saved frame no longer suits the screens. rule() hands
 * fitToScreens() a frame, a least size and two fixed work areas, so it needs no real screens.
 * loaded() goes the whole way: it writes an ini file, has FormFixture create the form, and
 * compares the place and size the form took. That path depends on main(), which describes the
 * screens before QApplication exists, and theScreensOfThisRun() confirms that Qt reports them. The
 * primary is 1040 high in rule() but 1080 for the form.
 */
#include "support/fakes.h"
#include "support/offscreen_screens.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Where the window opens on the screens there are now: the rule itself on a table of
// screens, and the window loading its settings on two offscreen screens, a full-HD
// primary and a laptop's 1366 x 768 to its right.
class TestScreenFit : public QObject
{
    Q_OBJECT

private:
    // Each row of loaded() gets its own folder, deleted with the Setup. It is declared before the
    // fixture there and so outlives the form.
    struct Setup
    {
        QTemporaryDir dir;
        // Only a path, no file is made; the ini is written beside it under the same base name.
        QString program() const { return dir.filePath(QStringLiteral("velorina")); }
        void write(const QByteArray &content)
        {
            QFile file(dir.filePath(QStringLiteral("velorina.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
    };

private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("expected");

        const QSize least(926, 359);
        QTest::newRow("inside stays")
            << QRect(100, 100, 1000, 500) << least << QRect(100, 100, 1000, 500);
        // The lower 160 px still show, but the top edge must be on screen: y goes to 0, x and size
        // stay.
        QTest::newRow("title bar above the screen")
            << QRect(100, -340, 1000, 500) << least << QRect(100, 0, 1000, 500);
        // -970 + 1000 leaves 30 px, too little to keep. With the next row this puts the limit
        // above 30 and at 40 px or less.
        QTest::newRow("30 px left at the left edge")
            << QRect(-970, 100, 1000, 500) << least << QRect(0, 100, 1000, 500);
        QTest::newRow("40 px left at the left edge is enough")
            << QRect(-960, 100, 1000, 500) << least << QRect(-960, 100, 1000, 500);
        // The second screen ends at 1920 + 1366 = 3286, so the frame is pulled in until its right
        // edge meets it: 3286 - 1000 = 2286.
        QTest::newRow("30 px left on the second screen")
            << QRect(3256, 100, 1000, 500) << least << QRect(2286, 100, 1000, 500);
        QTest::newRow("straddling both screens stays")
            << QRect(1500, 100, 1000, 500) << least << QRect(1500, 100, 1000, 500);
        // The primary's area ends at y 1040 and the frame starts at 1050, so it touches neither
        // area and is placed anew, 30 px in from the primary's corner, with its size kept.
        QTest::newRow("top in the panel below the work area, on no work area")
            << QRect(100, 1050, 1000, 500) << least << QRect(30, 30, 1000, 500);
        QTest::newRow("off every screen goes to the primary")
            << QRect(-3000, 100, 1000, 500) << least << QRect(30, 30, 1000, 500);
        QTest::newRow("larger than the second screen it lands on")
            << QRect(2000, 50, 3000, 2000) << least << QRect(1920, 0, 1366, 768);
        // Each direction is fitted by itself: 200 + 1200 fits in 1920, so x and width stay, while
        // height 1400 is cut to 1040 and y becomes 0.
        QTest::newRow("larger than the primary, only in height")
            << QRect(200, 300, 1200, 1400) << least << QRect(200, 0, 1200, 1040);
        // The least size wins over the screen: the result reaches 80 px past the right edge and
        // 160 px past the bottom.
        QTest::newRow("cut, but never below the least size")
            << QRect(0, 0, 3000, 2000) << QSize(2000, 1200) << QRect(0, 0, 2000, 1200);
        // The width is already the least and cannot be cut to 1920, so the frame is not even moved
        // to the corner.
        QTest::newRow("least size larger than the screen is left alone")
            << QRect(10, 20, 2000, 500) << QSize(2000, 359) << QRect(10, 20, 2000, 500);
    }
    void rule()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, least);
        QFETCH(QRect, expected);
        // The primary's work area leaves a 40 px panel at the bottom.
        const QList<QRect> areas { QRect(0, 0, 1920, 1040), QRect(1920, 0, 1366, 768) };
        QCOMPARE(fitToScreens(frame, least, areas, 0), expected);
    }

    void noScreensLeavesTheWindowAlone()
    {
        // Far off any screen, so a frame that would be moved if there were one; with an empty
        // list, index 0 names no area either.
        const QRect frame(-5000, -5000, 100, 100);
        QCOMPARE(fitToScreens(frame, QSize(50, 50), {}, 0), frame);
    }

    void theScreensOfThisRun()
    {
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens.append(screen->availableGeometry());
        // No panel is set up offscreen, so the available geometry is the whole screen. The order
        // of the list is not relied on.
        QCOMPARE(screens.size(), 2);
        QVERIFY(screens.contains(QRect(0, 0, 1920, 1080)));
        QVERIFY(screens.contains(QRect(1920, 0, 1366, 768)));
    }

    // The window loading its settings: place and size as read, fitted where needed.
    void loaded_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("as read") << QByteArray("OknoPoziceX=200\nOknoPoziceY=100\n"
                                               "OknoSirka=1000\nOknoVyska=600\n")
                                 << QRect(200, 100, 1000, 600);
        QTest::newRow("title bar above the screen")
            << QByteArray("OknoPoziceX=200\nOknoPoziceY=-340\nOknoSirka=1000\nOknoVyska=600\n")
            << QRect(200, 0, 1000, 600);
        QTest::newRow("larger than every screen, on the primary")
            << QByteArray("OknoPoziceX=100\nOknoPoziceY=50\nOknoSirka=4000\nOknoVyska=2500\n")
            << QRect(0, 0, 1920, 1080);
        // Same size as the row before; only x = 2200, inside the laptop's 1920 to 3286, changes
        // which screen it is fitted to.
        QTest::newRow("larger than every screen, on the laptop")
            << QByteArray("OknoPoziceX=2200\nOknoPoziceY=50\nOknoSirka=4000\nOknoVyska=2500\n")
            << QRect(1920, 0, 1366, 768);
        // Only the size changes: 2000 + 918 = 2918 is still left of the laptop's right edge at
        // 3286.
        QTest::newRow("below the least size is raised")
            << QByteArray("OknoPoziceX=2000\nOknoPoziceY=40\nOknoSirka=500\nOknoVyska=200\n")
            << QRect(2000, 40, 918, 332);
    }
    void loaded()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QRect, expected);
        Setup setup;
        // Must be on disk before create(), since the form's geometry is compared right after that
        // call.
        setup.write("[Velorina]\n" + ini);
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // pos() includes the window frame and size() does not; they make one rectangle here
        // because main() turns the frame margins off.
        QCOMPARE(QRect(form.pos(), form.size()), expected);

        // Shown, the window keeps that size: its least size does not push it off again.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(QRect(form.pos(), form.size()), expected);
        QVERIFY(form.minimumSizeHint().width() <= expected.width());
    }
};

// Written out instead of QTEST_MAIN because the screen description has to be in place before
// QApplication loads the platform.
int main(int argc, char *argv[])
{
    // Two screens side by side, through the offscreen platform's configuration file.
    const OffscreenScreens screens(R"({ "windowFrameMargins": false, "screens": [
        { "name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1080,
          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
        { "name": "laptop", "x": 1920, "y": 0, "width": 1366, "height": 768,
          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    // Without the description the expected rectangles would mean nothing, so the run ends with an
    // error code before any test.
    if (!screens.written())
        return 2;
    QApplication app(argc, argv);
    screens.started();
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_fit.moc"
