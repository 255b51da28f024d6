#pragma once

#include "platform/hotkeys.h"

#include <QAbstractNativeEventFilter>
#include <QSet>

// System-wide combinations through RegisterHotKey on a message-only window of the service's
// own, so that they do not depend on the life of any of Qt's windows. A combination that
// another program has registered already is refused by the system, and so is the
// registration here. Key repeat keeps sending WM_HOTKEY, as the contract asks.
class WindowsHotkeyService final : public HotkeyService, private QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit WindowsHotkeyService(QObject *parent = nullptr);
    ~WindowsHotkeyService() override;

    void attach(QWidget *window) override;
    bool registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key) override;
    void unregisterHotkey(int id) override;

    // The virtual-key code of a key, 0 for a key that has none. The keypad modifier picks
    // the keypad's digits and operators.
    static unsigned virtualKeyFor(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // RegisterHotKey's MOD_ flags for Ctrl, Alt, Shift and Meta (the Windows key).
    static unsigned hotkeyModifiersFor(Qt::KeyboardModifiers modifiers);

    // Called for a WM_HOTKEY of the service's window, whichever way it arrives.
    void hotkeyPressed(int id);

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    void *m_window = nullptr; // HWND
    QSet<int> m_registered;
};
