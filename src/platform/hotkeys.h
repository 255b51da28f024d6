#pragma once

#include <QObject>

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

Q_SIGNALS:
    // One per press, and one per key repeat while the combination is held.
    void activated(int id);
};

// The best backend for the running platform: a system-wide grab on X11, window shortcuts
// elsewhere.
HotkeyService *createHotkeyService(QObject *parent);
