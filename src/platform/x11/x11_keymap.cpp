/*
 * Answers what a key does under given modifiers by combining two sources. The symbols come from an
 * xkbcommon keymap, compiled once in the constructor; the actions are asked of the server at each
 * call. levelOf links the two, turning modifiers into the shift level that picks an entry in
 * either.
 */
#include "platform/x11/x11_keymap.h"

// xcb's XKB header names a field `explicit`, a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

} // namespace

X11Keymap::X11Keymap(xcb_connection_t *connection)
    : m_connection(connection)
{
    // The extension has to be set up before the device and keymap calls can work. Each failure on
    // the way leaves m_keymap null, which is what the public questions test.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
            XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
            nullptr, nullptr))
        return;
    m_device = xkb_x11_get_core_keyboard_device_id(connection);
    if (m_device < 0)
        return;
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (m_context)
        m_keymap = xkb_x11_keymap_new_from_device(
            m_context, connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
}

X11Keymap::~X11Keymap()
{
    // Both calls accept null, so an object whose setup stopped halfway is destroyed the same way.
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

// Needs a non-null m_keymap; the callers check it first.
uint32_t X11Keymap::levelOf(uint8_t keycode, uint16_t modifiers) const
{
    // xkbcommon numbers the eight real modifiers as the core protocol's bits.
    xkb_state *state = xkb_state_new(m_keymap);
    if (!state)
        return 0;
    // The state is a fresh one, so these modifiers, taken as held down, are the only ones in
    // effect, and the group is the first.
    xkb_state_update_mask(state, modifiers, 0, 0, 0, 0, 0);
    const uint32_t level = xkb_state_key_get_level(state, keycode, 0);
    xkb_state_unref(state);
    return level;
}

bool X11Keymap::typesWith(uint8_t keycode, uint16_t modifiers) const
{
    if (!m_keymap)
        return false;
    const xkb_keysym_t *plain = nullptr;
    const xkb_keysym_t *shifted = nullptr;
    // Level 0 is what the key gives without modifiers.
    const int plainCount = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, 0, &plain);
    const int count = xkb_keymap_key_get_syms_by_level(
        m_keymap, keycode, 0, levelOf(keycode, modifiers), &shifted);
    if (count <= 0)
        return false;
    // If AltGr selects a level with another symbol, the lists differ and the answer is true. On a
    // key without such a level the modifiers select level 0 again, and the lists are equal.
    return count != plainCount || !std::equal(shifted, shifted + count, plain);
}

bool X11Keymap::switchesScreen(uint8_t keycode, uint16_t modifiers) const
{
    if (!m_keymap)
        return false;
    // xkbcommon leaves actions out; the server's own map has them, one per group and level.
    const xcb_xkb_get_map_cookie_t cookie = xcb_xkb_get_map(m_connection, uint16_t(m_device), 0,
        XCB_XKB_MAP_PART_KEY_ACTIONS, 0, 0, 0, 0, keycode, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    std::unique_ptr<xcb_xkb_get_map_reply_t, FreeDeleter> reply(
        xcb_xkb_get_map_reply(m_connection, cookie, nullptr));
    // One key was asked for, so its count is entry 0 below. A key without actions has nothing to
    // look up.
    if (!reply || reply->nKeyActions != 1 || reply->totalActions == 0)
        return false;
    xcb_xkb_get_map_map_t map {};
    xcb_xkb_get_map_map_unpack(xcb_xkb_get_map_map(reply.get()), reply->nTypes, reply->nKeySyms,
        reply->nKeyActions, reply->totalActions, reply->totalKeyBehaviors, reply->virtualMods,
        reply->totalKeyExplicit, reply->totalModMapKeys, reply->totalVModMapKeys, reply->present,
        &map);
    const int actions = map.acts_rtrn_count[0];
    const int groups = int(xkb_keymap_num_layouts_for_key(m_keymap, keycode));
    if (actions == 0 || groups == 0)
        return false;
    const uint32_t level = levelOf(keycode, modifiers);
    // The actions are stored group by group, each group equally wide: 8 actions in 2 groups make 4
    // levels each. A level at or past the width would read the next group's action, or run past
    // the end.
    const int width = actions / groups;
    if (int(level) >= width)
        return false;
    return map.acts_rtrn_acts[level].type == XCB_XKB_SA_TYPE_SWITCH_SCREEN;
}
