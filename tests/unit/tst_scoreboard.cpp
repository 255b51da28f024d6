/*
 * Table-driven checks of the scoreboard's plain rules: the range and clamping of the counters,
 * their captions, which marks and period numbers are shown, and how digit size turns into font
 * sizes and widths. The functions are called with plain values, without any window. Each _data
 * method builds the table for the method named without that ending, which Qt Test calls once per
 * row. Column names and types in the two must agree, since QFETCH looks the values up by name.
 */
#include "scoreboard/counters.h"
#include "scoreboard/digit_size.h"
#include "scoreboard/indicators.h"

#include <QTest>

// Registers the enum with Qt's meta-type system so that it can be a column type in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Counter)

class TestScoreboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ranges_data();
    void ranges();
    void assignmentClamps_data();
    void assignmentClamps();
    void captions_data();
    void captions();
    void timeoutRow_data();
    void timeoutRow();
    void period_data();
    void period();
    void fontSizes_data();
    void fontSizes();
    void sizeClamp_data();
    void sizeClamp();
    void halfWidths_data();
    void halfWidths();
};

void TestScoreboard::ranges_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<int>("maxLength");

    // Columns run minimum, maximum, start, typing, maxLength. Scores take three characters and can
    // be typed; the other counters stop at 9 and cannot. The period is the one counter that starts
    // at 1, though 0 is still within its range.
    QTest::newRow("home score") << Counter::SkoreDomaci << 0 << 999 << 0 << true << 3;
    QTest::newRow("guest score") << Counter::SkoreHoste << 0 << 999 << 0 << true << 3;
    QTest::newRow("period") << Counter::CastUtkani << 0 << 9 << 1 << false << 1;
    QTest::newRow("home penalties") << Counter::TrestySetyDomaci << 0 << 9 << 0 << false << 1;
    QTest::newRow("guest penalties") << Counter::TrestySetyHoste << 0 << 9 << 0 << false << 1;
    QTest::newRow("home timeouts") << Counter::TimeoutyDomaci << 0 << 9 << 0 << false << 1;
    QTest::newRow("guest timeouts") << Counter::TimeoutyHoste << 0 << 9 << 0 << false << 1;
}

void TestScoreboard::ranges()
{
    QFETCH(Counter, counter);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(bool, typing);
    QFETCH(int, maxLength);

    const CounterRange range = counterRange(counter);
    QCOMPARE(range.minimum, minimum);
    QCOMPARE(range.maximum, maximum);
    QCOMPARE(range.start, start);
    QCOMPARE(range.typing, typing);
    QCOMPARE(range.maxLength, maxLength);
    // The widest value fits the field's characters.
    QCOMPARE(QString::number(range.maximum).size(), maxLength);
}

void TestScoreboard::assignmentClamps_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    // Values outside the range go to the nearer end, not back to the start value: -5 becomes 0,
    // 1000 becomes 999, and a period of 10 becomes 9.
    QTest::newRow("typed -5 score") << Counter::SkoreDomaci << -5 << 0;
    QTest::newRow("typed 1000 score") << Counter::SkoreHoste << 1000 << 999;
    QTest::newRow("score inside") << Counter::SkoreHoste << 512 << 512;
    QTest::newRow("period 10") << Counter::CastUtkani << 10 << 9;
    QTest::newRow("timeouts -1") << Counter::TimeoutyDomaci << -1 << 0;
    QTest::newRow("penalties 7") << Counter::TrestySetyHoste << 7 << 7;
}

void TestScoreboard::assignmentClamps()
{
    QFETCH(Counter, counter);
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(clampCounter(counter, value), expected);
}

void TestScoreboard::captions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");

    // Captions are plain decimal without padding. The function does not clamp either, so -5 and
    // 1000 come out as given; keeping a value in range is the job of clampCounter.
    QTest::newRow("zero") << 0 << QStringLiteral("0");
    QTest::newRow("one digit") << 7 << QStringLiteral("7");
    QTest::newRow("two digits") << 12 << QStringLiteral("12");
    QTest::newRow("three digits") << 999 << QStringLiteral("999");
    QTest::newRow("round ten") << 10 << QStringLiteral("10");
    QTest::newRow("negative") << -5 << QStringLiteral("-5");
    QTest::newRow("typed 1000") << 1000 << QStringLiteral("1000");
}

void TestScoreboard::captions()
{
    QFETCH(int, value);
    QFETCH(QString, caption);
    QCOMPARE(counterCaption(value), caption);
}

void TestScoreboard::timeoutRow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("marks"); // mark 1 first; '#' shown, '.' hidden

    QTest::newRow("0") << 0 << QStringLiteral(".........");
    QTest::newRow("1") << 1 << QStringLiteral("#........");
    QTest::newRow("3") << 3 << QStringLiteral("###......");
    QTest::newRow("8") << 8 << QStringLiteral("########.");
    QTest::newRow("9") << 9 << QStringLiteral("#########");
}

void TestScoreboard::timeoutRow()
{
    QFETCH(int, count);
    QFETCH(QString, marks);
    // A row text of another length would mean that kTimeoutMarks changed and the table has to
    // follow.
    QCOMPARE(marks.size(), kTimeoutMarks);
    QString shown;
    // Marks are numbered from 1, and a mark is shown while its number does not exceed the count: a
    // count of 3 shows marks 1, 2 and 3. Joining the answers into one text lets a failure show the
    // whole row.
    for (int number = 1; number <= kTimeoutMarks; ++number)
        shown += timeoutMarkShown(count, number) ? QLatin1Char('#') : QLatin1Char('.');
    QCOMPARE(shown, marks);
}

void TestScoreboard::period_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("shown");

    // Period 0 is a valid counter value that shows nothing; the first one visible is 1.
    QTest::newRow("0 hides") << 0 << false;
    QTest::newRow("1 shows") << 1 << true;
    QTest::newRow("9 shows") << 9 << true;
}

void TestScoreboard::period()
{
    QFETCH(int, period);
    QFETCH(bool, shown);
    QCOMPARE(periodShown(period), shown);
}

void TestScoreboard::fontSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");

    // The large font equals the size. The small one is half of it, rounded down to a multiple of
    // 5: 25 halves to 12.5 and gives 10, 295 halves to 147.5 and gives 145.
    QTest::newRow("10") << 10 << 10 << 5;
    QTest::newRow("15") << 15 << 15 << 5;
    QTest::newRow("25") << 25 << 25 << 10;
    QTest::newRow("30") << 30 << 30 << 15;
    QTest::newRow("35") << 35 << 35 << 15;
    QTest::newRow("40") << 40 << 40 << 20;
    QTest::newRow("295") << 295 << 295 << 145;
    QTest::newRow("300") << 300 << 300 << 150;
}

void TestScoreboard::fontSizes()
{
    QFETCH(int, size);
    QFETCH(int, large);
    QFETCH(int, small);
    QCOMPARE(largeFontPoints(size), large);
    QCOMPARE(smallFontPoints(size), small);
}

void TestScoreboard::sizeClamp_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");

    // The limits 10 and 300 are themselves allowed, and sizes beyond them move to the nearer
    // limit.
    QTest::newRow("5 below") << 5 << 10;
    QTest::newRow("10 lowest") << 10 << 10;
    QTest::newRow("30 design") << DigitSize::Design << 30;
    QTest::newRow("300 highest") << 300 << 300;
    QTest::newRow("1000 above") << 1000 << 300;
    QTest::newRow("negative") << -40 << 10;
}

void TestScoreboard::sizeClamp()
{
    QFETCH(int, size);
    QFETCH(int, expected);
    QCOMPARE(clampDigitSize(size), expected);
    // Does not depend on the row; it pins the step, whose multiples the font size table is built
    // on.
    QCOMPARE(DigitSize::Step, 5);
}

void TestScoreboard::halfWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("half");

    // Halving rounds down: 917 gives 458 twice and leaves 1 over, while a width of 1 gives 0 and
    // leaves the whole pixel.
    QTest::newRow("design band") << 916 << 458;
    QTest::newRow("odd band") << 917 << 458;
    QTest::newRow("one pixel") << 1 << 0;
    QTest::newRow("empty") << 0 << 0;
}

void TestScoreboard::halfWidths()
{
    QFETCH(int, width);
    QFETCH(int, half);
    QCOMPARE(halfWidth(width), half);
    // Two halves never exceed the band; an odd band keeps one column of its own.
    QCOMPARE(width - 2 * halfWidth(width), width % 2);
}

// No application object is created, so code tested here must not rely on one.
QTEST_APPLESS_MAIN(TestScoreboard)
#include "tst_scoreboard.moc"
