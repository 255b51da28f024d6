/*
 * Checks the correction of a typed or loaded time text by OpravaCasu(). Each row gives a text, the
 * text expected back and the place where the selection should start, with -1 standing for no
 * correction. The same check then feeds the result back in, so that a corrected text is also shown
 * to be stable.
 */
#include "clock/time_correction.h"

#include <QTest>

class TestTimeCorrection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void corrects_data();
    void corrects();
};

void TestTimeCorrection::corrects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    // The offset just after the last corrected character, which equals that character's position
    // counted from 1. When several are corrected the rightmost decides.
    QTest::addColumn<int>("selectionStart"); // -1: nothing corrected

    QTest::newRow("valid") << "12:34.5"
                           << "12:34.5" << -1;
    QTest::newRow("59:59.9") << "59:59.9"
                             << "59:59.9" << -1;
    QTest::newRow("99:59.9") << "99:59.9"
                             << "99:59.9" << -1;
    QTest::newRow("first digit deleted") << " 2:34.5"
                                         << "02:34.5" << 1;
    QTest::newRow("second digit deleted") << "1 :34.5"
                                          << "10:34.5" << 2;
    // Position 4 holds the tens of seconds, so a digit above 5 is lowered to 5. A character that
    // is no digit becomes 0 there, as elsewhere.
    QTest::newRow("8 typed into position 4") << "00:80.0"
                                             << "00:50.0" << 4;
    QTest::newRow("6 at position 4") << "00:60.0"
                                     << "00:50.0" << 4;
    QTest::newRow("5 at position 4 stays") << "00:59.0"
                                           << "00:59.0" << -1;
    QTest::newRow("99:99.9") << "99:99.9"
                             << "99:59.9" << 4;
    QTest::newRow("blank at position 4") << "12: 4.5"
                                         << "12:04.5" << 4;
    QTest::newRow("blank at position 5") << "12:3 .5"
                                         << "12:30.5" << 5;
    QTest::newRow("blank tenths") << "12:34. "
                                  << "12:34.0" << 7;
    QTest::newRow("whole field cleared") << "  :  . "
                                         << "00:00.0" << 7;
    // Both rules in one text: x becomes 0 and 7 becomes 5, and the selection follows the later
    // one, at 4.
    QTest::newRow("x2:74.5 from a settings file") << "x2:74.5"
                                                  << "02:54.5" << 4;
    QTest::newRow("ab:cd.e") << "ab:cd.e"
                             << "00:00.0" << 7;
    QTest::newRow("first and fourth") << "_2:94.5"
                                      << "02:54.5" << 4;
    QTest::newRow("first and fifth") << " 2:3x.5"
                                     << "02:30.5" << 5;
    QTest::newRow("sign") << "-1:34.5"
                          << "01:34.5" << 1;
    // U+0661 is a digit one in Unicode, yet it is replaced by 0: only 0 to 9 count as digits here.
    QTest::newRow("other script's digit") << "\u06612:34.5"
                                          << "02:34.5" << 1;
    QTest::newRow("separators never examined") << "12x34 5"
                                               << "12x34 5" << -1;
    QTest::newRow("blank separators stay") << "  \u00a0  ,a"
                                           << "00\u00a000,0" << 7;
    QTest::newRow("empty") << ""
                           << "" << -1;
    QTest::newRow("one digit") << "1"
                               << "1" << -1;
    // A text shorter than the field is corrected as far as it goes and is not padded.
    QTest::newRow("one letter") << "a"
                                << "0" << 1;
    QTest::newRow("short with seconds") << "12:7"
                                        << "12:5" << 4;
    QTest::newRow("long text keeps its tail") << "12:34.5xy"
                                              << "12:34.5xy" << -1;
    // Position 7 is the last one examined, so the 9 after it stays.
    QTest::newRow("long text, bad tenths") << "12:34.a9"
                                           << "12:34.09" << 7;
}

void TestTimeCorrection::corrects()
{
    QFETCH(QString, text);
    QFETCH(QString, corrected);
    QFETCH(int, selectionStart);

    const Oprava result = OpravaCasu(text);
    QCOMPARE(result.text, corrected);
    // value_or(-1) maps a missing selection to the -1 used in the rows.
    QCOMPARE(result.selectionStart.value_or(-1), selectionStart);
    // The run that the corrected write raises finds nothing left to correct.
    QCOMPARE(OpravaCasu(result.text), (Oprava { corrected, std::nullopt }));
}

QTEST_GUILESS_MAIN(TestTimeCorrection)
#include "tst_time_correction.moc"
