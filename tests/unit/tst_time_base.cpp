/*
 * Checks how a counter reading becomes milliseconds and then tenths of a second, and when the
 * 32-bit fallback is used in place of the counter. Most cases drive a TimeBase through a
 * FakeTimeSource with values set by hand: the source is filled, readFrequency() stores the rate,
 * and CasovacAkt() converts a reading. Elapsed time is such a reading less CasStartu, cut to
 * tenths by elapsedTenths() and applied to a start value by runningValue(). One case compares
 * SystemTimeSource with the operating system's own clocks.
 */
#include "clock/time_base.h"
#include "support/fake_time_source.h"

#include <QTest>

#include <ctime>
#include <limits>
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

class TestTimeBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsMilliseconds_data();
    void readsMilliseconds();
    void matchesThePlainProductWhereItFits();
    void readsTheFrequencyOnce();
    void eachReadingChoosesItsSourceAnew();
    void elapsedSinceTheStart();
    void fallbackStillAdvancesATenthPer100Ms();
    void systemSourceIsMonotonicAndInNanoseconds();
    void runningValue_data();
    void runningValue();
};

void TestTimeBase::readsMilliseconds_data()
{
    QTest::addColumn<qint64>("frequency");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<quint32>("fallback");
    QTest::addColumn<qint64>("milliseconds");

    const qint64 highest = std::numeric_limits<qint64>::max();
    const qint64 day = 86400;

    QTest::newRow("millisecond counter")
        << qint64(1000) << qint64(12345) << false << 7u << qint64(12345);
    QTest::newRow("nanoseconds") << qint64(1000000000) << qint64(1500000000) << false << 7u
                                 << qint64(1500);
    // 2 * 1000 / 3 is 666.67, which is cut to 666 and not rounded to 667.
    QTest::newRow("truncates") << qint64(3) << qint64(2) << false << 7u << qint64(666);
    // -1000 / 3 gives -333; rounding down would give -334.
    QTest::newRow("truncates towards zero")
        << qint64(3) << qint64(-1) << false << 7u << qint64(-333);
    QTest::newRow("under a millisecond")
        << qint64(10000000) << qint64(9999) << false << 7u << qint64(0);
    // 40 days at 3 GHz: counter * 1000 would leave the 64-bit range.
    QTest::newRow("3 GHz after 40 days") << qint64(3000000000) << 40 * day * 3000000000 + 2999999999
                                         << false << 7u << 40 * day * 1000 + 999;
    QTest::newRow("highest nanosecond count")
        << qint64(1000000000) << highest << false << 7u << qint64(9223372036854);
    // The remainder times 1000 does not fit in 64 bits at this rate.
    QTest::newRow("rate above 9.2e15") << qint64(1000000000000000000) << qint64(9200000000000000000)
                                       << false << 7u << qint64(9200);
    // The readable-looking 12345 is ignored, and the fallback comes back as it stands, not scaled
    // by the rate.
    QTest::newRow("failed reading")
        << qint64(1000) << qint64(12345) << true << 4321u << qint64(4321);
    // Taken as a signed 32-bit number this fallback would widen to -1.
    QTest::newRow("fallback widened without sign")
        << qint64(1000) << qint64(12345) << true << 0xFFFFFFFFu << qint64(4294967295);
    // A rate of 0 selects the fallback although the counter itself can be read, since nothing can
    // be divided by it.
    QTest::newRow("no frequency") << qint64(0) << qint64(12345) << false << 4321u << qint64(4321);
}

void TestTimeBase::readsMilliseconds()
{
    QFETCH(qint64, frequency);
    QFETCH(qint64, counter);
    QFETCH(bool, fails);
    QFETCH(quint32, fallback);
    QFETCH(qint64, milliseconds);

    FakeTimeSource source;
    source.frequency = frequency;
    source.counter = counter;
    source.counterFails = fails;
    source.fallback = fallback;
    TimeBase base(&source);
    // Has to come before the reading: until then FrekvenceCitace is 0, which selects the fallback.
    base.readFrequency();
    QCOMPARE(base.CasovacAkt(), milliseconds);
}

void TestTimeBase::matchesThePlainProductWhereItFits()
{
    const qint64 frequencies[] = { 1, 3, 7, 1000, 1024, 3579545, 10000000, 1000000000, 3000000000 };
    for (const qint64 frequency : frequencies) {
        // The highest count whose product with 1000 still fits in 64 bits, 9223372036854775. Up to
        // it, and down to its negative, the plain expression below cannot overflow and can serve
        // as the reference.
        const qint64 limit = std::numeric_limits<qint64>::max() / 1000;
        const qint64 counters[] = { 0, 1, frequency - 1, frequency, frequency + 1, 12345, limit - 1,
            limit, -limit, -frequency - 1 };
        for (const qint64 counter : counters) {
            // The message names the pair that failed, because these loops have no data rows to
            // identify it.
            if (counterMilliseconds(counter, frequency) != counter * 1000 / frequency)
                QFAIL(qPrintable(QStringLiteral("%1 at %2").arg(counter).arg(frequency)));
        }
    }
}

void TestTimeBase::readsTheFrequencyOnce()
{
    FakeTimeSource source;
    source.frequency = 2000;
    source.counter = 5000;
    TimeBase base(&source);
    QCOMPARE(base.FrekvenceCitace, qint64(0));
    base.readFrequency();
    QCOMPARE(base.FrekvenceCitace, qint64(2000));
    QCOMPARE(base.CasovacAkt(), qint64(2500));
    // The rate read at start-up is the one every reading uses.
    source.frequency = 1000;
    // Reading the rate again would turn the same count of 5000 into 5000 ms.
    QCOMPARE(base.CasovacAkt(), qint64(2500));
}

// A failure is not remembered: the next good reading goes back to the counter. Nothing aligns the
// two sources either, so the value jumps from 90000 to 100 and back.
void TestTimeBase::eachReadingChoosesItsSourceAnew()
{
    FakeTimeSource source;
    source.counter = 90000;
    source.fallback = 100;
    TimeBase base(&source);
    base.readFrequency();
    QCOMPARE(base.CasovacAkt(), qint64(90000));
    source.counterFails = true;
    QCOMPARE(base.CasovacAkt(), qint64(100));
    source.counterFails = false;
    QCOMPARE(base.CasovacAkt(), qint64(90000));
}

void TestTimeBase::elapsedSinceTheStart()
{
    FakeTimeSource source;
    source.counter = 5000;
    TimeBase base(&source);
    base.readFrequency();
    base.CasStartu = base.CasovacAkt();
    QCOMPARE(base.CasovacRozdil(), qint64(0));
    source.advanceMs(1999);
    QCOMPARE(base.CasovacRozdil(), qint64(1999));
    QCOMPARE(elapsedTenths(base.CasovacRozdil()), qint64(19));
    // A reading from the other source is subtracted all the same.
    source.counterFails = true;
    // advanceMs() has moved the fallback as well, to 1999, while CasStartu still holds the
    // counter's 5000. The difference is -3001, neither clamped nor corrected.
    QCOMPARE(base.CasovacRozdil(), qint64(1999) - 5000);
}

void TestTimeBase::fallbackStillAdvancesATenthPer100Ms()
{
    FakeTimeSource source;
    source.counterFails = true;
    source.fallback = 5000;
    TimeBase base(&source);
    base.readFrequency();
    base.CasStartu = base.CasovacAkt();
    for (qint64 tenth = 1; tenth <= 5; ++tenth) {
        // 99 ms into each tenth the old count must still stand, and the next millisecond must
        // complete it. This pins the boundary from both sides.
        source.advanceMs(99);
        QCOMPARE(elapsedTenths(base.CasovacRozdil()), tenth - 1);
        source.advanceMs(1);
        QCOMPARE(elapsedTenths(base.CasovacRozdil()), tenth);
    }
}

void TestTimeBase::systemSourceIsMonotonicAndInNanoseconds()
{
    SystemTimeSource source;
#ifdef Q_OS_WIN
    // The performance counter's rate is the machine's (10 MHz on recent Windows and Wine).
    LARGE_INTEGER frequency;
    QVERIFY(QueryPerformanceFrequency(&frequency));
    QVERIFY(frequency.QuadPart > 0);
    QCOMPARE(source.counterFrequency(), qint64(frequency.QuadPart));
#else
    QCOMPARE(source.counterFrequency(), qint64(1000000000));
#endif
    qint64 first = 0;
    qint64 second = 0;
    QVERIFY(source.readCounter(first));
    QVERIFY(source.readCounter(second));
    QVERIFY(second >= first);
    // Two fallback readings in a row differ by little, across its 32-bit wrap too.
    const quint32 before = source.fallbackMilliseconds();
    const quint32 after = source.fallbackMilliseconds();
    QVERIFY(quint32(after - before) < 1000);
    // Catches a fallback that just returns 0. One zero is allowed, since the 32-bit count passes
    // through it when it wraps.
    QVERIFY(before != 0 || after != 0);
    // The fallback is the boot-time clock in milliseconds, kept to 32 bits: a reading lies
    // between two readings of that clock taken around it.
    const auto bootMs = [] {
#ifdef Q_OS_WIN
        return quint32(GetTickCount());
#else
        timespec now {};
        clock_gettime(CLOCK_BOOTTIME, &now);
        // Multiplied in 64 bits and cut to 32 only at the end, so it wraps as the fallback does:
        // 4294968 s is 4294968000 ms, which is kept as 704.
        return quint32(quint64(now.tv_sec) * 1000 + quint64(now.tv_nsec) / 1000000);
#endif
    };
    const quint32 low = bootMs();
    const quint32 reading = source.fallbackMilliseconds();
    const quint32 high = bootMs();
    // Unsigned differences keep the check valid across the wrap: with low 4294967290, reading 5
    // and high 10 it compares 11 with 16. A reading before low would give a huge difference and
    // fail.
    QVERIFY2(quint32(reading - low) <= quint32(high - low),
        qPrintable(QStringLiteral("%1 not within %2..%3").arg(reading).arg(low).arg(high)));
}

void TestTimeBase::runningValue_data()
{
    QTest::addColumn<qint64>("base");
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<bool>("down");
    QTest::addColumn<qint64>("value");

    QTest::newRow("99 ms up") << qint64(0) << qint64(99) << false << qint64(0);
    QTest::newRow("100 ms up") << qint64(0) << qint64(100) << false << qint64(1);
    QTest::newRow("1999 ms up") << qint64(0) << qint64(1999) << false << qint64(19);
    QTest::newRow("100 ms down from a minute") << qint64(600) << qint64(100) << true << qint64(599);
    QTest::newRow("down past zero") << qint64(0) << qint64(100) << true << qint64(-1);
    // 250 ms is 2 whole tenths, and 59999 + 2 stays 60001. The value is not wrapped at the 60000
    // tenths of the 100-minute cycle, just as the row above stays at -1.
    QTest::newRow("up past the cycle") << qint64(59999) << qint64(250) << false << qint64(60001);
}

void TestTimeBase::runningValue()
{
    QFETCH(qint64, base);
    QFETCH(qint64, milliseconds);
    QFETCH(bool, down);
    QFETCH(qint64, value);
    // The :: is needed because the test slot of the same name hides the free function inside the
    // class.
    QCOMPARE(::runningValue(base, elapsedTenths(milliseconds), down), value);
}

QTEST_GUILESS_MAIN(TestTimeBase)
#include "tst_time_base.moc"
