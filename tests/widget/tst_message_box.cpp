/*
 * Runs the box configuration over tables of flag values and compares the resulting properties,
 * then does the same for the answer read from a box and a button. Qt Test pairs a slot with the
 * one of the same name ending in _data and calls it once per row, fetching the columns by name.
 * The last two tests show a box for real, without modality, and measure where it lands on the
 * primary screen, so they need a platform that exposes windows.
 */
#include "platform/message_box.h"
#include "version_number.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// How each flag value of the program's boxes turns into a configured box, and how the
// button that closes it turns into the reported answer. The modal loop itself is left to
// the end-to-end tests.
class TestMessageBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void configuresFromFlags_data();
    void configuresFromFlags();
    void keepsTextAndCaption();
    void reportsTheClickedButton_data();
    void reportsTheClickedButton();
    void centredOnThePrimaryScreenAndWideForTheCaption_data();
    void centredOnThePrimaryScreenAndWideForTheCaption();
    void staysCentredWhenLaidOutAfterShowing();
};

using Buttons = QList<QMessageBox::StandardButton>;

void TestMessageBox::configuresFromFlags_data()
{
    // Qt Test checks that a streamed value has exactly its column's type and converts nothing.
    // Hence the enum values cast to int and the u suffix on the flags; QFETCH below must name the
    // same types.
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");
    QTest::addColumn<bool>("staysOnTop");

    using B = QMessageBox;
    const Buttons ok { B::Ok };
    const Buttons yesNo { B::Yes, B::No };
    QTest::newRow("saved notice, 0x0000")
        << 0x0000u << ok << int(B::NoIcon) << int(B::Ok) << int(B::Ok) << false;
    QTest::newRow("failed save, 0x0010")
        << 0x0010u << ok << int(B::Critical) << int(B::Ok) << int(B::Ok) << false;
    QTest::newRow("save confirmation, 0x0024")
        << 0x0024u << yesNo << int(B::Question) << int(B::Yes) << int(B::No) << false;
    QTest::newRow("save refused, 0x0030")
        << 0x0030u << ok << int(B::Warning) << int(B::Ok) << int(B::Ok) << false;
    // 0x0134 is 0x0100 + 0x0030 + 0x0004. The rows for 0x0004 and 0x0030 account for the yes/no
    // pair and the warning icon, so 0x0100 is what moves the default from Yes, the first button,
    // to No, the second.
    QTest::newRow("quit question, 0x0134")
        << 0x0134u << yesNo << int(B::Warning) << int(B::No) << int(B::No) << false;
    QTest::newRow("end of period, 0x1000")
        << 0x1000u << ok << int(B::NoIcon) << int(B::Ok) << int(B::Ok) << true;
    // Default and escape button are separate here: Enter is to mean Yes, while Escape still means
    // No.
    QTest::newRow("yes/no without default, 0x0004")
        << 0x0004u << yesNo << int(B::NoIcon) << int(B::Yes) << int(B::No) << false;
    // A second default with no second button to point at falls back to OK instead of leaving the
    // box without a default.
    QTest::newRow("second default of a lone OK, 0x0100")
        << 0x0100u << ok << int(B::NoIcon) << int(B::Ok) << int(B::Ok) << false;
}

void TestMessageBox::configuresFromFlags()
{
    QFETCH(unsigned, flags);
    QFETCH(Buttons, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(bool, staysOnTop);

    // Declared before the box so that it is destroyed after it. The box then leaves its parent
    // first, and the owner does not try to delete a child that lives on the stack.
    QWidget owner;
    QMessageBox box(&owner);
    configureMessageBox(box, QStringLiteral("text"), QStringLiteral("caption"), flags);

    // standardButtons() returns a set of flags, so the expected list is joined with OR and the
    // order of the buttons plays no part.
    QMessageBox::StandardButtons expected;
    for (const auto button : buttons)
        expected |= button;
    QCOMPARE(box.standardButtons(), expected);
    QCOMPARE(int(box.icon()), icon);
    // defaultButton() and escapeButton() return null until one has been set, which
    // standardButton() turns into NoButton. A lone OK therefore has to be set explicitly in both
    // roles to pass.
    QCOMPARE(int(box.standardButton(box.defaultButton())), defaultButton);
    QCOMPARE(int(box.standardButton(box.escapeButton())), escapeButton);
    QCOMPARE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), staysOnTop);
    // Owned by the window and blocking the whole program, as the caller waits for it.
    QCOMPARE(box.parentWidget(), &owner);
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
}

void TestMessageBox::keepsTextAndCaption()
{
    QMessageBox box;
    const QString text = QStringLiteral("Chcete opravdu aplikaci ukončit?");
    // Adjacent literals are joined at compile time, so VELORINA_VERSION must expand to a string
    // literal, not a variable or a number.
    const QString caption = QStringLiteral("Velorina " VELORINA_VERSION " - ukončení aplikace");
    configureMessageBox(box, text, caption, 0x0134);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.windowTitle(), caption);
    // A text with markup characters is shown as it is written.
    QCOMPARE(box.textFormat(), Qt::PlainText);
}

void TestMessageBox::reportsTheClickedButton_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("clicked"); // a standard button, or NoButton for none
    QTest::addColumn<int>("result");

    using B = QMessageBox;
    QTest::newRow("yes") << 0x0024u << int(B::Yes) << int(MessageBoxResult::Yes);
    QTest::newRow("no") << 0x0024u << int(B::No) << int(MessageBoxResult::No);
    QTest::newRow("no preselected, chosen") << 0x0134u << int(B::No) << int(MessageBoxResult::No);
    QTest::newRow("yes over the preselected no")
        << 0x0134u << int(B::Yes) << int(MessageBoxResult::Yes);
    QTest::newRow("closed without a button, yes/no")
        << 0x0134u << int(B::NoButton) << int(MessageBoxResult::No);
    QTest::newRow("ok") << 0x0000u << int(B::Ok) << int(MessageBoxResult::Ok);
    QTest::newRow("closed without a button, ok")
        << 0x1000u << int(B::NoButton) << int(MessageBoxResult::Ok);
}

void TestMessageBox::reportsTheClickedButton()
{
    QFETCH(unsigned, flags);
    QFETCH(int, clicked);
    QFETCH(int, result);

    QMessageBox box;
    configureMessageBox(box, QStringLiteral("text"), QStringLiteral("caption"), flags);
    // Null stands for a box closed without a button. button() also returns null for a button the
    // box lacks, so a row must name one that its flags create, or it would test the closed case
    // instead.
    const QAbstractButton *button = clicked == QMessageBox::NoButton
        ? nullptr
        : box.button(QMessageBox::StandardButton(clicked));
    QCOMPARE(messageBoxResult(box, button), result);
}

void TestMessageBox::centredOnThePrimaryScreenAndWideForTheCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<unsigned>("flags");
    QTest::newRow("end-of-period notice")
        << QStringLiteral("KONEC HRY") << QStringLiteral("Velorina") << 0x1000u;
    QTest::newRow("close question")
        << QStringLiteral("Chcete opravdu aplikaci ukončit?")
        << QStringLiteral("Velorina " VELORINA_VERSION " - ukončení aplikace") << 0x0134u;
    // Here the 120 unbroken characters, not the short caption, push the width, and the box must
    // still be centred.
    QTest::newRow("a long text")
        << QStringLiteral("Uloženo do souboru: \"%1\"").arg(QString(120, QLatin1Char('x')))
        << QStringLiteral("Velorina " VELORINA_VERSION " - informace") << 0x0000u;
}

void TestMessageBox::centredOnThePrimaryScreenAndWideForTheCaption()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(unsigned, flags);

    // The main window away from the screen's centre, in a corner.
    QWidget owner;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Far enough off that centring over the owner would fail. On an area of 1920 x 1080 at 0,0 the
    // owner starts at 1419,679 and its centre is 1618,828, against 959,539 for the screen.
    owner.setGeometry(area.right() - 500, area.bottom() - 400, 400, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    ProgramMessageBox box(&owner);
    configureMessageBox(box, text, caption, flags);
    // Shown without blocking the test.
    box.setWindowModality(Qt::NonModal);
    // The modality has to be changed before this call, because Qt applies a new modality to a
    // visible window only after it is hidden and shown again.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QFont bold = box.font();
    bold.setBold(true);
    // Measured in bold and compared with a strict greater-than: a width that just fits the
    // caption's letters is not enough.
    QVERIFY(box.captionWidth() > QFontMetrics(bold).horizontalAdvance(caption));
    QVERIFY2(box.width() >= box.captionWidth(),
        qPrintable(QStringLiteral("%1 < %2").arg(box.width()).arg(box.captionWidth())));
    // QRect::center() rounds to whole pixels, so each axis may be off by one, which gives the
    // limit of 2 for both together.
    const QPoint off = box.geometry().center() - area.center();
    QVERIFY2(off.manhattanLength() <= 2,
        qPrintable(QStringLiteral("off the centre by %1,%2").arg(off.x()).arg(off.y())));
    // Still owned by the window, as a dialog of the program.
    QCOMPARE(box.parentWidget(), &owner);
}

void TestMessageBox::staysCentredWhenLaidOutAfterShowing()
{
    QWidget owner;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The owner sits in the corner the box is moved to below, so neither place can pass for the
    // screen's centre.
    owner.setGeometry(area.left(), area.top(), 400, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    ProgramMessageBox box(&owner);
    configureMessageBox(
        box, QStringLiteral("KONEC HRY"), QStringLiteral("Velorina"), MessageBoxFlags::SystemModal);
    box.setWindowModality(Qt::NonModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Shown early after the start, the box may end up where the window manager or a stale
    // position put it, the screen's corner or over the main window, and be laid out again.
    box.move(area.topLeft());
    // The longer text changes the size the box needs and so forces a new layout. The check after
    // it polls, since that layout may come only with later events.
    box.setText(QStringLiteral("KONEC HRY %1").arg(QString(60, QLatin1Char('x'))));
    QTRY_VERIFY2((box.geometry().center() - area.center()).manhattanLength() <= 2,
        qPrintable(QStringLiteral("at %1,%2").arg(box.x()).arg(box.y())));
}

// Creates the QApplication that widgets need before running the slots. The moc include below
// belongs to it, as a Q_OBJECT class defined in a source file has its meta-object code compiled
// there.
QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
