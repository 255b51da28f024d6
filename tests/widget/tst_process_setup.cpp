#include "platform/process_setup.h"
#include "platform/version.h"
#include "version_number.h"

#include <QtTest>

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

// The start-up settings of the process: the window's thread on the first processor, a
// raised priority where the system grants it, and the version compiled in.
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
}

void TestProcessSetup::raisesPriorityOrLeavesIt()
{
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, 0);
    QCOMPARE(errno, 0);

    raiseProcessPriority();

    const int after = getpriority(PRIO_PROCESS, 0);
    // Granted: above normal. Refused (no right to raise it): untouched, and no failure.
    QVERIFY2(after == -5 || after == before,
        qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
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
