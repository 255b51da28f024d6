#pragma once

#include <QKeyCombination>
#include <QObject>

#include <optional>

class QWidget;

// System-wide key combinations. A combination that another program holds already cannot
// be registered: registerHotkey reports it, and the caller decides whether to say so.
class HotkeyService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The window that owns the combinations; a backend without a system-wide grab turns
    // them into shortcuts of this window.
    virtual void attach(QWidget *window) = 0;
    virtual bool registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key) = 0;
    virtual void unregisterHotkey(int id) = 0;
    // The combination switches to a text console before any program sees it (on X11 the
    // keymap's Ctrl+Alt+F1..F12, as a rule).
    virtual bool switchesConsole(QKeyCombination) const { return false; }
    // For a registered id whose combination switches consoles, the one held in its place,
    // if any.
    virtual std::optional<QKeyCombination> standIn(int) const { return std::nullopt; }

Q_SIGNALS:
    // One per press, and one per key repeat while the combination is held.
    void activated(int id);
};

// The best backend for the running platform: a system-wide grab on X11, registered hotkeys
// on Windows, window shortcuts elsewhere.
HotkeyService *createHotkeyService(QObject *parent);
