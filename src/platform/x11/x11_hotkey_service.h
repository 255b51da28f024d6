#pragma once

#include "platform/hotkeys.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QMap>

#include <memory>

struct xcb_connection_t;
class X11Keymap;

// System-wide combinations through passive key grabs on the X root window. A grab that
// another client holds already fails with BadAccess, and so does the registration.
//
// A combination also answers to what stands for it on the server's keymap: with AltGr
// (ISO_Level3_Shift) in place of Alt, as Windows treats AltGr as Ctrl+Alt; and, where the
// keymap turns it into a virtual terminal switch that no client ever sees, on Ctrl+Shift
// and the same key.
class X11HotkeyService final : public HotkeyService, private QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    X11HotkeyService(xcb_connection_t *connection, QObject *parent = nullptr);
    ~X11HotkeyService() override;

    void attach(QWidget *window) override;
    bool registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key) override;
    void unregisterHotkey(int id) override;
    bool switchesConsole(QKeyCombination combination) const override;
    std::optional<QKeyCombination> standIn(int id) const override;

private:
    struct Grab
    {
        uint8_t keycode;
        uint16_t modifiers;
        friend bool operator==(const Grab &, const Grab &) = default;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    // The modifier combinations a grab must also cover so that CapsLock and NumLock do not
    // stop a combination from working.
    QList<uint16_t> lockVariants() const;
    // The other combinations that stand for `asked` on this keymap.
    QList<Grab> alternativesTo(const Grab &asked) const;
    // What stands in for a combination that switches consoles: Ctrl+Shift and its key.
    static Grab shiftedFrom(const Grab &asked);
    // Grabs every lock variant, or none of them.
    bool grab(const Grab &grab);
    void ungrab(const Grab &grab);
    bool heldForAnother(int id, const Grab &grab) const;

    xcb_connection_t *m_connection;
    uint32_t m_root;
    uint16_t m_numLock;
    uint16_t m_altGr;
    std::unique_ptr<X11Keymap> m_keymap;
    // Per id, the asked-for combination first, then its alternatives.
    QMap<int, QList<Grab>> m_grabs;
    QMap<int, Qt::Key> m_keys; // per id, the key asked for
};
