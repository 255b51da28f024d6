#include "platform/x11/x11_hotkey_service.h"

#include "platform/x11/x11_keyboard.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

#include <cstdlib>

X11HotkeyService::X11HotkeyService(xcb_connection_t *connection, QObject *parent)
    : HotkeyService(parent)
    , m_connection(connection)
    , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    , m_numLock(X11Keyboard::numLockMask(connection))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyService::~X11HotkeyService()
{
    // Once the application has gone, so has its X connection, and the server has dropped
    // the grabs with it.
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeNativeEventFilter(this);
    const QList<int> ids = m_grabs.keys();
    for (const int id : ids)
        unregisterHotkey(id);
}

void X11HotkeyService::attach(QWidget *)
{
    // The grabs live on the root window; no window of our own is involved.
}

QList<uint16_t> X11HotkeyService::lockVariants() const
{
    const uint16_t lock = XCB_MOD_MASK_LOCK;
    return { 0, lock, m_numLock, uint16_t(lock | m_numLock) };
}

bool X11HotkeyService::registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    unregisterHotkey(id);
    const Grab grab { X11Keyboard::keycodeFor(m_connection, X11Keyboard::keysymFor(key)),
        X11Keyboard::modifierMaskFor(modifiers) };
    if (grab.keycode == 0)
        return false;

    const QList<uint16_t> variants = lockVariants();
    QList<xcb_void_cookie_t> cookies;
    for (const uint16_t variant : variants) {
        // Not owner_events: every press arrives reported on the root, whichever of our
        // windows has the focus.
        cookies.append(xcb_grab_key_checked(m_connection, 0, m_root, grab.modifiers | variant,
            grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    QList<uint16_t> held;
    bool refused = false;
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookies[i])) {
            // BadAccess: another client holds this combination.
            refused = true;
            std::free(error);
        } else {
            held.append(variants[i]);
        }
    }
    if (refused) {
        for (const uint16_t variant : held)
            ungrab(grab, variant);
        xcb_flush(m_connection);
        return false;
    }
    m_grabs.insert(id, grab);
    return true;
}

void X11HotkeyService::ungrab(const Grab &grab, uint16_t variant)
{
    xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.modifiers | variant);
}

void X11HotkeyService::unregisterHotkey(int id)
{
    const auto found = m_grabs.constFind(id);
    if (found == m_grabs.cend())
        return;
    const Grab grab = *found;
    m_grabs.erase(found);
    for (const uint16_t variant : lockVariants())
        ungrab(grab, variant);
    xcb_flush(m_connection);
}

bool X11HotkeyService::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    // Only the modifier keys count; CapsLock, NumLock and the pointer buttons do not.
    constexpr uint16_t kModifierKeys = 0xff;
    const uint16_t state = press->state & kModifierKeys & ~(XCB_MOD_MASK_LOCK | m_numLock);
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (it->keycode == press->detail && it->modifiers == state) {
            Q_EMIT activated(it.key());
            return true;
        }
    }
    return false;
}
