#include "platform/windows/windows_hotkey_service.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <qt_windows.h>

Q_LOGGING_CATEGORY(lcWindowsHotkeys, "velorina.hotkeys.windows", QtCriticalMsg)

namespace {

const wchar_t kWindowClass[] = L"VelorinaHotkeys";

// Qt's event loop hands every message to the native event filter before it dispatches
// one; a modal loop of the system's own (a window being moved, a native dialog) dispatches
// straight to the window, so the window procedure takes WM_HOTKEY as well.
LRESULT CALLBACK hotkeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOTKEY) {
        if (auto *service
            = reinterpret_cast<WindowsHotkeyService *>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            service->hotkeyPressed(int(wParam));
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerWindowClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = hotkeyWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

} // namespace

WindowsHotkeyService::WindowsHotkeyService(QObject *parent)
    : HotkeyService(parent)
{
    if (registerWindowClass()) {
        // A message-only window: never shown, never enumerated, it only receives.
        HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            GetModuleHandleW(nullptr), nullptr);
        if (window)
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_window = window;
    }
    if (!m_window)
        qCWarning(lcWindowsHotkeys) << "no window for hotkeys, error" << GetLastError();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsHotkeyService::~WindowsHotkeyService()
{
    if (auto *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    const QList<int> ids = m_registered.values();
    for (const int id : ids)
        unregisterHotkey(id);
    if (m_window)
        DestroyWindow(HWND(m_window));
}

void WindowsHotkeyService::attach(QWidget *)
{
    // The combinations belong to the service's own window.
}

unsigned WindowsHotkeyService::virtualKeyFor(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return VK_NUMPAD0 + unsigned(key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        default:
            break; // the keypad's Enter, arrows and the like share the main keys' codes
        }
    }
    // Letters and digits have the codes of their capital ASCII characters on every layout.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return unsigned(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + unsigned(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    default:
        break;
    }
    // Punctuation and national letters sit where the keyboard layout puts them: the key
    // that types the character, whichever shift level it needs, as on X11.
    if ((key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        || (key >= Qt::Key_nobreakspace && key <= Qt::Key_ydiaeresis)) {
        const SHORT scan = VkKeyScanW(wchar_t(QChar(char16_t(key)).toLower().unicode()));
        if (scan != -1)
            return unsigned(LOBYTE(scan));
    }
    return 0;
}

unsigned WindowsHotkeyService::hotkeyModifiersFor(Qt::KeyboardModifiers modifiers)
{
    // No MOD_NOREPEAT: a held combination repeats, as it does on X11.
    unsigned flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= MOD_CONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= MOD_ALT;
    if (modifiers & Qt::ShiftModifier)
        flags |= MOD_SHIFT;
    if (modifiers & Qt::MetaModifier)
        flags |= MOD_WIN;
    return flags;
}

bool WindowsHotkeyService::registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    unregisterHotkey(id);
    const unsigned virtualKey = virtualKeyFor(key, modifiers);
    if (!m_window || virtualKey == 0)
        return false;
    // Refused with ERROR_HOTKEY_ALREADY_REGISTERED when another program has it.
    if (!RegisterHotKey(HWND(m_window), id, hotkeyModifiersFor(modifiers), virtualKey)) {
        qCWarning(lcWindowsHotkeys) << "RegisterHotKey refused" << id << "error" << GetLastError();
        return false;
    }
    m_registered.insert(id);
    return true;
}

void WindowsHotkeyService::unregisterHotkey(int id)
{
    if (m_registered.remove(id))
        UnregisterHotKey(HWND(m_window), id);
}

void WindowsHotkeyService::hotkeyPressed(int id)
{
    if (m_registered.contains(id))
        Q_EMIT activated(id);
}

bool WindowsHotkeyService::nativeEventFilter(
    const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_HOTKEY || !m_window || msg->hwnd != HWND(m_window))
        return false;
    hotkeyPressed(int(msg->wParam));
    if (result)
        *result = 0;
    return true;
}
