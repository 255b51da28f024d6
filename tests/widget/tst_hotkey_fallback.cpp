/*
 * Clicks keys in a real, active window and checks which ids ShortcutHotkeyService sends through
 * its activated signal. Registered puts the window, the service and a signal spy together,
 * attaching the service before it registers anything, and delivered() turns the spy's record into
 * a list of ids. The tests wait for the window to become active before they click, as shortcuts
 * work only in an active window.
 */
#include "platform/fallback/shortcut_hotkey_service.h"
#include "platform/hotkeys.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Where no system-wide grab exists the combinations are shortcuts of the program's window:
// what reaches it, under which id, and what no longer does once released.
class TestHotkeyFallback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chosenWithoutX11();
    void deliversTheRegisteredId_data();
    void deliversTheRegisteredId();
    void releasedCombinationIsSilent();
    void needsAWindow();
};

namespace {

// A shown, active window with a focused text field, as the program's window would be.
struct ActiveWindow
{
    QWidget window;
    // Owned by the window, which deletes it; the window has to be declared first because its
    // address is used here.
    QLineEdit *field = new QLineEdit(&window);

    ActiveWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        field->setFocus();
    }
    // Waits for the activation asked for in the constructor and gives false if it doesn't come in
    // time.
    bool ready() { return QTest::qWaitForWindowActive(&window); }
};

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// Only some of the program's combinations. Ctrl+Alt+F12 is here without Ctrl+F12, so a test can
// show that the modifiers must match exactly.
void registerAll(HotkeyService &service)
{
    service.registerHotkey(1, kCtrl, Qt::Key_Space);
    service.registerHotkey(2, kCtrl, Qt::Key_D);
    service.registerHotkey(3, kCtrlAlt, Qt::Key_D);
    service.registerHotkey(13, kCtrlAlt, Qt::Key_F12);
    service.registerHotkey(15, kCtrl, Qt::Key_Up);
    service.registerHotkey(17, kCtrl, Qt::Key_Q);
}

// The service with the combinations above on an active window, and what it delivered.
struct Registered
{
    // Members are destroyed in reverse order, so the spy and the service go before the window they
    // depend on.
    ActiveWindow active;
    ShortcutHotkeyService service;
    QSignalSpy spy { &service, &HotkeyService::activated };

    Registered()
    {
        // Has to precede the registrations, which fail without a window, as needsAWindow() shows.
        service.attach(&active.window);
        registerAll(service);
    }
    QList<int> delivered() const
    {
        QList<int> ids;
        // The signal's first argument is the id; the order is that of arrival.
        for (const QList<QVariant> &call : spy)
            ids.append(call.at(0).toInt());
        return ids;
    }
};

} // namespace

void TestHotkeyFallback::chosenWithoutX11()
{
    QObject owner;
    HotkeyService *service = createHotkeyService(&owner);
    // The cast gives null for any other kind of service, so this checks which one was chosen.
    QVERIFY(qobject_cast<ShortcutHotkeyService *>(service));
    QCOMPARE(service->parent(), &owner);
}

void TestHotkeyFallback::deliversTheRegisteredId_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // An empty list means the click must deliver nothing.
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << kCtrl << QList<int> { 1 };
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << kCtrl << QList<int> { 2 };
    QTest::newRow("Ctrl+Alt+D") << int(Qt::Key_D) << kCtrlAlt << QList<int> { 3 };
    QTest::newRow("Ctrl+Alt+F12") << int(Qt::Key_F12) << kCtrlAlt << QList<int> { 13 };
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << kCtrl << QList<int> { 15 };
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << kCtrl << QList<int> { 17 };
    QTest::newRow("D alone") << int(Qt::Key_D) << Qt::KeyboardModifiers() << QList<int> {};
    QTest::newRow("Alt+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::AltModifier)
                           << QList<int> {};
    QTest::newRow("Ctrl+F12 (only Ctrl+Alt registered)")
        << int(Qt::Key_F12) << kCtrl << QList<int> {};
    QTest::newRow("Ctrl+H (not registered)") << int(Qt::Key_H) << kCtrl << QList<int> {};
}

void TestHotkeyFallback::deliversTheRegisteredId()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, ids);

    Registered registered;
    QVERIFY(registered.active.ready());

    // The click goes to the focused text field, so the row also shows that the shortcut wins over
    // the field's own use of the key.
    QTest::keyClick(registered.active.field, Qt::Key(key), modifiers);
    QCOMPARE(registered.delivered(), ids);
}

void TestHotkeyFallback::releasedCombinationIsSilent()
{
    Registered registered;
    QVERIFY(registered.active.ready());
    QLineEdit *field = registered.active.field;

    registered.service.unregisterHotkey(2);
    QTest::keyClick(field, Qt::Key_D, kCtrl);
    QCOMPARE(registered.delivered(), QList<int>());
    // The others stay.
    QTest::keyClick(field, Qt::Key_D, kCtrlAlt);
    // The spy keeps its record for the whole test, so each expected list holds the earlier
    // deliveries too; an unchanged list means the last click was silent.
    QCOMPARE(registered.delivered(), QList<int>({ 3 }));

    // Registering an id again replaces its combination.
    QVERIFY(registered.service.registerHotkey(3, kCtrl, Qt::Key_H));
    QTest::keyClick(field, Qt::Key_D, kCtrlAlt);
    QCOMPARE(registered.delivered(), QList<int>({ 3 }));
    QTest::keyClick(field, Qt::Key_H, kCtrl);
    QCOMPARE(registered.delivered(), QList<int>({ 3, 3 }));
}

void TestHotkeyFallback::needsAWindow()
{
    ShortcutHotkeyService service;
    QVERIFY(!service.registerHotkey(1, kCtrl, Qt::Key_Space));
    {
        // Lives only in this block, so the service outlasts the window it was attached to.
        QWidget window;
        service.attach(&window);
        QVERIFY(service.registerHotkey(1, kCtrl, Qt::Key_Space));
    }
    // The window went, and its shortcuts with it; releasing them later is harmless.
    service.unregisterHotkey(1);
    // With the window gone the service is back in the state before attach() and refuses again.
    QVERIFY(!service.registerHotkey(2, kCtrl, Qt::Key_D));
}

QTEST_MAIN(TestHotkeyFallback)
#include "tst_hotkey_fallback.moc"
