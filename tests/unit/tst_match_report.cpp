/*
 * Checks the path from a recorded match to its report. Records go through summarize(), and the
 * small formatters in the anonymous namespace turn goals, periods and marks into short strings
 * that a table row can hold. The other tests compare CSV bytes, report lines, file names and
 * folder messages with literal text, mostly in Czech, which is what the calls give when no
 * language is passed. Expected values lean on the events, names and clocks of
 * SampleMatch::record(), down to fixed line indexes, so a change to that sample has to be carried
 * through here. Each test builds its own records and temporary folders.
 */
#include "report/file_names.h"
#include "report/match_csv.h"
#include "report/match_summary.h"
#include "report/report_files.h"
#include "report/report_html.h"
#include "report/report_layout.h"
#include "support/sample_match.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Lets a whole MatchRecord be a column of a data table: addColumn and QFETCH carry values by their
// meta type.
Q_DECLARE_METATYPE(MatchRecord)

namespace {

using K = EventKind;
using SampleMatch::count;
const Team H = Team::Home;
const Team G = Team::Guest;

// Sets just the start time and the events; the team names keep their defaults, which does no harm
// because the strings compared for these records hold no names.
MatchRecord recordOf(const QList<MatchEvent> &events)
{
    MatchRecord record;
    record.began = SampleMatch::began();
    record.events = events;
    return record;
}

// "H 1 05:00.0 1:0": the team, the period, the clock and the score after the goal.
QStringList goalsOf(const MatchSummary &summary)
{
    QStringList lines;
    for (const SummaryGoal &goal : summary.goals)
        lines.append(QStringLiteral("%1 %2 %3 %4:%5")
                         .arg(QLatin1Char(goal.team == H ? 'H' : 'G'))
                         .arg(goal.period)
                         .arg(goal.clock)
                         .arg(goal.home)
                         .arg(goal.guest));
    return lines;
}

// Gives "period:home:guest" for each period, joined by blanks. The numbers are the goals of that
// period alone, not the running score: "1:1:1 2:2:1" is 1:1 and then 2:1, which makes a final 3:2.
QString periodsOf(const MatchSummary &summary)
{
    QStringList rows;
    for (const PeriodScore &row : summary.byPeriod)
        rows.append(QStringLiteral("%1:%2:%3").arg(row.period).arg(row.home).arg(row.guest));
    return rows.join(QLatin1Char(' '));
}

// Gives "period@tenths", the game time at which each period begins, in tenths of a second.
// "2@12000" puts period 2 after 1200 seconds, or 20 minutes, of play.
QString marksOf(const MatchSummary &summary)
{
    QStringList marks;
    for (const PeriodMark &mark : summary.periods)
        marks.append(QStringLiteral("%1@%2").arg(mark.period).arg(mark.gameTenths));
    return marks.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data
// first, to fill the table for the test of the same name. A test slot and its _data partner must
// therefore keep matching names. The class is declared in a .cpp file, so the .moc file is
// included at the end.
class TestMatchReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summarizes_data();
    void summarizes();
    void endsPenaltiesAndCountsTimeouts();
    void namesFilesSafely_data();
    void namesFilesSafely();
    void buildsTheExportName_data();
    void buildsTheExportName();
    void choosesTheDefaultFolder();
    void writesCsvByTheRules();
    void namesAreNeverFormulas_data();
    void namesAreNeverFormulas();
    void saysWhyAFolderCannotBeWritten();
    void speaksTheLanguageAskedFor_data();
    void speaksTheLanguageAskedFor();
};

// Values are streamed in the order of the addColumn calls, and summarizes() fetches them by column
// name and type. In count() the last two arguments are the previous value and the new one, so "H,
// 0, 1" is the home team going from 0 to 1.
void TestMatchReport::summarizes_data()
{
    QTest::addColumn<MatchRecord>("record");
    QTest::addColumn<QStringList>("goals");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("byPeriod");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("played");

    // Even a record without events gives one period with 0:0 and a mark at 0, so the report has a
    // row to show; only played tells it from a match under way.
    QTest::newRow("nothing happened") << recordOf({}) << QStringList() << "0:0"
                                      << "1:0:0"
                                      << "1@0" << false;
    QTest::newRow("clock started, no goal")
        << recordOf({ SampleMatch::at(1, "20:00.0", K::ClockStarted) }) << QStringList() << "0:0"
        << "1:0:0"
        << "1@0" << true;
    QTest::newRow("the sample match")
        << SampleMatch::record()
        << QStringList { "H 1 15:12.3 1:0", "G 1 10:45.6 1:1", "G 2 09:09.9 1:2", "H 2 03:33.3 2:2",
               "H 2 01:01.0 3:2" }
        << "3:2"
        << "1:1:1 2:2:1"
        << "1@0 2@12000" << true;
    // The home score drops from 1 to 0 in period 2, but the goal removed was shot in period 1. The
    // guests' goal, which made it 1:1 when it fell, is now counted as 0:1, so the running score of
    // the goals left must be worked out anew after a removal.
    QTest::newRow("a correction takes back the team's latest goal, from an earlier period")
        << recordOf(
               { count(1, "15:00.0", K::Score, H, 0, 1), count(1, "14:00.0", K::Score, G, 0, 1),
                   count(2, "20:00.0", K::Period, std::nullopt, 1, 2),
                   count(2, "19:00.0", K::Score, H, 1, 0) })
        << QStringList { "G 1 14:00.0 0:1" } << "0:1"
        << "1:0:1 2:0:0"
        << "1@0 2@12000" << true;
    // Going from 1 to 4 adds three goals at 12:00.0, and going from 4 to 2 removes the latest two.
    // That leaves the goal at 15:00.0 and one of the three, hence 2:0.
    QTest::newRow("a typed jump adds goals at one time; a drop takes back as many")
        << recordOf({ count(1, "15:00.0", K::Score, H, 0, 1),
               count(1, "12:00.0", K::Score, H, 1, 4), count(1, "11:00.0", K::Score, H, 4, 2) })
        << QStringList { "H 1 15:00.0 1:0", "H 1 12:00.0 2:0" } << "2:0"
        << "1:2:0"
        << "1@0" << true;
    // The first event of each team has a previous value above zero, 2 for home and 1 for guests,
    // and that is taken as the score at the start. The goals count on from 2:1 to 3:2, while the
    // period row holds just the two goals in the record.
    QTest::newRow("a record begun at 2:1 counts on from there")
        << recordOf(
               { count(2, "10:00.0", K::Score, H, 2, 3), count(2, "09:00.0", K::Score, G, 1, 2) })
        << QStringList { "H 2 10:00.0 3:1", "G 2 09:00.0 3:2" } << "3:2"
        << "2:1:1"
        << "2@0" << true;
    // The match counts as played although no goal is left: the score events themselves show that
    // play went on.
    QTest::newRow("a goal taken back before any other leaves the score where it began")
        << recordOf(
               { count(1, "10:00.0", K::Score, H, 0, 1), count(1, "09:59.0", K::Score, H, 1, 0) })
        << QStringList() << "0:0"
        << "1:0:0"
        << "1@0" << true;
    // Stepping back from 3 to 2 drops the row and mark of period 3, and the last event makes them
    // again. Period 2 keeps its first mark at 12000 instead of gaining a second one for the step
    // back at 15:00.0.
    QTest::newRow("a period stepped back is forgotten; steps without play leave one mark")
        << recordOf({ count(2, "20:00.0", K::Period, std::nullopt, 1, 2),
               count(3, "20:00.0", K::Period, std::nullopt, 2, 3),
               count(2, "15:00.0", K::Period, std::nullopt, 3, 2),
               count(2, "14:00.0", K::Score, H, 0, 1),
               count(3, "20:00.0", K::Period, std::nullopt, 2, 3) })
        << QStringList { "H 2 14:00.0 1:0" } << "1:0"
        << "1:0:0 2:1:0 3:0:0"
        << "1@0 2@12000 3@24000" << true;
    // The event carries the new period and a clock that was not reset. Period 2 begins at 12000
    // tenths at the earliest, and 05:00.0 on a 20-minute clock means 9000 tenths gone, so the mark
    // is 12000 + 9000 = 21000.
    QTest::newRow("a period changed with the clock running starts where it happened")
        << recordOf({ SampleMatch::at(1, "20:00.0", K::ClockStarted),
               count(2, "05:00.0", K::Period, std::nullopt, 1, 2) })
        << QStringList() << "0:0"
        << "1:0:0 2:0:0"
        << "1@0 2@21000" << true;
}

void TestMatchReport::summarizes()
{
    QFETCH(MatchRecord, record);
    QFETCH(QStringList, goals);
    QFETCH(QString, final);
    QFETCH(QString, byPeriod);
    QFETCH(QString, marks);
    QFETCH(bool, played);
    const MatchSummary summary = summarize(record);
    QCOMPARE(goalsOf(summary), goals);
    QCOMPARE(QStringLiteral("%1:%2").arg(summary.homeScore).arg(summary.guestScore), final);
    QCOMPARE(periodsOf(summary), byPeriod);
    QCOMPARE(marksOf(summary), marks);
    QCOMPARE(summary.played, played);
    // The running score after the last goal must equal the final score. The check is skipped
    // without goals, since last() must not be called on an empty list.
    if (!summary.goals.isEmpty()) {
        QCOMPARE(summary.goals.last().home, summary.homeScore);
        QCOMPARE(summary.goals.last().guest, summary.guestScore);
    }
}

void TestMatchReport::endsPenaltiesAndCountsTimeouts()
{
    MatchRecord record = SampleMatch::record();
    // The three events move the guests' timeouts 0, 1, 0, 1. The drop takes back the entry from
    // 00:30.0, so one guest timeout is left and its clock is 00:10.0; with the home team's from
    // the sample that makes two.
    record.events.append(count(2, "00:30.0", K::Timeouts, G, 0, 1));
    record.events.append(count(2, "00:20.0", K::Timeouts, G, 1, 0)); // pressed by mistake
    record.events.append(count(2, "00:10.0", K::Timeouts, G, 0, 1));
    // Player 12 gets 6000 tenths, or ten minutes, with five seconds left on the clock. No later
    // event ends the penalty, so it is still running when the record stops.
    record.events.append(SampleMatch::penalty(2, "00:05.0", K::PenaltyStarted, G, 3, 12, 6000));
    const MatchSummary summary = summarize(record);

    QCOMPARE(summary.penalties.size(), 3);
    QCOMPARE(summary.penalties[0].team, G);
    QCOMPARE(summary.penalties[0].player, 7);
    QCOMPARE(summary.penalties[0].end, SummaryPenalty::End::RanOut);
    QCOMPARE(summary.penalties[1].end, SummaryPenalty::End::Removed);
    QCOMPARE(summary.penalties[1].endClock, QStringLiteral("05:10.0"));
    QCOMPARE(summary.penalties[2].end, SummaryPenalty::End::Running);
    // A penalty that ran out gets no remark on its end. The next one has no player, so its number
    // is left out along with its separator, and since it was taken off early the period and clock
    // of its end are added.
    QCOMPARE(ReportText::penalty(summary, summary.penalties[0]),
        QStringLiteral("1. část 12:00.0 · Ďáblové Čížkovice · č. 7 · 02:00"));
    QCOMPARE(ReportText::penalty(summary, summary.penalties[1]),
        QStringLiteral(
            "2. část 06:00.0 · HC Škoda Plzeň, \"B\" · 05:00 · ukončen 2. část 05:10.0"));
    // The counters are not the number of penalties listed: the home team has one penalty here with
    // a count of 0, and the guests have two with a count of 1.
    QCOMPARE(summary.homePenaltyCount, 0);
    QCOMPARE(summary.guestPenaltyCount, 1);

    QCOMPARE(summary.timeouts.size(), 2);
    QCOMPARE(summary.timeouts[0].team, H);
    QCOMPARE(summary.timeouts[0].clock, QStringLiteral("08:30.0"));
    QCOMPARE(summary.timeouts[1].team, G);
    QCOMPARE(summary.timeouts[1].clock, QStringLiteral("00:10.0"));
    QCOMPARE(summary.lastGameTenths, 2 * SampleMatch::kPeriodTenths);

    // A name with a place holder in it stays as it is in every line.
    record.homeName = QStringLiteral("%1 %2");
    // With chained arg() calls, a place holder inside an inserted name would be filled by the next
    // argument. The name "%1 %2" shows that the texts are not built that way.
    const MatchSummary odd = summarize(record);
    QCOMPARE(
        ReportText::goal(odd, odd.goals[0]), QStringLiteral("1. část 15:12.3 · 1 : 0 · %1 %2"));
    QCOMPARE(ReportText::teams(odd), QStringLiteral("%1 %2 – Ďáblové Čížkovice"));
    // The default name is put in by summarize() itself, so the functions that take a summary find
    // a name there already.
    record.homeName.clear();
    QCOMPARE(summarize(record).homeName, QStringLiteral("DOMÁCÍ"));
}

// The limit maxBytes counts bytes of UTF-8, not characters. Most rows pass 200, which is far more
// than they need, so that just the rows about cutting depend on it.
void TestMatchReport::namesFilesSafely_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("safe");

    QTest::newRow("plain") << "Sokol Brno" << 200 << "Sokol Brno";
    QTest::newRow("Czech letters stay")
        << "Žluťoučký kůň úpěl ďábelské ódy" << 200 << "Žluťoučký kůň úpěl ďábelské ódy";
    // Z and t are each followed by U+030C, the combining caron. Both pairs come out as single
    // letters, so the same name typed in either form gives the same file name.
    QTest::newRow("decomposed letters are composed")
        << QString::fromUtf8("Z\xcc\x8clut\xcc\x8c") << 200 << "Žluť";
    QTest::newRow("Windows' characters") << "a<b>c:d\"e/f\\g|h?i*j" << 200 << "a_b_c_d_e_f_g_h_i_j";
    // The literal is split because a hexadecimal escape takes in every hex digit after it: "\x01b"
    // would be one character. The bytes c2 9b are U+009B, a control character above the ASCII
    // range.
    QTest::newRow("control characters") << QString::fromUtf8("a\x01"
                                                             "b\x7f"
                                                             "c\xc2\x9b"
                                                             "d")
                                        << 200 << "a_b_c_d";
    // Tabs and line breaks are control characters too, but here they count as blanks: a run of
    // them folds into one blank instead of turning into underscores.
    QTest::newRow("blanks folded, tabs and line breaks too") << "  a \t\n  b  " << 200 << "a b";
    QTest::newRow("dots and blanks at the ends") << " ..skryty. . " << 200 << "skryty";
    QTest::newRow("only dots") << "..." << 200 << "zapas";
    QTest::newRow("empty") << "" << 200 << "zapas";
    // U+202E makes the text after it display from right to left, so the extension shown could
    // differ from the real one.
    QTest::newRow("bidi override")
        << QString::fromUtf8("abc\xe2\x80\xaetxt.exe") << 200 << "abc_txt.exe";
    QTest::newRow("zero-width space") << QString::fromUtf8("a\xe2\x80\x8b"
                                                           "b")
                                      << 200 << "a_b";
    // A lone surrogate has no valid UTF-8 form, so the name is made from a QChar and not from a
    // byte literal.
    QTest::newRow("unpaired surrogate") << QString(QChar(0xd800)) + "x" << 200 << "_x";
    QTest::newRow("private use") << QString(QChar(0xe000)) + "x" << 200 << "_x";
    QTest::newRow("emoji stays") << QString::fromUtf8("Tým \xf0\x9f\x8f\x92") << 200
                                 << QString::fromUtf8("Tým \xf0\x9f\x8f\x92");
    // Windows reserves these names in any letter case and with any extension. An underscore in
    // front is enough to make an ordinary name. The rows below also cover a blank before the dot
    // and a superscript digit, while CONSOLE and COMA stay as they are.
    QTest::newRow("device name") << "CON" << 200 << "_CON";
    QTest::newRow("device name in lower case with an extension")
        << "nul.tar.gz" << 200 << "_nul.tar.gz";
    QTest::newRow("device name before a blank and a dot") << "aux .txt" << 200 << "_aux .txt";
    QTest::newRow("COM port") << "com7" << 200 << "_com7";
    QTest::newRow("LPT with a superscript")
        << QString::fromUtf8("LPT\xc2\xb9") << 200 << QString::fromUtf8("_LPT\xc2\xb9");
    QTest::newRow("console input") << "CONIN$" << 200 << "_CONIN$";
    QTest::newRow("longer names are no devices") << "CONSOLE" << 200 << "CONSOLE";
    QTest::newRow("COM without a digit") << "COMA" << 200 << "COMA";
    // The letter U+017E takes two bytes, so 201 bytes hold 100 letters; the odd byte stays unused
    // rather than holding half a letter.
    QTest::newRow("cut in whole two-byte letters")
        << QString(150, QChar(0x017e)) << 201 << QString(100, QChar(0x017e));
    // Each emoji takes four bytes, and a surrogate pair in the QString. Two of them use 8 of the
    // 10 bytes, and a third would need 12.
    QTest::newRow("cut never splits a pair")
        << QString::fromUtf8("\xf0\x9f\x8f\x92\xf0\x9f\x8f\x92\xf0\x9f\x8f\x92") << 10
        << QString::fromUtf8("\xf0\x9f\x8f\x92\xf0\x9f\x8f\x92");
    // Each letter with U+0332 takes three bytes and has no composed form. Three of them fill 9 of
    // the 10 bytes; the bare d would still fit in the last one, but it is left out because it
    // would lose its mark.
    QTest::newRow("cut keeps a letter with its mark") << QString::fromUtf8("a\xcc\xb2"
                                                                           "b\xcc\xb2"
                                                                           "c\xcc\xb2"
                                                                           "d\xcc\xb2")
                                                      << 10
                                                      << QString::fromUtf8("a\xcc\xb2"
                                                                           "b\xcc\xb2"
                                                                           "c\xcc\xb2");
    // Cutting to 5 bytes leaves "abc. " with a dot and a blank at the end, so the ends have to be
    // trimmed after the cut as well.
    QTest::newRow("cut, then dots at the end go") << "abc. def" << 5 << "abc";
}

void TestMatchReport::namesFilesSafely()
{
    QFETCH(QString, name);
    QFETCH(int, maxBytes);
    QFETCH(QString, safe);
    const QString made = safeFileName(name, maxBytes);
    QCOMPARE(made, safe);
    // The result may exceed the limit in two ways: the substitute name "zapas" takes 5 bytes
    // whatever the limit, and the underscore before a device name adds one. The template argument
    // is spelled out because std::max cannot deduce one type from an int and a qsizetype.
    QVERIFY(made.toUtf8().size() <= std::max<qsizetype>(maxBytes, 5) + 1);
    // Made safe once, a name stays as it is.
    QCOMPARE(safeFileName(made, maxBytes + 1), made);
}

void TestMatchReport::buildsTheExportName_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("guest");
    QTest::addColumn<QString>("name");
    QTest::newRow("named") << "Sokol Brno"
                           << "HC Vítkovice"
                           << "2026-03-14 Sokol Brno - HC Vítkovice";
    QTest::newRow("unnamed") << ""
                             << "  "
                             << "2026-03-14 DOMÁCÍ - HOSTÉ";
    // Each team's name is made safe by itself: the dot after B goes although it would stand in the
    // middle of the whole name.
    QTest::newRow("slashes and a trailing dot") << "A/B."
                                                << "C:D"
                                                << "2026-03-14 A_B - C_D";
    // Device names stay as they are here, since the date in front already keeps the whole name
    // from being one.
    QTest::newRow("device names as teams") << "CON"
                                           << "nul"
                                           << "2026-03-14 CON - nul";
    // Forty two-byte letters are 80 bytes for each team and stay whole. In the next row forty
    // emoji are 160 bytes and are cut to twenty, again 80, so a long home name does not use up the
    // guests' share.
    QTest::newRow("two long names both keep their start")
        << QString(40, u'ž') << QString(40, u'ř')
        << QStringLiteral("2026-03-14 %1 - %2").arg(QString(40, u'ž'), QString(40, u'ř'));
    const QString hockey = QString::fromUtf8("\xf0\x9f\x8f\x92");
    QTest::newRow("names of four-byte characters are cut each")
        << hockey.repeated(40) << hockey.repeated(40)
        << QStringLiteral("2026-03-14 %1 - %2").arg(hockey.repeated(20), hockey.repeated(20));
}

void TestMatchReport::buildsTheExportName()
{
    QFETCH(QString, home);
    QFETCH(QString, guest);
    QFETCH(QString, name);
    const QString made = exportBaseName(QDate(2026, 3, 14), home, guest);
    // The longest rows take 11 bytes for the date and its blank, 80 for each team and 3 for the
    // dash: 174, or 178 with a four-byte extension such as ".csv".
    QCOMPARE(made, name);
    // Room for the extension and a folder on every file system.
    QVERIFY(made.toUtf8().size() + 4 <= 200);
}

// The folders are tried in the order of the arguments. An empty path, a relative one or a missing
// folder passes the choice on, and the last argument is returned when nothing before it will do.
void TestMatchReport::choosesTheDefaultFolder()
{
    QTemporaryDir documents;
    QTemporaryDir other;
    const QString home = QStringLiteral("/home/operator");
    QCOMPARE(defaultExportFolder(documents.path(), other.path(), home), documents.path());
    QCOMPARE(defaultExportFolder(QString(), other.path(), home), other.path());
    QCOMPARE(defaultExportFolder(QStringLiteral("relative/dir"), other.path(), home), other.path());
    QCOMPARE(defaultExportFolder(documents.path() + "/missing", QString(), home), home);
    QCOMPARE(defaultExportFolder(QString(), other.path() + "/missing", home), home);
}

void TestMatchReport::writesCsvByTheRules()
{
    MatchRecord record = SampleMatch::record();
    record.events.append(SampleMatch::named(Team::Guest, QStringLiteral("=HYPERLINK(\"x\")")));
    const QByteArray csv = matchCsv(record);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognize the encoding.
    // It is skipped with mid(3) before the text is split, or it would stick to the first header
    // field.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    // One header line, one line per event, and the last line's end.
    QCOMPARE(lines.size(), record.events.size() + 2);
    QVERIFY(lines.last().isEmpty());
    // Once the CRLF pairs are removed no line feed may remain, so every line ends the same way.
    // The replacement works on the copy made by mid().
    QVERIFY(!csv.mid(3).replace("\r\n", "").contains('\n'));
    QCOMPARE(lines[0],
        QStringLiteral("Datum a čas,Část,Čas hry,Událost,Tým,Hodnota,Předchozí,Oprava,Trest,Hráč,"
                       "Délka,Text"));
    // The home name holds a comma and quotes, so its field is quoted and each inner quote doubled.
    // Such a line cannot be split at commas alone, which is why it is compared whole.
    QCOMPARE(lines[4],
        QStringLiteral(
            "2026-03-14T18:04:47+01:00,1,15:12.3,skóre,\"HC Škoda Plzeň, \"\"B\"\"\",1,0,,,,,"));
    QCOMPARE(lines[5],
        QStringLiteral(
            "2026-03-14T18:08:00+01:00,1,12:00.0,trest,Ďáblové Čížkovice,,,,1,7,02:00,"));
    // The value 1 is below the previous 2, so the correction column says "ano"; for an ordinary
    // goal it stays empty.
    QCOMPARE(lines[15],
        QStringLiteral(
            "2026-03-14T18:37:55+01:00,2,17:05.0,skóre,\"HC Škoda Plzeň, \"\"B\"\"\",1,2,ano,,,,"));
    QVERIFY(lines[10].endsWith(QStringLiteral(",druh času,,,,,,,,Přestávka")));
    // The apostrophe goes in front of the formula first, and the field is quoted because of the
    // quotes inside it, so the apostrophe stands within the quotes.
    QVERIFY2(lines[record.events.size()].endsWith(QStringLiteral(",\"'=HYPERLINK(\"\"x\"\")\"")),
        qPrintable(lines[record.events.size()]));
}

void TestMatchReport::namesAreNeverFormulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // the CSV field
    // Names in this table must not contain a comma, because the test splits the CSV lines at
    // commas.
    const auto row = [](const char *what, const char *name, const char *shown) {
        QTest::newRow(what) << QString::fromUtf8(name) << QString::fromUtf8(shown);
    };
    row("plain", "Sokol Brno", "Sokol Brno");
    row("a sign inside", "Sokol-Brno +1", "Sokol-Brno +1");
    row("equals", "=1+1", "'=1+1");
    row("plus", "+420", "'+420");
    row("minus", "-1", "'-1");
    row("at", "@SUM(A1)", "'@SUM(A1)");
    // The first character that is not a blank decides, but the blank itself is kept: the
    // apostrophe goes in front of the whole name.
    row("after a blank", " =1+1", "' =1+1");
    row("after an ideographic space", "\u3000=1+1", "'\u3000=1+1");
    row("full-width equals", "\uff1d1+1", "'\uff1d1+1");
    row("full-width plus", "\uff0b1", "'\uff0b1");
    row("full-width minus", "\uff0d1", "'\uff0d1");
    row("full-width at", "\uff20A1", "'\uff20A1");
    row("small equals", "\ufe661", "'\ufe661");
    row("tab", "\t=1", "'\t=1");
    // A carriage return needs quotes around the field, which a tab does not. The test splits lines
    // at CR and LF together, so this lone CR does not break the line in two.
    row("line end", "\r=1", "\"'\r=1\"");
}

// A team's name, in the team column and in the renaming's text, is a text in a spreadsheet.
void TestMatchReport::namesAreNeverFormulas()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    MatchRecord record = SampleMatch::record();
    record.guestName = name;
    record.events = { SampleMatch::named(Team::Guest, name),
        SampleMatch::count(1, QStringLiteral("10:45.6"), EventKind::Score, Team::Guest, 0, 1) };
    const QStringList lines
        = QString::fromUtf8(matchCsv(record).mid(3)).split(QStringLiteral("\r\n"));
    // The header, the renaming, the goal and the empty piece after the last line end.
    QCOMPARE(lines.size(), 4);
    const QStringList renamed = lines[1].split(QLatin1Char(','));
    const QStringList scored = lines[2].split(QLatin1Char(','));
    // Field 4 is the team and field 11 the text. value() gives an empty string for a missing
    // field, so a short line fails the comparison instead of stopping the program.
    QCOMPARE(renamed.value(4), shown);
    QCOMPARE(renamed.value(11), shown);
    QCOMPARE(scored.value(4), shown);
}

void TestMatchReport::saysWhyAFolderCannotBeWritten()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("soubor"));
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
#ifdef Q_OS_UNIX
    // A folder no one may write needs an access list on Windows; Wine keeps to Unix modes,
    // which the superuser running these tests passes.
    const QString locked = dir.filePath(QStringLiteral("jen-ke-cteni"));
    QVERIFY(QDir().mkdir(locked));
    // The owner may list and enter the folder but not create files in it.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
#endif

    // exportFolderProblem() returns a message for the operator, or an empty string when the folder
    // can be used.
    QCOMPARE(exportFolderProblem(QString()), QStringLiteral("není zadána složka"));
    QCOMPARE(
        exportFolderProblem(file), QDir::toNativeSeparators(file) + QStringLiteral(" není složka"));
#ifdef Q_OS_UNIX
    QVERIFY(exportFolderProblem(locked).contains(QStringLiteral("nelze zapisovat")));
#endif
    // A folder below a plain file cannot be created, which gives a different message from the path
    // being a file itself.
    QVERIFY(exportFolderProblem(file + QStringLiteral("/pod"))
                .contains(QStringLiteral("nelze vytvořit")));
    // Neither of the two levels exists yet. The check is not a mere question: it creates the
    // missing folders, as the isDir() line confirms.
    const QString fresh = dir.filePath(QStringLiteral("nová/složka"));
    QCOMPARE(exportFolderProblem(fresh), QString());
    QVERIFY(QFileInfo(fresh).isDir());

#ifdef Q_OS_UNIX
    // Refused before any file is made; the CSV alone needs no window system.
    const ExportResult refused = exportMatch(SampleMatch::record(), locked, { true, false });
    QVERIFY(!refused.ok());
    QVERIFY(refused.written.isEmpty());
    QVERIFY(QDir(locked).isEmpty());
#endif
    const ExportResult written = exportMatch(SampleMatch::record(), fresh, { true, false });
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.written,
        QStringList {
            fresh + QStringLiteral("/2026-03-14 HC Škoda Plzeň, _B_ - Ďáblové Čížkovice.csv") });
    QFile csv(written.written.first());
    // Opened without the Text flag, so line ends are not translated and the bytes can be compared
    // with matchCsv() on every platform.
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(), matchCsv(SampleMatch::record()));
    // Hidden files are listed too, so a temporary file left beside the CSV would show up.
    QCOMPARE(QDir(fresh).entryList(QDir::Files | QDir::Hidden),
        QStringList { QFileInfo(csv).fileName() });
#ifdef Q_OS_UNIX
    QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

namespace {

// The sample match with a penalty taken off early, one still running, a timeout and a
// penalty count: every kind of line the report writes.
MatchRecord fullSample()
{
    MatchRecord record = SampleMatch::record();
    record.events.append(count(2, "00:30.0", K::Timeouts, G, 0, 1));
    record.events.append(SampleMatch::penalty(2, "00:05.0", K::PenaltyStarted, G, 3, 12, 6000));
    return record;
}

} // namespace

// One match in both languages: the Czech words are today's, byte for byte; the English ones
// come from the program's translation.
void TestMatchReport::speaksTheLanguageAskedFor_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("text");
    // Makes two rows from one part. The part is also the key by which the test picks what to
    // compare, so it must match one of the branches there letter for letter.
    const auto both = [](const char *part, const char *czech, const char *english) {
        QTest::addRow("%s, cs", part) << Language::Czech << part << QString::fromUtf8(czech);
        QTest::addRow("%s, en", part) << Language::English << part << QString::fromUtf8(english);
    };
    both("csv header",
        "Datum a čas,Část,Čas hry,Událost,Tým,Hodnota,Předchozí,Oprava,Trest,Hráč,Délka,Text",
        "Date and time,Period,Game clock,Event,Team,Value,Previous,Correction,Penalty,Player,"
        "Length,Text");
    both("csv penalty", "trest,Ďáblové Čížkovice,,,,1,7,02:00,",
        "penalty,Ďáblové Čížkovice,,,,1,7,02:00,");
    both("csv kind of time", "druh času,,,,,,,,Přestávka", "clock mode,,,,,,,,Break");
    both("csv correction", "skóre,\"HC Škoda Plzeň, \"\"B\"\"\",1,2,ano,,,,",
        "score,\"HC Škoda Plzeň, \"\"B\"\"\",1,2,yes,,,,");
    both("when", "14. 3. 2026, 18:00–18:54", "14 March 2026, 18:00–18:54");
    // Where several strings are checked in one row, a vertical bar separates them; none of the
    // texts contains one itself.
    both("by period", "1. část 1 : 1|2. část 2 : 1", "Period 1 1 : 1|Period 2 2 : 1");
    both("penalty ended early",
        "2. část 06:00.0 · HC Škoda Plzeň, \"B\" · 05:00 · ukončen 2. část 05:10.0",
        "Period 2 06:00.0 · HC Škoda Plzeň, \"B\" · 05:00 · ended early, Period 2 05:10.0");
    both("penalty running", "2. část 00:05.0 · Ďáblové Čížkovice · č. 12 · 10:00 · neskončil",
        "Period 2 00:05.0 · Ďáblové Čížkovice · #12 · 10:00 · still running");
    both("counts", "Počítadlo trestů: HC Škoda Plzeň, \"B\" 0, Ďáblové Čížkovice 1",
        "Penalty count: HC Škoda Plzeň, \"B\" 0, Ďáblové Čížkovice 1");
    both("more", "… a dalších 12", "… and 12 more");
    both("default names", "DOMÁCÍ – HOSTÉ", "HOME – GUESTS");
    both("file name", "2026-03-14 DOMÁCÍ - HOSTÉ", "2026-03-14 HOME - GUESTS");
    both("no folder", "není zadána složka", "no folder given");
    both("page", "<html lang=\"cs\">|<title>Protokol zápasu: |<h2>Góly</h2>|>minuty hry</text>",
        "<html lang=\"en\">|<title>Match report: |<h2>Goals</h2>|>game minutes</text>");
}

void TestMatchReport::speaksTheLanguageAskedFor()
{
    QFETCH(Language, language);
    QFETCH(QString, part);
    QFETCH(QString, text);
    const MatchRecord record = fullSample();
    // The language is needed here as well as in the text functions, since summarize() fills in the
    // default team names.
    const MatchSummary summary = summarize(record, language);
    const QStringList csv
        = QString::fromUtf8(matchCsv(record, language).mid(3)).split(QStringLiteral("\r\n"));
    // Returns the line from the given field on, commas included. Skipping 3 leaves out the date,
    // period and clock, which hold no commas, so a quoted comma in a team name later in the line
    // does no harm.
    const auto after = [](const QString &line, int fields) { return line.section(u',', fields); };
    if (part == QLatin1String("csv header")) {
        QCOMPARE(csv[0], text);
    } else if (part == QLatin1String("csv penalty")) {
        QCOMPARE(after(csv[5], 3), text);
    } else if (part == QLatin1String("csv kind of time")) {
        QCOMPARE(after(csv[10], 3), text);
    } else if (part == QLatin1String("csv correction")) {
        QCOMPARE(after(csv[15], 3), text);
    } else if (part == QLatin1String("when")) {
        QCOMPARE(ReportText::when(summary, language), text);
    } else if (part == QLatin1String("by period")) {
        QCOMPARE(ReportText::byPeriod(summary, language).join(u'|'), text);
    } else if (part == QLatin1String("penalty ended early")) {
        QCOMPARE(ReportText::penalty(summary, summary.penalties[1], language), text);
    } else if (part == QLatin1String("penalty running")) {
        QCOMPARE(ReportText::penalty(summary, summary.penalties.last(), language), text);
    } else if (part == QLatin1String("counts")) {
        QCOMPARE(ReportText::penaltyCounts(summary, language), text);
    } else if (part == QLatin1String("more")) {
        QCOMPARE(ReportText::more(12, language), text);
    } else if (part == QLatin1String("default names")) {
        MatchRecord unnamed = record;
        unnamed.homeName.clear();
        unnamed.guestName.clear();
        QCOMPARE(ReportText::teams(summarize(unnamed, language)), text);
    } else if (part == QLatin1String("file name")) {
        QCOMPARE(exportBaseName(record.began.date(), QString(), QString(), language), text);
    } else if (part == QLatin1String("no folder")) {
        QCOMPARE(exportFolderProblem(QString(), language), text);
    } else if (part == QLatin1String("page")) {
        const QString page = QString::fromUtf8(reportHtml(summary, QByteArray(), 200, language));
        // The page is not compared whole: each piece has to occur somewhere in it, and a failure
        // prints the piece that was not found.
        for (const QString &piece : text.split(u'|'))
            QVERIFY2(page.contains(piece), qPrintable(piece));
    } else {
        // A row whose part has no branch fails here; otherwise it would pass without comparing
        // anything.
        QFAIL(qPrintable(part));
    }
}

// Starts a QCoreApplication and no graphical one, so the tests run without a display, and nothing
// called here may need a window system.
QTEST_GUILESS_MAIN(TestMatchReport)
#include "tst_match_report.moc"
