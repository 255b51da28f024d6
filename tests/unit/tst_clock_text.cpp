/*
 * Checks the conversion between the clock text, written as 00:00.0, and a count of tenths of a
 * second. CasTextNaDesetiny() reads a text by fixed positions and raises an Error for a piece that
 * is no integer; DesetinyNaCasText() wraps any count into a cycle of 60000 tenths and gives a full
 * and a short text. Tables cover both directions with their edge cases, and the last test joins
 * them by formatting and reading back the whole cycle.
 */
#include "clock/clock_text.h"
#include "clock/error.h"

#include <QTest>

#include <limits>

class TestClockText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void refusesPiecesThatAreNoIntegers_data();
    void refusesPiecesThatAreNoIntegers();
    void formats_data();
    void formats();
    void everyShownValueReadsBackAsItself();
};

// Minutes are characters 1 and 2, seconds 4 and 5, tenths 7. The result is minutes * 600 + seconds
// * 10 + tenths, so "05:07.3" gives 3000 + 70 + 3 = 3073.
void TestClockText::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("tenths");

    QTest::newRow("zero time") << "00:00.0" << qint64(0);
    QTest::newRow("end of the cycle") << "99:59.9" << qint64(59999);
    QTest::newRow("05:07.3") << "05:07.3" << qint64(3073);
    QTest::newRow("12:34.5") << "12:34.5" << qint64(7545);
    QTest::newRow("separators are not read") << "05x07y3" << qint64(3073);
    QTest::newRow("blank separators") << "05 07 3" << qint64(3073);
    // Reading does not wrap or check a range: 99 * 600 + 99 * 10 + 9 = 60399, which is more than a
    // cycle.
    QTest::newRow("seconds above 59 are counted as written") << "99:99.9" << qint64(60399);
    // A sign belongs to its own piece and not to the whole time, so the tenths are still added:
    // -600 - 50 + 3 = -647.
    QTest::newRow("signed pieces") << "-1:-5.3" << qint64(-600 - 50 + 3);
    QTest::newRow("plus sign") << "+1:+0.0" << qint64(600);
    QTest::newRow("minus zero") << "-0:00.0" << qint64(0);
    // The characters after the seventh are ignored: 600 + 20 + 3 = 623, and "456" plays no part.
    QTest::newRow("longer text reads its first seven") << "01:02.3456" << qint64(623);
}

void TestClockText::parses()
{
    QFETCH(QString, text);
    QFETCH(qint64, tenths);
    QCOMPARE(CasTextNaDesetiny(text), tenths);
}

// The message quotes the piece that failed, blanks included, and not the whole text. In "12:3 .5"
// the minutes are fine, so the seconds piece '3 ' is the one named.
void TestClockText::refusesPiecesThatAreNoIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("blank tens of minutes") << " 2:34.5"
                                           << "' 2' is not a valid integer value";
    QTest::newRow("blank minutes") << "  :34.5"
                                   << "'  ' is not a valid integer value";
    QTest::newRow("blank seconds digit") << "12:3 .5"
                                         << "'3 ' is not a valid integer value";
    QTest::newRow("blank tenths") << "12:34. "
                                  << "' ' is not a valid integer value";
    // The text ends before the tenths, so that piece is empty; a short text must raise the same
    // error as a wrong one.
    QTest::newRow("empty tenths") << "12:34."
                                  << "'' is not a valid integer value";
    QTest::newRow("empty text") << ""
                                << "'' is not a valid integer value";
    QTest::newRow("letters") << "ab:cd.e"
                             << "'ab' is not a valid integer value";
    QTest::newRow("sign alone") << "12:34.-"
                                << "'-' is not a valid integer value";
    QTest::newRow("sign after a digit") << "1-:34.5"
                                        << "'1-' is not a valid integer value";
    QTest::newRow("mask blank") << "12:_4.5"
                                << "'_4' is not a valid integer value";
    // A digit by Unicode's account, but just the digits 0 to 9 are accepted.
    QTest::newRow("other script's digit") << "12:34.\u0665"
                                          << "'\u0665' is not a valid integer value";
}

void TestClockText::refusesPiecesThatAreNoIntegers()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        // The result is dropped because the call has to throw. The line after it is reached just
        // when no error came, and an exception of another type is not caught here and fails the
        // test as well.
        CasTextNaDesetiny(text);
        QFAIL("no error raised");
    } catch (const Error &error) {
        QCOMPARE(error.kind(), QStringLiteral("EConvertError"));
        QCOMPARE(error.message(), message);
    }
}

void TestClockText::formats_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("separator1");
    QTest::addColumn<QString>("separator2");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<qint64>("wrapped");

    // Written out as a number and not taken from DesetinyCyklu, so the expected values do not move
    // with that constant.
    const qint64 cycle = 60000;
    const qint64 highest = std::numeric_limits<qint64>::max();
    const qint64 lowest = std::numeric_limits<qint64>::min();
    const QString colon = QStringLiteral(":");
    const QString dot = QStringLiteral(".");

    QTest::newRow("zero") << qint64(0) << colon << dot << "00:00.0"
                          << "00:00" << qint64(0);
    QTest::newRow("3456") << qint64(3456) << colon << dot << "05:45.6"
                          << "05:45" << qint64(3456);
    QTest::newRow("59999") << qint64(59999) << colon << dot << "99:59.9"
                           << "99:59" << qint64(59999);
    QTest::newRow("a minute less a tenth") << qint64(599) << colon << dot << "00:59.9"
                                           << "00:59" << qint64(599);
    QTest::newRow("a minute") << qint64(600) << colon << dot << "01:00.0"
                              << "01:00" << qint64(600);
    // Negative counts wrap backwards into 0 to 59999, so one tenth before zero is the last value
    // of the cycle. A plain % in C++ would leave -1.
    QTest::newRow("-1") << qint64(-1) << colon << dot << "99:59.9"
                        << "99:59" << qint64(59999);
    QTest::newRow("-cycle") << -cycle << colon << dot << "00:00.0"
                            << "00:00" << qint64(0);
    QTest::newRow("-(cycle+1)") << -(cycle + 1) << colon << dot << "99:59.9"
                                << "99:59" << qint64(59999);
    QTest::newRow("-(cycle-1)") << -(cycle - 1) << colon << dot << "00:00.1"
                                << "00:00" << qint64(1);
    QTest::newRow("cycle") << cycle << colon << dot << "00:00.0"
                           << "00:00" << qint64(0);
    QTest::newRow("2 cycles + 3456") << 2 * cycle + 3456 << colon << dot << "05:45.6"
                                     << "05:45" << qint64(3456);
    // -123456 plus three cycles is 56544, which is 94 minutes, 14 seconds and 4 tenths.
    QTest::newRow("-(2 cycles + 3456)") << -(2 * cycle + 3456) << colon << dot << "94:14.4"
                                        << "94:14" << qint64(56544);
    QTest::newRow("highest") << highest << colon << dot << "93:00.7"
                             << "93:00" << qint64(55807);
    // The lowest value has no positive counterpart in 64 bits, so an implementation that negates
    // first would overflow here. The remainder is -55808, and one cycle more gives 4192.
    QTest::newRow("lowest") << lowest << colon << dot << "06:59.2"
                            << "06:59" << qint64(4192);
    QTest::newRow("lowest + 1") << lowest + 1 << colon << dot << "06:59.3"
                                << "06:59" << qint64(4193);
    // The separators are the caller's; the short text uses the first one and has no place for the
    // second.
    QTest::newRow("the field's own separators")
        << qint64(3456) << QStringLiteral(".") << QStringLiteral(",") << "05.45,6"
        << "05.45" << qint64(3456);
}

void TestClockText::formats()
{
    QFETCH(qint64, value);
    QFETCH(QString, separator1);
    QFETCH(QString, separator2);
    QFETCH(QString, full);
    QFETCH(QString, shortText);
    QFETCH(qint64, wrapped);

    const ClockText text = DesetinyNaCasText(value, separator1, separator2);
    QCOMPARE(text.full, full);
    QCOMPARE(text.shortText, shortText);
    // The wrapping is also checked by itself, so a wrong text can be told from a wrong remainder.
    QCOMPARE(wrapIntoCycle(value), wrapped);
}

void TestClockText::everyShownValueReadsBackAsItself()
{
    // The end is left out, since a full cycle shows as 00:00.0 and would read back as 0.
    for (qint64 value = 0; value < DesetinyCyklu; ++value) {
        const ClockText text = DesetinyNaCasText(value, QStringLiteral(":"), QStringLiteral("."));
        // The length must be exactly 7 because reading goes by position. A plain condition stops
        // at the first bad value and names it.
        if (text.full.size() != 7 || text.full.left(5) != text.shortText
            || CasTextNaDesetiny(text.full) != value)
            QFAIL(qPrintable(QStringLiteral("%1 shown as %2").arg(value).arg(text.full)));
    }
}

QTEST_GUILESS_MAIN(TestClockText)
#include "tst_clock_text.moc"
