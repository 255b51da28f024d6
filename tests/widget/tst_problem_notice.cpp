/*
 * Checks how problems reach the operator, from the wording of a failure to the place of the notice
 * on the screen. Texts go in through report() and come back through lines() with a time in front,
 * which problemsOf() strips before comparing. noticePlace() and the text functions are checked as
 * plain functions against tables of rows, while the notice itself runs beside the window of Owner.
 * Two tests build a whole form through FormFixture and read what it reported from
 * fixture.problems.reported. A notice may appear, or a write may fail, after the call that caused
 * it, so such checks poll with the QTRY macros.
 */
#include "board/journal.h"
#include "platform/problem_notice.h"
#include "record/match_log_store.h"
#include "support/fakes.h"
#include "ui/problem_texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// Problems that do not stop the match are told to the operator in a notice beside the
// window: once each, without taking the keyboard, never lost while the window is not up.
class TestProblemNotice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests and sends QStandardPaths to its test locations, so that nothing
    // here reads or writes the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds.
    void place_data();
    void place();
    void waitsForTheOwner();
    void saysEachProblemOnce();
    void okPutsItAwayUntilANewProblem();
    void leavesTheKeyboardWhereItIs();
    void standsBesideTheOwner();
    void keepsABoundedList();
    void windowReportsItsProblems_data();
    void windowReportsItsProblems();
    void journalFailureReachesTheOperator();
    void writeFailureTexts_data();
    void writeFailureTexts();
    void feedSettingsProblemTexts_data();
    void feedSettingsProblemTexts();
};

// QFETCH and addColumn carry their values in a QVariant, which needs the type declared to the
// meta-type system. The declaration must stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(WriteFailure)
Q_DECLARE_METATYPE(FeedSettingsProblem)

namespace {

// A stand-in for the main window (a button that holds the keyboard, as START does), and,
// once the window is shown, the notice beside it.
struct Owner
{
    // The window is declared before the notice, so the notice is destroyed first and its owner
    // outlives it. The button is made without a parent; adding it to the window's layout makes the
    // window its owner.
    QWidget window;
    QPushButton *start = new QPushButton(QStringLiteral("START"));
    ProblemNotice notice;
    // With shown = false the window stays hidden and the notice is given no owner. The test then
    // has to call show() and setOwner() itself, or do without them.
    explicit Owner(bool shown = true)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(start);
        window.setGeometry(200, 150, 600, 400);
        window.setWindowTitle(QStringLiteral("Velorina"));
        if (!shown)
            return;
        window.show();
        notice.setOwner(&window, QString());
    }
};

// Two spaces part the time from the text, so "12:03:44  první" captures "první".
const QRegularExpression kTimedLine(QStringLiteral(R"(^\d\d:\d\d:\d\d  (.*)$)"));

// Takes the time off each line so that tests can compare whole lists without knowing the clock. A
// line without a time comes back whole in angle brackets, "první" as "<první>", so a missing time
// fails the comparison and shows in its message.
QStringList problemsOf(const QStringList &lines)
{
    QStringList problems;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = kTimedLine.match(line);
        problems.append(match.hasMatch() ? match.captured(1) : QStringLiteral("<") + line + u'>');
    }
    return problems;
}

// Replaces whatever the file held. QVERIFY leaves the function with a plain return, so this helper
// has to return void. The file is closed, and its content written out, when the function ends,
// before the caller goes on to read it.
void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

void TestProblemNotice::place_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("notice");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");

    // The rows give the order of preference: below, right, above, left, then the lower right
    // corner. The notice touches the window without a gap, so "below" is at y = 100 + 400 = 500.
    // The edge is x + width or y + height; QRect::right() and bottom() are one less.
    const QRect screen(0, 0, 1280, 1024);
    const QSize notice(480, 150);
    QTest::newRow("below, left edges aligned")
        << QRect(100, 100, 600, 400) << notice << screen << QPoint(100, 500);
    // Aligned left edges would end at 1000 + 480 = 1480, past 1280, so x becomes 1280 - 480 = 800.
    QTest::newRow("below, slid left to stay on the screen")
        << QRect(1000, 100, 280, 300) << notice << screen << QPoint(800, 400);
    // Below would end at 800 + 200 + 150 = 1150, past 1024. On the right it ends at 700 + 480 =
    // 1180, which fits in 1280.
    QTest::newRow("no room below: right of it")
        << QRect(100, 800, 600, 200) << notice << screen << QPoint(700, 800);
    // The notice is taller than the window here: from y = 950 it would end at 1100, so it moves up
    // to 1024 - 150 = 874.
    QTest::newRow("right of it, slid up to stay on the screen")
        << QRect(100, 950, 600, 74) << notice << screen << QPoint(700, 874);
    // The window reaches both the right and the lower edge, at 1280 and 1024. Above it, y is 700 -
    // 150 = 550.
    QTest::newRow("no room below or right: above it")
        << QRect(600, 700, 680, 324) << notice << screen << QPoint(600, 550);
    // The window takes the full height and reaches the right edge, which leaves x = 500 - 480 =
    // 20.
    QTest::newRow("room only on the left")
        << QRect(500, 0, 780, 1024) << notice << screen << QPoint(20, 0);
    // With no free side the notice has to cover the window, at 1280 - 480 = 800 and 1024 - 150 =
    // 874.
    QTest::newRow("window fills the screen: the lower right corner")
        << screen << notice << screen << QPoint(800, 874);
    // Limits are counted from the area's own origin, not from zero. Below ends at 750 of 720,
    // right at 2980 of 2880, above starts at -50, and left starts at 1220, which is before 1600.
    // That leaves the corner: 2880 - 480 = 2400 and 720 - 150 = 570.
    QTest::newRow("a second monitor's own area")
        << QRect(1700, 100, 800, 500) << notice << QRect(1600, 0, 1280, 720) << QPoint(2400, 570);
    // The left edge at -200 is pulled in to 0, the other direction of the slide from the row with
    // 800.
    QTest::newRow("a window partly off the screen: still beside it")
        << QRect(-200, 100, 600, 400) << notice << screen << QPoint(0, 500);
}

void TestProblemNotice::place()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, notice);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    QCOMPARE(noticePlace(owner, notice, area), expected);
}

void TestProblemNotice::waitsForTheOwner()
{
    // The problem is reported before there is an owner at all, and the owner is then set while
    // still hidden. The notice must hold the text through both stages and appear once the window
    // is shown.
    ProblemNotice notice;
    notice.report(QStringLiteral("before the window"));
    Owner owner(false);
    notice.setOwner(&owner.window, QStringLiteral("Velorina 1.0 - upozornění"));
    // Lets the event loop run, so that a notice shown by a queued event or a short timer would be
    // caught by the next check.
    QTest::qWait(50);
    QVERIFY(!notice.isVisible());

    owner.window.show();
    QTRY_VERIFY(notice.isVisible());
    QCOMPARE(notice.windowTitle(), QStringLiteral("Velorina 1.0 - upozornění"));
    QCOMPARE(problemsOf(notice.lines()), QStringList { "before the window" });
    QVERIFY(!notice.isModal());
}

void TestProblemNotice::saysEachProblemOnce()
{
    Owner owner;
    ProblemNotice &notice = owner.notice;
    notice.report(QStringLiteral("port 8036 je obsazený"));
    notice.report(QStringLiteral("[Klavesy] CasStartStop=Ctrl+Nic: nelze přečíst"));
    // The repeat is dropped and the first report keeps its place, so the list stays in the order
    // of first telling.
    notice.report(QStringLiteral("port 8036 je obsazený"));
    QCOMPARE(problemsOf(notice.lines()),
        (QStringList {
            "port 8036 je obsazený", "[Klavesy] CasStartStop=Ctrl+Nic: nelze přečíst" }));
}

void TestProblemNotice::okPutsItAwayUntilANewProblem()
{
    Owner owner;
    ProblemNotice &notice = owner.notice;
    notice.report(QStringLiteral("první"));
    QTRY_VERIFY(notice.isVisible());
    // Takes the first button found, so the test relies on OK being the one the notice offers; the
    // text is checked before the click.
    auto *ok = notice.findChild<QPushButton *>();
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // The click is delivered before mouseClick() returns, so the hiding can be checked at once.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!notice.isVisible());

    // OK hides the notice but does not forget what was told: the same text must still count as a
    // repeat.
    notice.report(QStringLiteral("první"));
    QTest::qWait(50);
    QVERIFY2(!notice.isVisible(), "a problem already told came back");

    // A new one brings the notice back with everything of the run, the old one included.
    notice.report(QStringLiteral("druhý"));
    QTRY_VERIFY(notice.isVisible());
    QCOMPARE(problemsOf(notice.lines()), (QStringList { "první", "druhý" }));
    // The label holds the whole list as one text, so both problems are looked for in the same
    // label.
    auto *text = notice.findChild<QLabel *>();
    QVERIFY(text);
    QVERIFY(text->text().contains(QStringLiteral("první")));
    QVERIFY(text->text().contains(QStringLiteral("druhý")));
}

void TestProblemNotice::leavesTheKeyboardWhereItIs()
{
    // The offscreen platform activates every window it shows, so what the window system is
    // asked for is checked here; e2e.test_program_entry presses Space for START while the
    // notice is up.
    Owner owner;
    ProblemNotice &notice = owner.notice;
    notice.report(QStringLiteral("deska je plná"));
    // The window handle used below exists once the widget has been shown, so this wait has to come
    // first.
    QTRY_VERIFY(notice.isVisible());
    QVERIFY(notice.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(notice.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(!notice.isModal());
    QCOMPARE(notice.windowHandle()->transientParent(), owner.window.windowHandle());
    // The test is for the Tab bit alone. A button's usual StrongFocus contains it and would fail
    // here, while NoFocus and ClickFocus pass.
    for (const QWidget *child : notice.findChildren<QWidget *>())
        QVERIFY2(!(child->focusPolicy() & Qt::TabFocus), child->metaObject()->className());
}

void TestProblemNotice::standsBesideTheOwner()
{
    Owner owner;
    // The window's real position and frame are settled by the window system, so the comparison
    // waits until it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
    ProblemNotice &notice = owner.notice;
    notice.report(QStringLiteral("něco"));
    QTRY_VERIFY(notice.isVisible());
    // Frames are compared, title bars included, since a notice placed by the inner area could
    // still cover the window's border. Rectangles that merely touch do not intersect.
    QVERIFY2(!notice.frameGeometry().intersects(owner.window.frameGeometry()),
        qPrintable(QStringLiteral("%1,%2 over the window")
                       .arg(notice.frameGeometry().x())
                       .arg(notice.frameGeometry().y())));
    QVERIFY(owner.window.screen()->availableGeometry().contains(notice.frameGeometry()));
}

void TestProblemNotice::keepsABoundedList()
{
    // Neither a shown window nor an owner is needed: the limit holds while reports are still being
    // kept back.
    Owner owner(false);
    ProblemNotice &notice = owner.notice;
    for (int i = 0; i < ProblemNotice::MostProblems + 20; ++i)
        notice.report(QStringLiteral("problém %1").arg(i));
    const QStringList lines = notice.lines();
    // Of MostProblems + 20 different texts the first MostProblems stay, and one closing line
    // stands for the other 20. The newest are left out, not the oldest.
    QCOMPARE(lines.size(), ProblemNotice::MostProblems + 1);
    QVERIFY(lines.first().endsWith(QStringLiteral("problém 0")));
    QVERIFY(lines.at(ProblemNotice::MostProblems - 1)
                .endsWith(QStringLiteral("problém %1").arg(ProblemNotice::MostProblems - 1)));
    // Compared whole, unlike the lines above: the closing line carries no time.
    QCOMPARE(
        lines.last(), QStringLiteral("další upozornění jsou jen na standardním chybovém výstupu"));
}

void TestProblemNotice::windowReportsItsProblems_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<QStringList>("expected");

    // The start shared by the lines about default shortcuts; the refused combinations follow it,
    // parted by commas.
    const QString taken = QStringLiteral(
        "tyto klávesové zkratky v tomto okně nefungují, drží je jiný program (třeba další "
        "spuštěná Velorina) nebo je klávesnice nemá: ");
    QTest::newRow("all well") << QByteArray("[Velorina]\r\n") << QList<int>() << QStringList();
    QTest::newRow("a value that cannot be read")
        << QByteArray("[Klavesy]\r\nCasStartStop=Ctrl+Nic\r\n") << QList<int>()
        << QStringList { "[Klavesy] CasStartStop=Ctrl+Nic: nečitelná kombinace kláves, platí "
                         "výchozí Ctrl+Space" };
    // The numbers are the hotkeys the fake refuses to register. Here 1, 2 and 17 come out as
    // Ctrl+Space, Ctrl+D and Ctrl+Q, in that order.
    QTest::newRow("defaults another copy holds: one line")
        << QByteArray("[Velorina]\r\n") << QList<int> { 1, 2, 17 }
        << QStringList { taken + QStringLiteral("Ctrl+Space, Ctrl+D, Ctrl+Q") };
    // Number 2 is refused again, but the file gives it Ctrl+J in place of Ctrl+D. It therefore
    // gets a line naming its section and key, and the shared line keeps just Ctrl+Space.
    QTest::newRow("a chosen one held: a line of its own")
        << QByteArray("[Klavesy]\r\nSkoreDomaciPlus=Ctrl+J\r\n") << QList<int> { 1, 2 }
        << QStringList {
               "[Klavesy] SkoreDomaciPlus=Ctrl+J: kombinaci nelze zaregistrovat (drží ji jiný "
               "program, nebo ji klávesnice nemá)",
               taken + QStringLiteral("Ctrl+Space")
           };
}

void TestProblemNotice::windowReportsItsProblems()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, refused);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    // The fixture is given the path without ".ini". The file and the list of refused hotkeys must
    // both be ready before create(), because the reports are compared right after it without
    // waiting.
    writeAll(dir.filePath(QStringLiteral("velorina.ini")), file);
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    fixture.hotkeys.refused = refused;
    fixture.create();
    QCOMPARE(fixture.problems.reported, expected);
}

void TestProblemNotice::journalFailureReachesTheOperator()
{
    QTemporaryDir dir;
    // The state folder cannot be made: a file stands where it should be.
    writeAll(dir.filePath(QStringLiteral("state")), "not a folder");
    // Declared before the fixture, which keeps a pointer to it, so the journal is destroyed after
    // the form that uses it.
    MatchJournal journal(dir.filePath(QStringLiteral("state/Velorina")));
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    fixture.journal = &journal;
    THlavniForm &form = fixture.create();
    // Building the form reports nothing, although the folder is already blocked; the failure shows
    // with the first score.
    QVERIFY(fixture.problems.reported.isEmpty());
    form.runAction(BoardAction::HomeScoreUp);
    // Once each: the journal, and the match's log beside it.
    QTRY_COMPARE(fixture.problems.reported.size(), 2);
    // The two reports may come in either order. Sorting a copy puts "průběh" before "záznam" and
    // leaves the fixture's list as it was.
    QStringList reported = fixture.problems.reported;
    reported.sort();
    QCOMPARE(reported[0],
        QStringLiteral("průběh zápasu nelze zapisovat do %1: složku %2 nelze vytvořit")
            .arg(journal.path(), QDir::toNativeSeparators(journal.folder())));
    QCOMPARE(reported[1],
        QStringLiteral("záznam zápasu nelze zapisovat do %1: složku %2 nelze vytvořit")
            .arg(MatchLogStore(journal.folder(), form.CestaINI).runningPath(),
                QDir::toNativeSeparators(journal.folder())));
    // A second change meets the same blocked folder. The wait gives another report time to arrive,
    // and the count must stay at two.
    form.runAction(BoardAction::HomeScoreUp);
    QTest::qWait(200);
    QCOMPARE(fixture.problems.reported.size(), 2);
}

// What the parts report as values reaches the operator in Czech words.
void TestProblemNotice::writeFailureTexts_data()
{
    QTest::addColumn<WriteFailure>("failure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("journalText");

    const QString folder = QDir::toNativeSeparators(QStringLiteral("/stav/Velorina"));
    const QString file = QDir::toNativeSeparators(QStringLiteral("/stav/Velorina/hala.journal"));
    QTest::newRow("folder") << WriteFailure { WriteFailure::Step::MakeFolder,
        QStringLiteral("/stav/Velorina"), {} }
                            << QStringLiteral("složku %1 nelze vytvořit").arg(folder)
                            << QStringLiteral(
                                   "průběh zápasu nelze zapisovat do /j: složku %1 nelze vytvořit")
                                   .arg(folder);
    // On its own the text names the file. The journal's text already names its path, so there the
    // system's reason follows it directly and the file is not told twice.
    QTest::newRow("file: the system's reason")
        << WriteFailure { WriteFailure::Step::ReplaceFile,
               QStringLiteral("/stav/Velorina/hala.journal"), QStringLiteral("Disk je plný") }
        << file + QStringLiteral(": Disk je plný")
        << QStringLiteral("průběh zápasu nelze zapisovat do /j: Disk je plný");
}

void TestProblemNotice::writeFailureTexts()
{
    QFETCH(WriteFailure, failure);
    QFETCH(QString, text);
    QFETCH(QString, journalText);
    QCOMPARE(writeFailureText(failure), text);
    QCOMPARE(journalFailureText(QStringLiteral("/j"), failure), journalText);
}

void TestProblemNotice::feedSettingsProblemTexts_data()
{
    using Kind = FeedSettingsProblem::Kind;
    QTest::addColumn<FeedSettingsProblem>("problem");
    QTest::addColumn<QString>("text");

    QTest::newRow("port") << FeedSettingsProblem { Kind::NoPort, QStringLiteral("70000"), {} }
                          << "[Prenos] Port=70000 není číslo portu od 1 do 65535; platí 8036";
    QTest::newRow("address") << FeedSettingsProblem { Kind::NoAddress, QStringLiteral("tělocvična"),
        {} } << "[Prenos] Adresa=tělocvična není adresa; platí 127.0.0.1";
    // What the file holds is shown as written, placeholders and all.
    QTest::newRow("address with %2") << FeedSettingsProblem { Kind::NoAddress, "%2", {} }
                                     << "[Prenos] Adresa=%2 není adresa; platí 127.0.0.1";
    QTest::newRow("PIN") << FeedSettingsProblem { Kind::NoPin, QStringLiteral("12ab"), {} }
                         << "[Prenos] Pin=12ab není PIN o šesti číslicích; platí PIN programu";
    // The text in brackets is what writeFailureText() gives for the same failure, so a change of
    // that wording shows here too.
    QTest::newRow("PIN not kept") << FeedSettingsProblem {
        Kind::PinNotKept, {},
        WriteFailure { WriteFailure::Step::MakeFolder, QStringLiteral("stav"), {} }
    } << "PIN nelze uložit (složku stav nelze vytvořit); platí jen do konce tohoto běhu";
}

void TestProblemNotice::feedSettingsProblemTexts()
{
    QFETCH(FeedSettingsProblem, problem);
    QFETCH(QString, text);
    // With chained arg() calls a "%2" coming from the file would be taken for a placeholder and
    // replaced by the next argument; the row with %2 guards against that.
    QCOMPARE(feedSettingsProblemText(problem), text);
}

// The tests need widgets, so QTEST_MAIN makes a QApplication. The .moc file is included because
// the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestProblemNotice)
#include "tst_problem_notice.moc"
