/*
 * Compares two static translations of X11Keyboard with fixed tables: Qt key to keysym, and Qt
 * modifiers to the X modifier mask. Neither needs a connection to an X server. The tables are
 * built everywhere, while the comparisons are skipped in a build without X11.
 */
#include <QtTest>

#ifdef VELORINA_HAVE_X11
#include "platform/x11/x11_keyboard.h"
#endif

// The fixed half of the X11 key translation: the keysym of each key the shortcuts use and
// the modifier bits of Ctrl and Alt. The keycodes depend on the server and are exercised
// end to end.
class TestX11Keyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysyms_data();
    void keysyms();
    void modifierMasks_data();
    void modifierMasks();
};

void TestX11Keyboard::keysyms_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<uint>("keysym");

    // Values from the X protocol's keysym table.
    QTest::newRow("Space") << int(Qt::Key_Space) << 0x0020u;
    // Qt names letters by their upper-case code, 0x44 for D, while the keysym expected is the
    // lower-case one, 0x20 higher.
    QTest::newRow("D, lower case") << int(Qt::Key_D) << 0x0064u;
    QTest::newRow("H") << int(Qt::Key_H) << 0x0068u;
    QTest::newRow("T") << int(Qt::Key_T) << 0x0074u;
    QTest::newRow("Q") << int(Qt::Key_Q) << 0x0071u;
    QTest::newRow("A, first letter") << int(Qt::Key_A) << 0x0061u;
    QTest::newRow("Z, last letter") << int(Qt::Key_Z) << 0x007au;
    QTest::newRow("0") << int(Qt::Key_0) << 0x0030u;
    // Function keys are consecutive: F12 is 0xffbe + 11 = 0xffc9.
    QTest::newRow("F1") << int(Qt::Key_F1) << 0xffbeu;
    QTest::newRow("F5") << int(Qt::Key_F5) << 0xffc2u;
    QTest::newRow("F8") << int(Qt::Key_F8) << 0xffc5u;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0xffc9u;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0xff52u;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0xff54u;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0xff51u;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0xff53u;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0xff55u;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0xffffu;
    QTest::newRow("plus") << int(Qt::Key_Plus) << 0x002bu;
    // The lower-case rule holds for accented Latin-1 letters too: 0xc9 becomes 0xe9.
    QTest::newRow("E acute, lower case") << int(Qt::Key_Eacute) << 0x00e9u;
    QTest::newRow("no keysym here") << int(Qt::Key_Launch0) << 0u;
    // Latin-1 keysyms equal their character codes only up to 0xff; a code above that must give 0
    // and not be passed through.
    QTest::newRow("beyond Latin-1") << 0x10e << 0u;
}

void TestX11Keyboard::keysyms()
{
#ifdef VELORINA_HAVE_X11
    QFETCH(int, key);
    QFETCH(uint, keysym);
    QCOMPARE(X11Keyboard::keysymFor(Qt::Key(key)), uint32_t(keysym));
#else
    QSKIP("built without X11");
#endif
}

void TestX11Keyboard::modifierMasks_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<uint>("mask");

    QTest::newRow("none") << Qt::KeyboardModifiers() << 0u;
    // A single flag is wrapped because the value's type must match the column's; two flags joined
    // with | already have that type.
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x04u;
    // The bits add up: Control is 0x04 and Mod1, which stands for Alt here, is 0x08.
    QTest::newRow("Ctrl+Alt") << (Qt::ControlModifier | Qt::AltModifier) << 0x0cu;
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x01u;
    QTest::newRow("Meta") << Qt::KeyboardModifiers(Qt::MetaModifier) << 0x40u;
    QTest::newRow("keypad flag ignored") << (Qt::ControlModifier | Qt::KeypadModifier) << 0x04u;
}

void TestX11Keyboard::modifierMasks()
{
#ifdef VELORINA_HAVE_X11
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(uint, mask);
    QCOMPARE(uint(X11Keyboard::modifierMaskFor(modifiers)), mask);
#else
    QSKIP("built without X11");
#endif
}

QTEST_MAIN(TestX11Keyboard)
#include "tst_x11_keyboard.moc"
