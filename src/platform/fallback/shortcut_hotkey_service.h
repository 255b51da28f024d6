#pragma once

#include "platform/hotkeys.h"

#include <QMap>
#include <QPointer>

class QShortcut;

// Where no system-wide grab exists (Wayland, offscreen) the combinations become shortcuts
// of the attached window, live whenever any window of the program is active.
class ShortcutHotkeyService final : public HotkeyService
{
    Q_OBJECT
public:
    using HotkeyService::HotkeyService;
    ~ShortcutHotkeyService() override;

    void attach(QWidget *window) override;
    bool registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key) override;
    void unregisterHotkey(int id) override;

private:
    QPointer<QWidget> m_window;
    QMap<int, QPointer<QShortcut>> m_shortcuts;
};
