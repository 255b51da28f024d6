#include "platform/process_setup.h"
#include "platform/version.h"
#include "version_number.h"

#include <QFile>
#include <QtTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

// The start-up settings of the process: the window's thread on the first processor, a
// raised priority where the system grants it, and the version compiled in.
namespace {

#ifndef Q_OS_WIN

// Whether this process may lower its nice value to -5: root, the CAP_SYS_NICE capability
// (bit 23 of the effective set), or a nice limit that reaches it (RLIMIT_NICE is 20 - nice).
bool mayRaisePriorityTo(int nice)
{
    if (geteuid() == 0)
        return true;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("CapEff:")
                && (line.mid(7).trimmed().toULongLong(nullptr, 16) >> 23) & 1)
                return true;
        }
    }
    rlimit limit {};
    return getrlimit(RLIMIT_NICE, &limit) == 0
        && (limit.rlim_cur == RLIM_INFINITY || rlim_t(20 - nice) <= limit.rlim_cur);
}
#endif

} // namespace

class TestProcessSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bindsThreadToFirstProcessor();
    void raisesPriorityOrLeavesIt();
    void versionIsCompiledIn();
};

void TestProcessSetup::bindsThreadToFirstProcessor()
{
#ifdef Q_OS_WIN
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    QVERIFY(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    if (!(process & 1))
        QSKIP("processor 0 is not available to this process");

    bindThreadToFirstProcessor();

    // The system tells a thread's mask only as the one a new mask replaces.
    QCOMPARE(SetThreadAffinityMask(GetCurrentThread(), process), DWORD_PTR(1));
#else
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (!CPU_ISSET(0, &allowed))
        QSKIP("processor 0 is not available to this process");

    bindThreadToFirstProcessor();

    cpu_set_t now;
    CPU_ZERO(&now);
    QCOMPARE(pthread_getaffinity_np(pthread_self(), sizeof now, &now), 0);
    QCOMPARE(CPU_COUNT(&now), 1);
    QVERIFY(CPU_ISSET(0, &now));
#endif
}

void TestProcessSetup::raisesPriorityOrLeavesIt()
{
#ifdef Q_OS_WIN
    raiseProcessPriority();

    // Above normal is granted to every process on Windows.
    QCOMPARE(GetPriorityClass(GetCurrentProcess()), DWORD(ABOVE_NORMAL_PRIORITY_CLASS));
#else
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, 0);
    QCOMPARE(errno, 0);

    raiseProcessPriority();

    const int after = getpriority(PRIO_PROCESS, 0);
    // Granted: above normal. Refused (no right to raise it): untouched, and no failure.
    QVERIFY2(after == -5 || after == before,
        qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    // Where the system grants it, the raise must have happened.
    if (mayRaisePriorityTo(-5))
        QCOMPARE(after, -5);
    else
        QCOMPARE(after, before);
#endif
}

void TestProcessSetup::versionIsCompiledIn()
{
    // The library carries the project's version of this build, in its dotted form.
    QCOMPARE(compiledVersion(), QStringLiteral(VELORINA_VERSION));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+){1,3}$"))
                 .match(compiledVersion())
                 .hasMatch(),
        qPrintable(compiledVersion()));
}

QTEST_MAIN(TestProcessSetup)
#include "tst_process_setup.moc"
