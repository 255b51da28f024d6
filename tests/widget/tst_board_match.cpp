#include "board/board_state.h"
#include "support/clock_form.h"
#include "ui/board_window.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QTest>

#include <array>
#include <cstdlib>

// The board window beside the running match: the team names and the running penalties
// that the window publishes, tenth by tenth, are what the board draws, and only what
// changes is painted again.
class TestBoardMatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsThePublishedPenaltiesAtEveryTenth();
    void namesAreFittedToTheirPlace_data();
    void namesAreFittedToTheirPlace();
    void aNewNamePaintsOverAllOfTheOld();
};

namespace {

// The lines a view shows, read off the state with the model's own choice of penalties.
QStringList expectedLines(const MatchTeam &team, qint64 gameTenths)
{
    const ShownPenalties shown = penaltiesToShow(team.timedPenalties, gameTenths, 2);
    QStringList lines;
    for (const TimedPenalty &penalty : shown.first) {
        const QString player = penalty.player ? QString::number(penalty.player) + ' ' : QString();
        lines.append(player + penaltyShortText(remainingTenths(penalty, gameTenths)));
    }
    while (lines.size() < 2)
        lines.append(QString());
    lines.append(moreText(shown.more));
    return lines;
}

QStringList drawnLines(const BoardWindow &board, int team)
{
    QStringList lines;
    for (const BoardPart part : kTimedPenaltyLines[team])
        lines.append(board.shownText(part));
    return lines;
}

// The board beside the window, shown on a screen of its own size.
struct BoardBeside
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    BoardWindow board { form.board() };

    BoardBeside()
    {
        board.resize(1280, 720);
        board.show();
    }
};

// Everything painted since the last look.
class PaintRecorder : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

void TestBoardMatch::drawsThePublishedPenaltiesAtEveryTenth()
{
    BoardBeside beside;
    auto &[fixture, form, board] = beside;
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    PaintRecorder recorder;
    board.installEventFilter(&recorder);

    setClock(form, QStringLiteral("20:00.0"), QStringLiteral("00:00.0"), true);
    form.StartStopClick();
    qint64 ms = 0;
    const auto runTo = [&](const QString &clock) {
        while (form.MaskEditStartCas->fieldText() != clock)
            tickAt(fixture, ms += 10);
    };
    runTo(QStringLiteral("19:50.0"));
    // Entered as the operator and the remote enter them: three for home (two of the same
    // length, by the order given on a tie), one for the guests later.
    for (const PenaltyAction &penalty : { PenaltyAction { Team::Home, 7, 1200 },
             PenaltyAction { Team::Home, 0, 3000 }, PenaltyAction { Team::Home, 12, 1200 } })
        QVERIFY(form.runMatchAction(penalty).isEmpty());
    runTo(QStringLiteral("19:00.0"));
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Guest, 4, 600 }).isEmpty());
    QCoreApplication::processEvents();
    recorder.painted = {};

    // Every state published: the board draws its lines, and paints a line again exactly
    // when its text changes.
    QStringList mismatches;
    QHash<QString, QStringList> seen; // the clock's text -> home lines, guest lines
    std::array<QStringList, 2> before { drawnLines(board, 0), drawnLines(board, 1) };
    int repaintedLines = 0;
    int steps = 0;
    while (form.MaskEditStartCas->fieldText() != QStringLiteral("17:50.0")) {
        tickAt(fixture, ms += 10);
        QCoreApplication::processEvents();
        const BoardState &state = form.board()->state();
        QCOMPARE(board.state().revision, state.revision);
        ++steps;
        for (int team = 0; team < 2; ++team) {
            const MatchTeam &match = team == 0 ? state.homeTeam : state.guestTeam;
            const QStringList drawn = drawnLines(board, team);
            if (drawn != expectedLines(match, state.gameTenths))
                mismatches.append(state.clockFull + ": " + drawn.join('|') + " against "
                    + expectedLines(match, state.gameTenths).join('|'));
            for (int line = 0; line < 3; ++line) {
                const QRect place
                    = board.layout().place(kTimedPenaltyLines[team][line]).toAlignedRect();
                const bool changed = drawn[line] != before[team][line];
                const bool painted = recorder.painted.intersects(place);
                if (changed != painted)
                    mismatches.append(state.clockFull
                        + QStringLiteral(": line %1 of team %2 %3")
                              .arg(line)
                              .arg(team)
                              .arg(changed ? "not painted" : "painted unchanged"));
                repaintedLines += painted;
            }
            before[team] = drawn;
        }
        seen.insert(state.clockFull, before[0] + before[1]);
        recorder.painted = {};
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 10).join('\n')));
    QCOMPARE(seen.size(), 701); // every tenth from 19:00.0 to 17:50.0
    // A line's time changes once a second, not every tenth.
    QVERIFY2(repaintedLines > 100 && repaintedLines < steps / 2,
        qPrintable(QStringLiteral("%1 lines painted in %2 steps").arg(repaintedLines).arg(steps)));

    // Read as a person reads the board.
    const QList<std::pair<QString, QStringList>> moments = {
        { "19:00.0", { "7 01:10", "12 01:10", "+1", "4 01:00", "", "" } },
        { "18:59.5", { "7 01:09", "12 01:09", "+1", "4 00:59", "", "" } },
        { "18:40.5", { "7 00:50", "12 00:50", "+1", "4 00:40", "", "" } },
        { "18:00.0", { "7 00:10", "12 00:10", "+1", "4 00:00", "", "" } },
        // The guests' penalty has shown 00:00 for its three seconds and left.
        { "17:57.0", { "7 00:07", "12 00:07", "+1", "", "", "" } },
        // Two ran out on one tenth: both show 00:00 for a moment, the third stays "+1".
        { "17:50.0", { "7 00:00", "12 00:00", "+1", "", "", "" } },
    };
    for (const auto &[clock, lines] : moments)
        QCOMPARE(seen.value(clock), lines);
    QCOMPARE(drawnLines(board, 0), moments.last().second.mid(0, 3));
    QCOMPARE(form.board()->state().homeTeam.timedPenalties.size(), 3);
}

void TestBoardMatch::namesAreFittedToTheirPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fit"); // "whole" at full size, "shrunk" whole, or "elided"
    QTest::newRow("default") << QString::fromUtf8("HOSTÉ") << "whole";
    QTest::newRow("short") << QStringLiteral("Sokol Brno") << "whole";
    QTest::newRow("no name: the side's word") << QString() << "whole";
    QTest::newRow("a little long") << QString::fromUtf8("Florbalový klub Vsetín") << "shrunk";
    QTest::newRow("forty wide letters") << QString(40, 'W') << "elided";
    QTest::newRow("forty letters")
        << QString::fromUtf8("TJ Sokol Královo Pole – florbalový oddíl") << "elided";
}

void TestBoardMatch::namesAreFittedToTheirPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, fit);
    BoardBeside beside;
    THlavniForm &form = beside.form;
    const BoardWindow &board = beside.board;
    QVERIFY(QTest::qWaitForWindowExposed(&beside.board));
    // A single letter sets the full size.
    QVERIFY(form.runMatchAction(TeamNameAction { Team::Home, QStringLiteral("A") }).isEmpty());
    const int full = board.namePixelSize(BoardPart::HomeName);
    QVERIFY(full > 0);

    QVERIFY(form.runMatchAction(TeamNameAction { Team::Guest, name }).isEmpty());
    QCOMPARE(board.state().guestTeam.name, name);
    const QString shown = board.shownText(BoardPart::GuestName);
    const int size = board.namePixelSize(BoardPart::GuestName);
    QFont font = BoardWindow::boardFont();
    font.setPixelSize(size);
    const QRectF place = board.layout().place(BoardPart::GuestName);
    QVERIFY2(QFontMetricsF(font).horizontalAdvance(shown) <= place.width(),
        qPrintable(shown + " " + QString::number(size)));
    // A name is never taller than at its full size, nor smaller than 60 % of it.
    QVERIFY(size <= full && size >= int(full * 0.6) - 1);
    if (fit == QStringLiteral("whole")) {
        QCOMPARE(shown, name.isEmpty() ? QString::fromUtf8("HOSTÉ") : name);
        QCOMPARE(size, full);
    } else if (fit == QStringLiteral("shrunk")) {
        QCOMPARE(shown, name);
        QVERIFY(size < full);
    } else {
        QVERIFY2(
            shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY(size < full);
    }
    // The home name did not move.
    QCOMPARE(board.namePixelSize(BoardPart::HomeName), full);
    QCOMPARE(board.shownText(BoardPart::HomeName), QStringLiteral("A"));
}

void TestBoardMatch::aNewNamePaintsOverAllOfTheOld()
{
    // Whatever the old name drew, the accents above its capitals and the tails below its
    // letters included, is painted again when it changes: nothing of it stays on the board.
    BoardBeside beside;
    THlavniForm &form = beside.form;
    BoardWindow &board = beside.board;
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    const auto name = [&form](const QString &text) {
        QVERIFY(form.runMatchAction(TeamNameAction { Team::Home, text }).isEmpty());
        QCoreApplication::processEvents();
    };
    name(QString());
    const QImage without = board.grab().toImage();
    name(QString::fromUtf8("ÁÉÍ ÓÚÝ jgq"));
    const QImage with = board.grab().toImage();
    QRect drawn;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            // Renders shade the digits' edges a few steps apart; a letter is far brighter.
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            if (std::abs(qGreen(a) - qGreen(b)) + std::abs(qRed(a) - qRed(b)) > 64)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!drawn.isEmpty());

    PaintRecorder recorder;
    board.installEventFilter(&recorder);
    name(QStringLiteral("B"));
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QVERIFY2((QRegion(drawn) - recorder.painted).isEmpty(),
        qPrintable(QStringLiteral("drawn %1,%2 %3x%4, painted again %5,%6 %7x%8")
                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                .arg(recorder.painted.boundingRect().x()).arg(recorder.painted.boundingRect().y())
                .arg(recorder.painted.boundingRect().width())
                .arg(recorder.painted.boundingRect().height())));
}

QTEST_MAIN(TestBoardMatch)
#include "tst_board_match.moc"
