#pragma once

#include <QObject>

#include <functional>

// The session ending for good: the operator logs off or the system shuts down. Windows
// first asks every program (Qt turns the question into QGuiApplication::commitDataRequest),
// then says that the session does end, and may end the process as soon as that notice has
// been answered: `ended` runs once, inside the notice, so that whatever it does is done.
// Where no such notice exists (X11's session manager asks and then ends the program
// through the application's quit), nothing is watched.
class SessionEndWatch : public QObject
{
    Q_OBJECT
public:
    SessionEndWatch(std::function<void()> ended, QObject *parent = nullptr);
    ~SessionEndWatch() override;

private:
    struct Filter;
    Filter *m_filter = nullptr;
};
