#include "support/icon_reader.h"
#include "ui/pictures.h"

#include <QPixmap>
#include <QtTest>

// The program's icon at every size of the desktop's icon theme: the build renders them all
// from one drawing, and each must still read "36".
class TestIcon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everySizeShowsTheMark_data();
    void everySizeShowsTheMark();
};

void TestIcon::everySizeShowsTheMark_data()
{
    QTest::addColumn<int>("size");
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        QTest::addRow("%d px", size) << size;
}

void TestIcon::everySizeShowsTheMark()
{
    QFETCH(int, size);
    const QIcon icon = programIcon();
    // A picture of its own at this size, not one scaled by Qt from another.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage picture = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(size, size));
    for (const QPoint corner :
        { QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1) })
        QCOMPARE(picture.pixel(corner), qRgb(0, 0, 0));
    QCOMPARE(readIconDigits(picture), QStringLiteral("36"));
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
