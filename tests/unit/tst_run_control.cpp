/*
 * Table-driven checks of two functions: endNoticeSuffix, which picks a text by kind, and
 * tenthsToShow, which decides the count of tenths a clock tick shows. The second matters when a
 * late tick jumps over the stop text: the count to show is then the one at which the clock read
 * that text, not the current one. A _data method fills a table, and Qt Test runs the method of the
 * same name once per row, fetching the columns by name.
 */
#include "clock/run_control.h"

#include <QTest>

class TestRunControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suffixes_data();
    void suffixes();
    void findsAStopTextPassedBetweenTicks_data();
    void findsAStopTextPassedBetweenTicks();
};

void TestRunControl::suffixes_data()
{
    // Kinds -1 and 3 lie just outside 0 to 2, so the function has to accept an index its list does
    // not hold. The leading blank is part of the suffix.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("timeout") << 0 << " TIMEOUTU";
    QTest::newRow("game") << 1 << " HRY";
    QTest::newRow("break") << 2 << " PŘESTÁVKY";
    QTest::newRow("none") << -1 << "";
    QTest::newRow("past the list") << 3 << "";
}

void TestRunControl::suffixes()
{
    QFETCH(int, kind);
    QFETCH(QString, suffix);
    QCOMPARE(endNoticeSuffix(kind), suffix);
}

void TestRunControl::findsAStopTextPassedBetweenTicks_data()
{
    // base is the starting time in tenths; examined and current are the counts elapsed at the
    // previous tick and at this one. The clock reads base plus or minus the count, wrapped at
    // 60000 tenths (100 minutes).
    QTest::addColumn<qint64>("base");
    QTest::addColumn<bool>("down");
    QTest::addColumn<qint64>("examined");
    QTest::addColumn<qint64>("current");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<qint64>("shown");

    const QString colonDot = QStringLiteral(":.");
    QTest::newRow("tick on the stop text")
        << qint64(0) << false << qint64(4) << qint64(5) << "00:00.5" << colonDot << qint64(5);
    QTest::newRow("stop text still ahead")
        << qint64(0) << false << qint64(3) << qint64(4) << "00:00.5" << colonDot << qint64(4);
    // Counts 4 to 7 are new to this tick and the clock read 00:00.5 at 5, so 5 is shown instead of
    // 7.
    QTest::newRow("jumped over, counting up")
        << qint64(0) << false << qint64(3) << qint64(7) << "00:00.5" << colonDot << qint64(5);
    QTest::newRow("jumped over by one")
        << qint64(0) << false << qint64(4) << qint64(6) << "00:00.5" << colonDot << qint64(5);
    // The search starts after examined: a match at 5 was dealt with by the last tick and must not
    // hold the clock again.
    QTest::newRow("seen by the previous tick")
        << qint64(0) << false << qint64(5) << qint64(7) << "00:00.5" << colonDot << qint64(7);
    QTest::newRow("jumped over, counting down")
        << qint64(600) << true << qint64(0) << qint64(3) << "00:59.8" << colonDot << qint64(2);
    // 0 - 2 wraps to 59998 tenths, which reads 99:59.8.
    QTest::newRow("down across the wrap")
        << qint64(0) << true << qint64(0) << qint64(3) << "99:59.8" << colonDot << qint64(2);
    QTest::newRow("up across the wrap")
        << qint64(59998) << false << qint64(0) << qint64(5) << "00:00.1" << colonDot << qint64(3);
    // An examined count of -1 leaves count 0 still to be looked at, and 7545 tenths reads 12:34.5
    // at once.
    QTest::newRow("first tick late, start equals stop")
        << qint64(7545) << false << qint64(-1) << qint64(2) << "12:34.5" << colonDot << qint64(0);
    QTest::newRow("first tick late, down")
        << qint64(600) << true << qint64(-1) << qint64(4) << "00:59.9" << colonDot << qint64(1);
    // Count 5 lies before examined, so the next match is one cycle on: 5 + 60000 = 60005, still
    // within 60020.
    QTest::newRow("passed before the edit comes round a cycle later")
        << qint64(0) << false << qint64(10) << qint64(60020) << "00:00.5" << colonDot
        << qint64(60005);
    QTest::newRow("passed before the edit, within the cycle")
        << qint64(0) << false << qint64(10) << qint64(100) << "00:00.5" << colonDot << qint64(100);
    QTest::newRow("the clock's own separators")
        << qint64(0) << false << qint64(3) << qint64(7) << "00.00,5"
        << ".," << qint64(5);
    QTest::newRow("other separators than the clock's")
        << qint64(0) << false << qint64(3) << qint64(7) << "00.00,5" << colonDot << qint64(7);
    // 590 + 10 reads 01:00.0, so no count gives 00:60.0 and current comes back unchanged.
    QTest::newRow("seconds above 59 never shown")
        << qint64(590) << false << qint64(0) << qint64(20) << "00:60.0" << colonDot << qint64(20);
    QTest::newRow("blank digit") << qint64(0) << false << qint64(3) << qint64(7) << "00:0 .5"
                                 << colonDot << qint64(7);
    QTest::newRow("too long") << qint64(0) << false << qint64(3) << qint64(7) << "00:00.5 "
                              << colonDot << qint64(7);
    // 60399 + 1 = 60400; less one cycle that is 400 tenths, or 00:40.0.
    QTest::newRow("start beyond 99:59.9")
        << qint64(60399) << false << qint64(0) << qint64(3) << "00:40.0" << colonDot << qint64(1);
    QTest::newRow("no time passed")
        << qint64(0) << false << qint64(5) << qint64(5) << "00:00.5" << colonDot << qint64(5);
    // With current below examined there is no new count to search, so current is returned.
    QTest::newRow("clock went back")
        << qint64(0) << false << qint64(9) << qint64(3) << "00:00.2" << colonDot << qint64(3);
}

void TestRunControl::findsAStopTextPassedBetweenTicks()
{
    QFETCH(qint64, base);
    QFETCH(bool, down);
    QFETCH(qint64, examined);
    QFETCH(qint64, current);
    QFETCH(QString, stop);
    QFETCH(QString, separators);
    QFETCH(qint64, shown);
    // The two characters are split into the separator after the minutes and the one before the
    // tenths.
    QCOMPARE(
        tenthsToShow(base, down, examined, current, stop, separators.left(1), separators.mid(1, 1)),
        shown);
}

QTEST_GUILESS_MAIN(TestRunControl)
#include "tst_run_control.moc"
