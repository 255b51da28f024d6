#include "platform/x11/x11_hotkey_service.h"

#include "platform/x11/x11_keyboard.h"
#include "platform/x11/x11_keymap.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

#include <cstdlib>

X11HotkeyService::X11HotkeyService(xcb_connection_t *connection, QObject *parent)
    : HotkeyService(parent)
    , m_connection(connection)
    , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    , m_numLock(X11Keyboard::numLockMask(connection))
    , m_altGr(X11Keyboard::altGrMask(connection))
    , m_keymap(std::make_unique<X11Keymap>(connection))
{
    // AltGr can stand for Alt only where it is a modifier of its own.
    const uint16_t taken = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL
        | XCB_MOD_MASK_1 | m_numLock;
    if (m_altGr & taken)
        m_altGr = 0;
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

QList<X11HotkeyService::Grab> X11HotkeyService::alternativesTo(const Grab &asked) const
{
    QList<Grab> alternatives;
    constexpr uint16_t kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    if (m_altGr && (asked.modifiers & kCtrlAlt) == kCtrlAlt) {
        const uint16_t rest = asked.modifiers & ~kCtrlAlt;
        alternatives.append({ asked.keycode, uint16_t(rest | XCB_MOD_MASK_CONTROL | m_altGr) });
        // AltGr alone only where it types nothing on this key: elsewhere it writes a
        // character the operator needs in every other program.
        if (!m_keymap->typesWith(asked.keycode, rest | m_altGr))
            alternatives.append({ asked.keycode, uint16_t(rest | m_altGr) });
    }
    if (m_keymap->switchesScreen(asked.keycode, asked.modifiers)) {
        const Grab shifted = shiftedFrom(asked);
        if (shifted != asked)
            alternatives.append(shifted);
    }
    return alternatives;
}

X11HotkeyService::Grab X11HotkeyService::shiftedFrom(const Grab &asked)
{
    return { asked.keycode, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT };
}

bool X11HotkeyService::switchesConsole(QKeyCombination combination) const
{
    const uint8_t keycode
        = X11Keyboard::keycodeFor(m_connection, X11Keyboard::keysymFor(combination.key()));
    return keycode != 0
        && m_keymap->switchesScreen(
            keycode, X11Keyboard::modifierMaskFor(combination.keyboardModifiers()));
}

std::optional<QKeyCombination> X11HotkeyService::standIn(int id) const
{
    const auto grabs = m_grabs.constFind(id);
    if (grabs == m_grabs.cend())
        return std::nullopt;
    const Grab shifted = shiftedFrom(grabs->first());
    if (!grabs->mid(1).contains(shifted))
        return std::nullopt;
    // Another action's own combination wins the press.
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (it.key() != id && it->first() == shifted)
            return std::nullopt;
    }
    return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, m_keys.value(id));
}

bool X11HotkeyService::grab(const Grab &grab)
{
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
            xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.modifiers | variant);
        xcb_flush(m_connection);
    }
    return !refused;
}

void X11HotkeyService::ungrab(const Grab &grab)
{
    for (const uint16_t variant : lockVariants())
        xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.modifiers | variant);
}

bool X11HotkeyService::heldForAnother(int id, const Grab &grab) const
{
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (it.key() != id && it->contains(grab))
            return true;
    }
    return false;
}

bool X11HotkeyService::registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    unregisterHotkey(id);
    const Grab asked { X11Keyboard::keycodeFor(m_connection, X11Keyboard::keysymFor(key)),
        X11Keyboard::modifierMaskFor(modifiers) };
    if (asked.keycode == 0 || !grab(asked))
        return false;
    QList<Grab> held { asked };
    for (const Grab &alternative : alternativesTo(asked)) {
        // An alternative never takes a combination from another action of ours, and one
        // that another program holds is simply left out.
        if (!heldForAnother(id, alternative) && grab(alternative))
            held.append(alternative);
    }
    m_grabs.insert(id, held);
    m_keys.insert(id, key);
    return true;
}

void X11HotkeyService::unregisterHotkey(int id)
{
    const QList<Grab> grabs = m_grabs.take(id);
    m_keys.remove(id);
    if (grabs.isEmpty())
        return;
    for (const Grab &grab : grabs) {
        if (!heldForAnother(id, grab))
            ungrab(grab);
    }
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
    const Grab pressed { press->detail, state };
    // An action's own combination comes before another's alternative.
    for (const bool asked : { true, false }) {
        for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
            const qsizetype found = it->indexOf(pressed);
            if (found >= 0 && (found == 0) == asked) {
                Q_EMIT activated(it.key());
                return true;
            }
        }
    }
    return false;
}
