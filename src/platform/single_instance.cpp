#include "platform/single_instance.h"

#include "settings/state_files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

const QByteArray kRequest = QByteArrayLiteral("raise\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// A lock younger than this may belong to a copy that is starting at this very moment and
// has made the file but not yet locked it.
constexpr qint64 kSettlingMs = 5000;
// Links are followed this far at most; a loop of links ends there.
constexpr int kMostLinks = 40;

} // namespace

QString settingsIdentity(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    QString path = info.absoluteFilePath();
    for (int hop = 0; hop < kMostLinks && QFileInfo(path).isSymLink(); ++hop)
        path = QFileInfo(path).symLinkTarget();
    const QFileInfo target(path);
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(target.absoluteFilePath())
                            : folder + QLatin1Char('/') + target.fileName();
}

QString instanceLockPath(const QString &stateFolder, const QString &settingsPath)
{
    return stateFolder + QLatin1Char('/')
        + stateFileName(settingsIdentity(settingsPath), QStringLiteral("lock"));
}

QString instanceSocketPath(
    const QString &runtimeFolder, const QString &stateFolder, const QString &settingsPath)
{
#ifdef Q_OS_WIN
    // QLocalServer listens on a named pipe here, whose names are one namespace for the
    // whole machine: a name, not a path, and the user's own state folder in its hash keeps
    // two users of one settings file apart.
    Q_UNUSED(runtimeFolder);
    const QByteArray hash = QCryptographicHash::hash(
        (QDir::cleanPath(stateFolder) + QLatin1Char('\n') + settingsIdentity(settingsPath))
            .toUtf8(),
        QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QStringLiteral("velorina-") + QString::fromLatin1(hash);
#else
    const bool runtimeUsable
        = QDir::isAbsolutePath(runtimeFolder) && QFileInfo(runtimeFolder).isDir();
    // The hash alone: a socket's path has room for about a hundred bytes only.
    const QByteArray hash = QCryptographicHash::hash(
        settingsIdentity(settingsPath).toUtf8(), QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QDir::cleanPath(runtimeUsable ? runtimeFolder : stateFolder)
        + QStringLiteral("/velorina-") + QString::fromLatin1(hash) + QStringLiteral(".socket");
#endif
}

InstanceLock::InstanceLock(const QString &lockPath)
    : m_file(lockPath)
{
    // Held for the whole run: never stale by age, only when its owner is gone.
    m_file.setStaleLockTime(0);
}

InstanceLock::Result InstanceLock::take()
{
    const QFileInfo lock(m_file.fileName());
    if (!QDir().mkpath(lock.absolutePath())) {
        m_error = QCoreApplication::translate("SingleInstance", "složku %1 nelze vytvořit")
                      .arg(lock.absolutePath());
        return Result::Failed;
    }
    if (m_file.tryLock(0))
        return Result::Taken;
    if (m_file.error() == QLockFile::LockFailedError) {
        // Qt judges a lock by the process number written in it, which a new process may
        // have been given meanwhile; the system's own hold on the file says for sure.
        // removeStaleLockFile removes it only when no process holds it.
        const qint64 age = lock.lastModified().msecsTo(QDateTime::currentDateTime());
        if (age > kSettlingMs && m_file.removeStaleLockFile() && m_file.tryLock(0))
            return Result::Taken;
        if (m_file.error() == QLockFile::LockFailedError)
            return Result::Held;
    }
    m_error = m_file.error() == QLockFile::PermissionError
        ? QCoreApplication::translate("SingleInstance", "do %1 nelze zapisovat")
              .arg(lock.absolutePath())
        : QCoreApplication::translate("SingleInstance", "zámek %1 nelze vytvořit")
              .arg(lock.absoluteFilePath());
    return Result::Failed;
}

RaiseListener::RaiseListener(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &RaiseListener::accept);
}

bool RaiseListener::listen(const QString &socketPath)
{
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

QString RaiseListener::errorString() const
{
    return m_server->errorString();
}

void RaiseListener::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_open >= MaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        socket->setReadBufferSize(MaxMessage);
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        deadline->start(DeadlineMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Bytes may have come with the connection already.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void RaiseListener::readFrom(QLocalSocket *socket)
{
    if (socket->state() != QLocalSocket::ConnectedState
        || (!socket->canReadLine() && socket->bytesAvailable() < MaxMessage))
        return;
    // One message per connection: the request, or anything else, which is dropped.
    const bool asked = socket->readLine(MaxMessage + 1) == kRequest;
    if (asked) {
        socket->write(kAnswer);
        socket->flush();
    }
    // Goes once the answer is out (disconnected), or at the deadline.
    socket->disconnectFromServer();
    if (asked)
        emit raiseRequested();
}

bool askToRaise(const QString &socketPath, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return int(std::max<qint64>(0, timeoutMs - clock.elapsed())); };
#ifdef Q_OS_WIN
    // Windows lets only the program the operator is using bring a window to the front: this
    // copy, just started, passes that right on to the one it asks.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(left()))
        return false;
    while (!socket.canReadLine() && socket.bytesAvailable() < RaiseListener::MaxMessage) {
        if (!socket.waitForReadyRead(left()))
            return false;
    }
    return socket.readLine(RaiseListener::MaxMessage) == kAnswer;
}

QString alreadyRunningMessage(const QString &settingsPath, bool raised)
{
    return (raised ? QCoreApplication::translate("SingleInstance",
                "Velorina už běží se souborem nastavení %1; její okno je "
                "teď vpředu.")
                   : QCoreApplication::translate("SingleInstance",
                       "Velorina už běží se souborem nastavení %1; její okno se "
                       "nepodařilo přenést do popředí."))
        .arg(settingsPath);
}

void bringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
