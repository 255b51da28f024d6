#include "platform/fallback/shortcut_hotkey_service.h"

#include <QShortcut>
#include <QWidget>

ShortcutHotkeyService::~ShortcutHotkeyService()
{
    const QList<int> ids = m_shortcuts.keys();
    for (const int id : ids)
        unregisterHotkey(id);
}

void ShortcutHotkeyService::attach(QWidget *window)
{
    m_window = window;
}

bool ShortcutHotkeyService::registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    unregisterHotkey(id);
    if (!m_window)
        return false;
    auto *shortcut = new QShortcut(QKeySequence(modifiers | key), m_window);
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, id] { Q_EMIT activated(id); });
    m_shortcuts.insert(id, shortcut);
    return true;
}

void ShortcutHotkeyService::unregisterHotkey(int id)
{
    // The window may be gone already, and its shortcuts with it.
    if (QShortcut *shortcut = m_shortcuts.take(id))
        delete shortcut;
}
