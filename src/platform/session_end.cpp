#include "platform/session_end.h"

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <qt_windows.h>

// Qt's own answer to WM_ENDSESSION only emits aboutToQuit and asks the event loop to quit,
// which a process about to be ended never reaches; the filter acts before Qt does and
// leaves the message to it afterwards.
struct SessionEndWatch::Filter final : QAbstractNativeEventFilter
{
    std::function<void()> ended;
    bool done = false;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        // Sent to every top-level window of the program; the first one counts. A FALSE
        // parameter means that another program cancelled the end.
        if (msg->message == WM_ENDSESSION && msg->wParam && !done) {
            done = true;
            ended();
        }
        return false;
    }
};

SessionEndWatch::SessionEndWatch(std::function<void()> ended, QObject *parent)
    : QObject(parent)
    , m_filter(new Filter)
{
    m_filter->ended = std::move(ended);
    QCoreApplication::instance()->installNativeEventFilter(m_filter);
}

SessionEndWatch::~SessionEndWatch()
{
    if (auto *app = QCoreApplication::instance())
        app->removeNativeEventFilter(m_filter);
    delete m_filter;
}

#else

struct SessionEndWatch::Filter
{
};

SessionEndWatch::SessionEndWatch(std::function<void()>, QObject *parent)
    : QObject(parent)
{ }

SessionEndWatch::~SessionEndWatch() = default;

#endif
