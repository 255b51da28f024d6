#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

// One running copy per settings file. The first copy holds a lock in the state folder and
// listens on a local socket; a second start on the same file asks it to come to the front
// and ends before it reads the journal or grabs a key.

// The settings file as it really is, symbolic links followed, so that every name of one file
// is one file. A file that does not exist (yet) keeps its absolute path, its folder resolved.
QString settingsIdentity(const QString &settingsPath);

// Where the lock of a settings file lives: in the state folder, named as its journal is.
QString instanceLockPath(const QString &stateFolder, const QString &settingsPath);

// Where the first copy listens: the user's runtime folder ($XDG_RUNTIME_DIR, private to the
// user), else the state folder. The name carries the same hash as the lock. On Windows a
// pipe's name instead, the same for the same user and settings file.
QString instanceSocketPath(
    const QString &runtimeFolder, const QString &stateFolder, const QString &settingsPath);

class InstanceLock
{
public:
    enum class Result {
        Taken, // this copy is the one
        Held, // another live copy has the file
        Failed, // the lock could not be made at all (see error()); the program runs without it
    };

    explicit InstanceLock(const QString &lockPath);

    // Takes the lock without waiting. A lock left by a copy that died is taken over: the
    // system drops the running copy's hold on the file when it ends, however it ends.
    Result take();
    QString error() const { return m_error; }

private:
    QLockFile m_file;
    QString m_error;
};

// The first copy's side: each connection may say "raise" once, in a short message within
// a short time; anything else, or nothing, is dropped. The socket is for the user alone.
class RaiseListener : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxConnections = 4;
    static constexpr int DeadlineMs = 2000;
    static constexpr qint64 MaxMessage = 16;

    explicit RaiseListener(QObject *parent = nullptr);

    // Listens at the path; a socket left there by a copy that died is replaced. Call only
    // while holding the lock, which makes this copy the rightful owner of the path.
    bool listen(const QString &socketPath);
    QString errorString() const;

signals:
    void raiseRequested();

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QLocalServer *m_server;
    int m_open = 0;
};

// The second copy's side: asks the copy listening at the path to come to the front and
// waits at most `timeoutMs` for it to say it did (a copy that is still starting answers
// once its window is up).
bool askToRaise(const QString &socketPath, int timeoutMs = 5000);

// What the second copy says before it ends.
QString alreadyRunningMessage(const QString &settingsPath, bool raised);

// Shows the window in front of the others, restored if it was minimised; a maximised or
// full-screen window stays so.
void bringToFront(QWidget *window);
