#pragma once

#include <Qt>
#include <cstdint>

struct xcb_connection_t;

// Translation between Qt's names of keys and modifiers and the X server's. The keysym and
// modifier tables are fixed by the X protocol; keycodes and the NumLock modifier depend on
// the server's keyboard mapping and are asked of it.
namespace X11Keyboard {

// The keysym of a key, 0 for a key without one here.
uint32_t keysymFor(Qt::Key key);
// The X modifier mask of Ctrl, Alt, Shift and Meta (Control, Mod1, Shift, Mod4).
uint16_t modifierMaskFor(Qt::KeyboardModifiers modifiers);
// The first keycode that produces `keysym` in the server's current mapping, 0 when none.
uint8_t keycodeFor(xcb_connection_t *connection, uint32_t keysym);
// The modifier bit that a key producing `keysym` sets, 0 when no such key is a modifier.
uint16_t modifierMaskOf(xcb_connection_t *connection, uint32_t keysym);
// The modifier bit that NumLock sets; Mod2, where most servers put it, when it is not
// mapped at all.
uint16_t numLockMask(xcb_connection_t *connection);
// The modifier bit of AltGr (ISO_Level3_Shift, Mod5 on most keymaps), 0 when it has none.
uint16_t altGrMask(xcb_connection_t *connection);

} // namespace X11Keyboard
