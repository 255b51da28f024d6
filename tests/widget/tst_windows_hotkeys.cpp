/*
 * Checks the Windows hotkey service in two ways. Tables feed its static translations from Qt keys
 * and modifiers to the values RegisterHotKey takes, with 0 for a key that has no virtual key. The
 * remaining tests register real combinations on the running desktop, post WM_HOTKEY by hand and
 * count the activated signals, so they need an event loop and combinations that nobody else holds.
 * On other systems the bodies are empty and the whole run is skipped.
 */
#include <QtTest>

#ifdef Q_OS_WIN
#include "platform/windows/windows_hotkey_service.h"

#include <qt_windows.h>
#endif

// Windows' system-wide combinations: which virtual key and modifier flags each combination
// the settings can name is registered with, and that WM_HOTKEY reaches the service's
// window as one activation per message, for registered ids only.
class TestWindowsHotkeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void virtualKeys_data();
    void virtualKeys();
    void modifierFlags_data();
    void modifierFlags();
    void messagesBecomeActivations();
    void takenCombinationIsRefused();
};

void TestWindowsHotkeys::initTestCase()
{
#ifndef Q_OS_WIN
    // A skip in initTestCase() skips every test of the class, so the empty bodies are not reported
    // as passes.
    QSKIP("RegisterHotKey exists on Windows only");
#endif
}

void TestWindowsHotkeys::virtualKeys_data()
{
#ifdef Q_OS_WIN
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<uint>("virtualKey");
    // Windows numbers the virtual keys of letters and digits by their upper-case ASCII codes,
    // hence the character literals.
    QTest::newRow("D") << int(Qt::Key_D) << false << uint('D');
    QTest::newRow("Q") << int(Qt::Key_Q) << false << uint('Q');
    QTest::newRow("0") << int(Qt::Key_0) << false << uint('0');
    QTest::newRow("9") << int(Qt::Key_9) << false << uint('9');
    // Qt gives the keypad digit the same key as the one in the top row; only the keypad flag tells
    // VK_NUMPAD0 from '0'.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << true << uint(VK_NUMPAD0);
    QTest::newRow("keypad 7") << int(Qt::Key_7) << true << uint(VK_NUMPAD7);
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << uint(VK_ADD);
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << uint(VK_SUBTRACT);
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << uint(VK_MULTIPLY);
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << uint(VK_DIVIDE);
    // Windows has one virtual key for both Enter keys, so this row and "Return" below expect the
    // same value.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << uint(VK_RETURN);
    QTest::newRow("F1") << int(Qt::Key_F1) << false << uint(VK_F1);
    QTest::newRow("F5") << int(Qt::Key_F5) << false << uint(VK_F5);
    QTest::newRow("F12") << int(Qt::Key_F12) << false << uint(VK_F12);
    QTest::newRow("F24") << int(Qt::Key_F24) << false << uint(VK_F24);
    // Windows' function keys end at F24. The row guards against arithmetic from VK_F1 running on
    // into codes that belong to other keys.
    QTest::newRow("F25 has no key") << int(Qt::Key_F25) << false << 0u;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << uint(VK_SPACE);
    QTest::newRow("Up") << int(Qt::Key_Up) << false << uint(VK_UP);
    QTest::newRow("Down") << int(Qt::Key_Down) << false << uint(VK_DOWN);
    QTest::newRow("Left") << int(Qt::Key_Left) << false << uint(VK_LEFT);
    QTest::newRow("Right") << int(Qt::Key_Right) << false << uint(VK_RIGHT);
    QTest::newRow("Home") << int(Qt::Key_Home) << false << uint(VK_HOME);
    QTest::newRow("End") << int(Qt::Key_End) << false << uint(VK_END);
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << false << uint(VK_PRIOR);
    QTest::newRow("PgDown") << int(Qt::Key_PageDown) << false << uint(VK_NEXT);
    QTest::newRow("Ins") << int(Qt::Key_Insert) << false << uint(VK_INSERT);
    QTest::newRow("Del") << int(Qt::Key_Delete) << false << uint(VK_DELETE);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << uint(VK_ESCAPE);
    QTest::newRow("Tab") << int(Qt::Key_Tab) << false << uint(VK_TAB);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << uint(VK_BACK);
    QTest::newRow("Return") << int(Qt::Key_Return) << false << uint(VK_RETURN);
    QTest::newRow("Pause") << int(Qt::Key_Pause) << false << uint(VK_PAUSE);
    QTest::newRow("Print") << int(Qt::Key_Print) << false << uint(VK_SNAPSHOT);
    // A modifier travels in the flags, so on its own it leaves no key to register.
    QTest::newRow("Ctrl alone is no key") << int(Qt::Key_Control) << false << 0u;
#endif
}

void TestWindowsHotkeys::virtualKeys()
{
#ifdef Q_OS_WIN
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(uint, virtualKey);
    // Ctrl is there in every row and must not affect the result; the keypad flag is the only
    // modifier that varies.
    const Qt::KeyboardModifiers modifiers
        = Qt::ControlModifier | (keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(WindowsHotkeyService::virtualKeyFor(Qt::Key(key), modifiers), virtualKey);
#endif
}

void TestWindowsHotkeys::modifierFlags_data()
{
#ifdef Q_OS_WIN
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("flags");
    // Never MOD_NOREPEAT: a held combination keeps activating.
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << uint(MOD_CONTROL);
    QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier)
                              << uint(MOD_CONTROL | MOD_ALT);
    QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier)
                                << uint(MOD_CONTROL | MOD_SHIFT);
    QTest::newRow("Win") << int(Qt::MetaModifier) << uint(MOD_WIN);
    // The keypad flag selects the virtual key and has no MOD_ counterpart, so it must not leak
    // into the flags.
    QTest::newRow("keypad adds nothing")
        << int(Qt::ControlModifier | Qt::KeypadModifier) << uint(MOD_CONTROL);
    QTest::newRow("none") << int(Qt::NoModifier) << 0u;
#endif
}

void TestWindowsHotkeys::modifierFlags()
{
#ifdef Q_OS_WIN
    QFETCH(int, modifiers);
    QFETCH(uint, flags);
    QCOMPARE(WindowsHotkeyService::hotkeyModifiersFor(Qt::KeyboardModifiers(modifiers)), flags);
#endif
}

void TestWindowsHotkeys::messagesBecomeActivations()
{
#ifdef Q_OS_WIN
    WindowsHotkeyService service;
    // The spy is connected before anything is posted, so no activation can be missed.
    QSignalSpy activated(&service, &HotkeyService::activated);
    // A combination no desktop takes for itself.
    QVERIFY(service.registerHotkey(
        7, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F23));
    // Message-only windows are not found by an ordinary top-level search; HWND_MESSAGE as the
    // parent looks among them, by class name.
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"VelorinaHotkeys", nullptr);
    QVERIFY(window);

    // Each message is one activation, key repeats included; ids not registered are none.
    for (const WPARAM id : { 7, 7, 8, 7 })
        QVERIFY(PostMessageW(window, WM_HOTKEY, id, 0));
    // Posted messages are handled in order, so by the third activation the message for id 8 has
    // been handled too. Had it counted, the total would go on to 4, which the second comparison
    // catches after the remaining events have run.
    QTRY_COMPARE(activated.count(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 3);
    for (const QList<QVariant> &signal : std::as_const(activated))
        QCOMPARE(signal.value(0).toInt(), 7);

    // The window outlives the registration: the post below still succeeds, but id 7 must now be
    // ignored like id 8 was. As nothing is expected to arrive, the test can only wait a while and
    // see that the count stays at 3.
    service.unregisterHotkey(7);
    QVERIFY(PostMessageW(window, WM_HOTKEY, 7, 0));
    QTest::qWait(50);
    QCOMPARE(activated.count(), 3);
#endif
}

void TestWindowsHotkeys::takenCombinationIsRefused()
{
#ifdef Q_OS_WIN
    // The system refuses a combination that another window holds: the registration says so.
    const auto modifiers = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // Both services use id 1. Ids belong to the window they are registered with, so the refusal
    // comes from the combination and not from the id.
    WindowsHotkeyService first;
    WindowsHotkeyService second;
    // F22 and not the F23 of the test before, so the two tests do not compete for one combination.
    QVERIFY(first.registerHotkey(1, modifiers, Qt::Key_F22));
    QVERIFY(!second.registerHotkey(1, modifiers, Qt::Key_F22));
    // Given back, it is free for the other.
    first.unregisterHotkey(1);
    QVERIFY(second.registerHotkey(1, modifiers, Qt::Key_F22));
#endif
}

QTEST_MAIN(TestWindowsHotkeys)
#include "tst_windows_hotkeys.moc"
