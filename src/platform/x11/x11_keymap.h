#pragma once

#include <cstdint>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;

// What the X server's XKB keymap does with a key under given modifiers, as far as the
// hotkeys need it. Modifier masks are the core protocol's (Shift, Lock, Control, Mod1..5).
// Only the first group (layout) is asked: the keys the combinations use are the same in all.
class X11Keymap
{
public:
    explicit X11Keymap(xcb_connection_t *connection);
    ~X11Keymap();
    X11Keymap(const X11Keymap &) = delete;
    X11Keymap &operator=(const X11Keymap &) = delete;

    // False when the server has no usable XKB; every question below then answers false.
    bool valid() const { return m_keymap != nullptr; }
    // The key carries an XKB SwitchScreen action at the level these modifiers select: the
    // server switches virtual terminals on it itself, grabs or not.
    bool switchesScreen(uint8_t keycode, uint16_t modifiers) const;
    // These modifiers select a level of the key with a symbol other than its plain one,
    // so the combination types something.
    bool typesWith(uint8_t keycode, uint16_t modifiers) const;

private:
    uint32_t levelOf(uint8_t keycode, uint16_t modifiers) const;

    xcb_connection_t *m_connection;
    int32_t m_device = -1;
    xkb_context *m_context = nullptr;
    xkb_keymap *m_keymap = nullptr;
};
