#pragma once

#include "platform/hotkeys.h"

#include <QAbstractNativeEventFilter>
#include <QMap>

struct xcb_connection_t;

// System-wide combinations through passive key grabs on the X root window. A grab that
// another client holds already fails with BadAccess, and so does the registration.
class X11HotkeyService final : public HotkeyService, private QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    X11HotkeyService(xcb_connection_t *connection, QObject *parent = nullptr);
    ~X11HotkeyService() override;

    void attach(QWidget *window) override;
    bool registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key) override;
    void unregisterHotkey(int id) override;

private:
    struct Grab
    {
        uint8_t keycode;
        uint16_t modifiers;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    // The modifier combinations a grab must also cover so that CapsLock and NumLock do not
    // stop a combination from working.
    QList<uint16_t> lockVariants() const;
    void ungrab(const Grab &grab, uint16_t variant);

    xcb_connection_t *m_connection;
    uint32_t m_root;
    uint16_t m_numLock;
    QMap<int, Grab> m_grabs;
};
