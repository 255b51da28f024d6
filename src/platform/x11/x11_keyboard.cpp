/*
 * Turns Qt keys and modifiers into the keysyms, keycodes and modifier bits that X requests take. A
 * key goes through keysymFor and then keycodeFor, and 0 means "none" at both steps, so an unknown
 * key comes out as keycode 0. Key names and modifier masks are worked out locally, while keycodes
 * and the NumLock and AltGr bits are read from the server on each call, with a round trip and no
 * cache.
 */
#include "platform/x11/x11_keyboard.h"

#include <QChar>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace X11Keyboard {

namespace {

// Keysyms from the X protocol's table of keyboard symbols.
constexpr uint32_t kXkF1 = 0xffbe;
constexpr uint32_t kXkNumLock = 0xff7f;
constexpr uint32_t kXkIsoLevel3Shift = 0xfe03;

struct NamedKey
{
    Qt::Key key;
    uint32_t keysym;
};

// The keys without a character that a combination may use.
constexpr NamedKey kNamedKeys[] = {
    { Qt::Key_Left, 0xff51 },
    { Qt::Key_Up, 0xff52 },
    { Qt::Key_Right, 0xff53 },
    { Qt::Key_Down, 0xff54 },
    { Qt::Key_PageUp, 0xff55 },
    { Qt::Key_PageDown, 0xff56 },
    { Qt::Key_Home, 0xff50 },
    { Qt::Key_End, 0xff57 },
    { Qt::Key_Insert, 0xff63 },
    { Qt::Key_Delete, 0xffff },
    { Qt::Key_Escape, 0xff1b },
    { Qt::Key_Tab, 0xff09 },
    { Qt::Key_Backspace, 0xff08 },
    { Qt::Key_Return, 0xff0d },
    { Qt::Key_Enter, 0xff8d },
    { Qt::Key_Pause, 0xff13 },
    { Qt::Key_Print, 0xff61 },
};

// xcb hands out replies allocated with malloc, and the caller owns them; `delete`, the default of
// unique_ptr, would be the wrong way to release them.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

uint32_t keysymFor(Qt::Key key)
{
    // A Latin-1 character is its own keysym. Letters are grabbed by their lower-case keysym:
    // that is the one a key produces without Shift, and the grab is by key, not by the
    // character.
    if ((key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        || (key >= Qt::Key_nobreakspace && key <= Qt::Key_ydiaeresis))
        return QChar(char16_t(key)).toLower().unicode();
    // The function keys are consecutive in both numberings, so the distance from F1 carries over:
    // F5 gives 0xffbe + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return kXkF1 + uint32_t(key - Qt::Key_F1);
    for (const NamedKey &named : kNamedKeys) {
        if (named.key == key)
            return named.keysym;
    }
    return 0;
}

uint16_t modifierMaskFor(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Alt gives 0x04 | 0x08 = 0x0c. Any other Qt modifier, such as the keypad's, adds no bit.
    uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

namespace {

// Every keycode whose column of keysyms holds `keysym`, lowest first; calls `found` with
// each until it returns true.
template <typename Found>
void forEachKeycodeOf(xcb_connection_t *connection, uint32_t keysym, Found found)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const uint8_t first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 248. The protocol starts keycodes at 8 or above, so
    // the count fits in a byte.
    const uint8_t count = uint8_t(setup->max_keycode - first + 1);
    Reply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, count), nullptr));
    if (!reply || reply->keysyms_per_keycode == 0)
        return;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    const int perKeycode = reply->keysyms_per_keycode;
    // The keysyms lie in one flat array, perKeycode of them for each keycode in turn. With first =
    // 8 and 7 per keycode, index 15 belongs to keycode 8 + 15 / 7 = 10. A keycode that holds the
    // keysym in two places is offered twice.
    for (int i = 0; i < length; ++i) {
        if (keysyms[i] == keysym && found(uint8_t(first + i / perKeycode)))
            return;
    }
}

} // namespace

uint8_t keycodeFor(xcb_connection_t *connection, uint32_t keysym)
{
    uint8_t keycode = 0;
    // Zero is also what fills the unused places of the mapping, so searching for it would find
    // some unrelated key.
    if (keysym == 0)
        return keycode;
    forEachKeycodeOf(connection, keysym, [&keycode](uint8_t code) {
        keycode = code;
        return true;
    });
    return keycode;
}

uint16_t modifierMaskOf(xcb_connection_t *connection, uint32_t keysym)
{
    Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!reply)
        return 0;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    // The reply is eight rows of this length, from Shift, Lock and Control to Mod5, so the row
    // number is the bit number: a match in row 4 gives 1 << 4, Mod2.
    const int perModifier = reply->keycodes_per_modifier;
    uint16_t mask = 0;
    forEachKeycodeOf(connection, keysym, [&](uint8_t code) {
        for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                if (keycodes[modifier * perModifier + i] == code)
                    mask = uint16_t(1u << modifier);
            }
        }
        // A keysym can sit on several keys of which only some are modifiers, so the search goes on
        // until one of them has a bit.
        return mask != 0;
    });
    return mask;
}

uint16_t numLockMask(xcb_connection_t *connection)
{
    const uint16_t mask = modifierMaskOf(connection, kXkNumLock);
    // A failed request also ends here, since modifierMaskOf answers 0 for that too.
    return mask ? mask : uint16_t(XCB_MOD_MASK_2);
}

uint16_t altGrMask(xcb_connection_t *connection)
{
    // No fallback here: X11HotkeyService takes 0 to mean that there is no AltGr to offer in place
    // of Alt.
    return modifierMaskOf(connection, kXkIsoLevel3Shift);
}

} // namespace X11Keyboard
