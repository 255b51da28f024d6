#include "board/journal.h"
#include "platform/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

// One copy per settings file: the lock in the state folder, its name, and the local socket
// through which a second start asks the first copy to come to the front.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identity_data();
    void identity();
    void lockIsNamedAsTheJournal();
    void lockIsTakenOnce();
    void lockOfADeadCopyIsTakenOver();
    void lockOfAReusedProcessNumberIsTakenOver();
    void lockThatCannotBeMadeFails();
    void socketPath_data();
    void socketPath();
    void raiseIsAskedAndAnswered();
    void listenerDropsWhatIsNotTheRequest_data();
    void listenerDropsWhatIsNotTheRequest();
    void silentClientsAreCutOffAndBounded();
    void socketIsTheUsersAlone();
    void nobodyListening();

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

namespace {

void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What this process writes into a lock it takes, taken at `path` and let go again.
QByteArray ownLockContent(const QString &path)
{
    QLockFile model(path);
    if (!model.tryLock(0))
        return QByteArray();
    QFile file(model.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestSingleInstance::identity_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");

    // real.ini, a chain top.ini -> mid.ini -> real.ini, a link to a file not there yet, a
    // folder reached through a link.
    QDir().mkpath(path(QStringLiteral("hall")));
    writeAll(path(QStringLiteral("hall/real.ini")), "[Velorina]\n");
    QFile::link(path(QStringLiteral("hall/real.ini")), path(QStringLiteral("mid.ini")));
    QFile::link(path(QStringLiteral("mid.ini")), path(QStringLiteral("top.ini")));
    QFile::link(QStringLiteral("hall/later.ini"), path(QStringLiteral("dangling.ini")));
    QFile::link(path(QStringLiteral("hall")), path(QStringLiteral("linked-hall")));
    const QString real = QFileInfo(path(QStringLiteral("hall/real.ini"))).canonicalFilePath();
    const QString hall = QFileInfo(path(QStringLiteral("hall"))).canonicalFilePath();

    QTest::newRow("the file itself") << path(QStringLiteral("hall/real.ini")) << real;
    QTest::newRow("with dots") << path(QStringLiteral("hall/../hall/./real.ini")) << real;
    QTest::newRow("a missing file")
        << path(QStringLiteral("hall/new.ini")) << hall + QStringLiteral("/new.ini");
#ifndef Q_OS_WIN // QFile::link makes a shortcut there, which no file name goes through
    QTest::newRow("one link") << path(QStringLiteral("mid.ini")) << real;
    QTest::newRow("a chain of links") << path(QStringLiteral("top.ini")) << real;
    QTest::newRow("through a linked folder")
        << path(QStringLiteral("linked-hall/real.ini")) << real;
    QTest::newRow("a link to a file not there yet")
        << path(QStringLiteral("dangling.ini")) << hall + QStringLiteral("/later.ini");
    QTest::newRow("a missing file in a linked folder")
        << path(QStringLiteral("linked-hall/new.ini")) << hall + QStringLiteral("/new.ini");
#endif
}

void TestSingleInstance::identity()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QCOMPARE(settingsIdentity(given), expected);
}

void TestSingleInstance::lockIsNamedAsTheJournal()
{
    const QString real = path(QStringLiteral("name/turnaj.ini"));
    QDir().mkpath(path(QStringLiteral("name")));
    writeAll(real, "");
    const QString state = path(QStringLiteral("state"));

    QString journal = journalFileName(QFileInfo(real).canonicalFilePath());
    journal.replace(QStringLiteral(".journal"), QStringLiteral(".lock"));
    QCOMPARE(instanceLockPath(state, real), state + u'/' + journal);
    QVERIFY(journal.startsWith(QStringLiteral("turnaj-")));
#ifndef Q_OS_WIN // QFile::link makes a shortcut there, which no file name goes through
    // Every name of the file is the one file.
    QVERIFY(QFile::link(real, path(QStringLiteral("name/odkaz.ini"))));
    QCOMPARE(instanceLockPath(state, path(QStringLiteral("name/odkaz.ini"))),
        instanceLockPath(state, real));
#endif
    QVERIFY(instanceLockPath(state, path(QStringLiteral("name/jiny.ini")))
        != instanceLockPath(state, real));
}

void TestSingleInstance::lockIsTakenOnce()
{
    const QString lockPath = path(QStringLiteral("once/state/velorina-1.lock"));
    {
        InstanceLock first(lockPath);
        QCOMPARE(first.take(), InstanceLock::Result::Taken);
        QVERIFY(QFile::exists(lockPath));
#ifndef Q_OS_WIN // where a held lock file stays shut to every other opener
        // Made long ago as far as the clock can tell: still held while its owner lives.
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(
            QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        file.close();
#endif
        InstanceLock second(lockPath);
        QCOMPARE(second.take(), InstanceLock::Result::Held);
    }
    InstanceLock third(lockPath);
    QCOMPARE(third.take(), InstanceLock::Result::Taken);
}

void TestSingleInstance::lockOfADeadCopyIsTakenOver()
{
    const QString lockPath = path(QStringLiteral("dead/velorina-2.lock"));
    QDir().mkpath(path(QStringLiteral("dead")));
#ifdef Q_OS_WIN
    // Windows has no fork: the lock a copy left is made by this process and given the number
    // of a process that has ended, the lock's handle closed with it.
    QProcess ended;
    ended.start(QStringLiteral("cmd.exe"), { QStringLiteral("/c"), QStringLiteral("exit") });
    QVERIFY(ended.waitForStarted());
    const qint64 endedId = ended.processId();
    QVERIFY(ended.waitForFinished());
    QList<QByteArray> lines = ownLockContent(path(QStringLiteral("dead/model.lock"))).split('\n');
    QCOMPARE(lines.first(), QByteArray::number(QCoreApplication::applicationPid()));
    lines.first() = QByteArray::number(endedId);
    writeAll(lockPath, lines.join('\n'));
#else
    const pid_t child = fork();
    if (child == 0) {
        // A copy that takes the lock and dies without a word.
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))
            ::raise(SIGKILL);
        _exit(1);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
#endif
    QVERIFY(QFile::exists(lockPath));

    InstanceLock lock(lockPath);
    QCOMPARE(lock.take(), InstanceLock::Result::Taken);
}

void TestSingleInstance::lockOfAReusedProcessNumberIsTakenOver()
{
    // A lock left by a copy whose process number now belongs to a live copy of the same
    // program (here: this very process), which no longer holds it.
    QDir().mkpath(path(QStringLiteral("reused")));
    const QString lockPath = path(QStringLiteral("reused/velorina-3.lock"));
    const QByteArray content = ownLockContent(path(QStringLiteral("reused/model.lock")));
    QVERIFY(!content.isEmpty());
    writeAll(lockPath, content);
    {
        // Just made: it may be a copy that is starting this instant.
        InstanceLock lock(lockPath);
        QCOMPARE(lock.take(), InstanceLock::Result::Held);
    }
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(
        QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    InstanceLock lock(lockPath);
    QCOMPARE(lock.take(), InstanceLock::Result::Taken);
}

void TestSingleInstance::lockThatCannotBeMadeFails()
{
    writeAll(path(QStringLiteral("blocked")), "a file where the folder should be");
    InstanceLock lock(path(QStringLiteral("blocked/Velorina/velorina-4.lock")));
    QCOMPARE(lock.take(), InstanceLock::Result::Failed);
    QVERIFY2(lock.error().contains(path(QStringLiteral("blocked"))), qPrintable(lock.error()));
}

void TestSingleInstance::socketPath_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("folder");

    QDir().mkpath(path(QStringLiteral("run")));
    const QString state = path(QStringLiteral("state"));
    QTest::newRow("the runtime folder")
        << path(QStringLiteral("run")) << path(QStringLiteral("run"));
    QTest::newRow("no runtime folder") << QString() << state;
    QTest::newRow("a relative runtime folder") << QStringLiteral("run") << state;
    QTest::newRow("a runtime folder that is not there") << path(QStringLiteral("gone")) << state;
}

void TestSingleInstance::socketPath()
{
    QFETCH(QString, runtime);
    QFETCH(QString, folder);
    const QString state = path(QStringLiteral("state"));
    const QString settings = path(QStringLiteral("velorina.ini"));
    const QString socket = instanceSocketPath(runtime, state, settings);
#ifdef Q_OS_WIN
    // A pipe's name, one for each user (state folder) and settings file.
    Q_UNUSED(folder);
    QVERIFY2(!socket.contains(QLatin1Char('/')) && !socket.contains(QLatin1Char('\\')),
        qPrintable(socket));
    QCOMPARE(instanceSocketPath(QString(), state, settings), socket);
    QVERIFY(instanceSocketPath(runtime, path(QStringLiteral("other")), settings) != socket);
#else
    QCOMPARE(QFileInfo(socket).absolutePath(), folder);
#endif
    QVERIFY2(
        QFileInfo(socket).fileName().startsWith(QStringLiteral("velorina-")), qPrintable(socket));
    QVERIFY(instanceSocketPath(runtime, state, path(QStringLiteral("jiny.ini"))) != socket);
    // A socket's path has about a hundred bytes; the name takes little of them.
    QVERIFY(QFileInfo(socket).fileName().size() <= 32);
}

void TestSingleInstance::raiseIsAskedAndAnswered()
{
    const QString socketPath = path(QStringLiteral("raise.socket"));
    // Something left at the path by a copy that died is replaced.
    writeAll(socketPath, "");
    RaiseListener listener;
    QVERIFY2(listener.listen(socketPath), qPrintable(listener.errorString()));
    QSignalSpy raised(&listener, &RaiseListener::raiseRequested);

    std::atomic<int> answer { -1 };
    std::thread second([&] { answer = askToRaise(socketPath, 10000) ? 1 : 0; });
    QTRY_VERIFY_WITH_TIMEOUT(answer != -1, 15000);
    second.join();
    QCOMPARE(answer.load(), 1);
    QCOMPARE(raised.count(), 1);
}

void TestSingleInstance::listenerDropsWhatIsNotTheRequest_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("another word") << QByteArray("hello\n");
    QTest::newRow("the word without its line end, then more") << QByteArray("raiseraiseraise!!");
    QTest::newRow("the word twice") << QByteArray("raise\nraise\n");
    QTest::newRow("long garbage") << QByteArray(100000, 'x');
    QTest::newRow("the word with a blank") << QByteArray("raise \n");
}

void TestSingleInstance::listenerDropsWhatIsNotTheRequest()
{
    QFETCH(QByteArray, message);
    const QString socketPath = path(QStringLiteral("garbage.socket"));
    RaiseListener listener;
    QVERIFY(listener.listen(socketPath));
    QSignalSpy raised(&listener, &RaiseListener::raiseRequested);

    QLocalSocket client;
    QSignalSpy gone(&client, &QLocalSocket::disconnected);
    client.connectToServer(socketPath);
    QVERIFY(client.waitForConnected(5000));
    client.write(message);
    // Closed well before the deadline: the listener saw enough to drop it.
    QTRY_VERIFY_WITH_TIMEOUT(gone.count() == 1, RaiseListener::DeadlineMs - 500);
    const bool twice = message == "raise\nraise\n";
    QCOMPARE(raised.count(), twice ? 1 : 0);
    if (!twice)
        QVERIFY(!client.readAll().contains("ok"));
}

void TestSingleInstance::silentClientsAreCutOffAndBounded()
{
    const QString socketPath = path(QStringLiteral("silent.socket"));
    RaiseListener listener;
    QVERIFY(listener.listen(socketPath));
    QSignalSpy raised(&listener, &RaiseListener::raiseRequested);

    // More clients than the listener keeps, all silent.
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    std::vector<std::unique_ptr<QSignalSpy>> gone;
    for (int i = 0; i < RaiseListener::MaxConnections + 3; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        gone.push_back(
            std::make_unique<QSignalSpy>(clients.back().get(), &QLocalSocket::disconnected));
        clients.back()->connectToServer(socketPath);
        QVERIFY(clients.back()->waitForConnected(5000));
    }
    const auto closed = [&gone] {
        return int(std::count_if(
            gone.begin(), gone.end(), [](const auto &spy) { return spy->count() > 0; }));
    };
    // The ones beyond the bound go at once; the rest at the deadline.
    QTRY_COMPARE_WITH_TIMEOUT(closed(), 3, RaiseListener::DeadlineMs / 2);
    QTRY_COMPARE_WITH_TIMEOUT(
        closed(), RaiseListener::MaxConnections + 3, RaiseListener::DeadlineMs * 3);
    QCOMPARE(raised.count(), 0);

    // And the door is open again.
    QLocalSocket client;
    client.connectToServer(socketPath);
    QVERIFY(client.waitForConnected(5000));
    client.write("raise\n");
    QTRY_COMPARE(raised.count(), 1);
    QTRY_VERIFY(client.canReadLine());
    QCOMPARE(client.readLine(), QByteArray("ok\n"));
}

void TestSingleInstance::socketIsTheUsersAlone()
{
    const QString socketPath = path(QStringLiteral("private.socket"));
    RaiseListener listener;
    QVERIFY(listener.listen(socketPath));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(socketPath).permissions() & others, QFileDevice::Permissions());
}

void TestSingleInstance::nobodyListening()
{
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!askToRaise(path(QStringLiteral("nobody.socket")), 5000));
    QVERIFY(clock.elapsed() < 4000);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
