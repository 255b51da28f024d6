/*
 * Checks how board states are compared and published, and how actions map to their names. The
 * publishing tests change a BoardPublisher through update() or publish() and watch its changed
 * signal: a change of content must give one signal and the next revision, anything else must give
 * neither. The name tests go from action to name and back, refuse near misses, and look for
 * duplicates in the list of actions. Every test builds its own publisher or states, so their order
 * does not matter.
 */
#include "board/actions.h"
#include "board/board_state.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// BoardAction is the type of a test column below, and QTest stores column values by their
// metatype.
Q_DECLARE_METATYPE(BoardAction)

using Change = std::function<void(BoardState &)>;

// The board state as a value with a growing revision, and the names of the actions.
class TestBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs the private slots as tests; a slot ending in _data is not a test but fills the
    // table for the slot of the same name, which then runs once for each row.
    void everyShownFieldCounts_data();
    void everyShownFieldCounts();
    void revisionIsNotContent();
    void silentWhenNothingChanges();
    void revisionGrowsByOne();
    void actionNames_data();
    void actionNames();
    void unknownNamesAreRefused_data();
    void unknownNamesAreRefused();
    void everyActionOnce();
};

// Each row makes one change to a default state. The value set must differ from the default of that
// field, otherwise nothing is published and the row fails; this is why some rows set false and
// others true. A field added to the compared content needs a row here.
void TestBoard::everyShownFieldCounts_data()
{
    QTest::addColumn<Change>("change");
    auto row = [](const char *name, Change change) { QTest::newRow(name) << change; };
    row("home score", [](BoardState &s) { s.home.score = 1; });
    row("home penalties", [](BoardState &s) { s.home.penalties = 1; });
    row("home timeouts", [](BoardState &s) { s.home.timeouts = 1; });
    row("guest score", [](BoardState &s) { s.guest.score = -5; });
    row("guest penalties", [](BoardState &s) { s.guest.penalties = 9; });
    row("guest timeouts", [](BoardState &s) { s.guest.timeouts = 9; });
    row("period", [](BoardState &s) { s.period = 0; });
    row("period shown", [](BoardState &s) { s.periodShown = false; });
    row("penalties shown", [](BoardState &s) { s.penaltiesShown = false; });
    row("clock text", [](BoardState &s) { s.clockText = QStringLiteral("00:01"); });
    row("clock full", [](BoardState &s) { s.clockFull = QStringLiteral("00:00.1"); });
    row("running", [](BoardState &s) { s.running = true; });
    row("kind", [](BoardState &s) { s.kind = TimeKind::Break; });
    row("direction", [](BoardState &s) { s.countdown = true; });
    row("stop text", [](BoardState &s) { s.stopText = QStringLiteral("30:00.0"); });
    row("period colour", [](BoardState &s) { s.periodColor = 0xfffffe; });
    row("digits colour", [](BoardState &s) { s.digitsColor = 0xfeffff; });
    row("penalties colour", [](BoardState &s) { s.penaltiesColor = 0; });
    row("timeouts colour", [](BoardState &s) { s.timeoutsColor = 0xff0000; });
    row("background colour", [](BoardState &s) { s.backgroundColor = 1; });
    row("digit size", [](BoardState &s) { s.digitSize = 35; });
    row("panel hidden", [](BoardState &s) { s.panelHidden = true; });
    row("home name", [](BoardState &s) { s.homeTeam.name = QStringLiteral("Sokol Brno"); });
    row("guest name", [](BoardState &s) { s.guestTeam.name = QStringLiteral("Kometa"); });
    row("home timed penalty", [](BoardState &s) {
        s.homeTeam.timedPenalties.append({ 1, 7, 1200, 0 });
    });
    row("guest timed penalty", [](BoardState &s) {
        s.guestTeam.timedPenalties.append({ 1, 0, 1200, 0 });
    });
    row("game tenths", [](BoardState &s) { s.gameTenths = 1; });
    row("next penalty id", [](BoardState &s) { s.nextPenaltyId = 2; });
}

void TestBoard::everyShownFieldCounts()
{
    QFETCH(Change, change);
    BoardPublisher publisher;
    // The spy must be connected before the update, as it records just the signals sent after its
    // creation.
    QSignalSpy spy(&publisher, &BoardPublisher::changed);
    publisher.update(change);
    QCOMPARE(spy.count(), 1);
    // The revision starts at 0, so the first real change publishes 1.
    QCOMPARE(publisher.state().revision, quint64(1));
    // The signal carries the state as published.
    QVERIFY(spy.first().first().value<BoardState>().sameContent(publisher.state()));
    // This is the check that sameContent() looks at the changed field. The one before it would
    // also hold if the field were left out of the comparison.
    QVERIFY(!publisher.state().sameContent(BoardState()));
}

void TestBoard::revisionIsNotContent()
{
    BoardState a;
    BoardState b;
    // The two states differ in the revision alone. If it counted as content, publishing an equal
    // state could never be recognised as no change.
    b.revision = 42;
    QVERIFY(a.sameContent(b));
}

void TestBoard::silentWhenNothingChanges()
{
    BoardPublisher publisher;
    publisher.update([](BoardState &s) { s.home.score = 3; });
    // Connected after the first update, so the signal for the score of 3 is not counted and the
    // expected number is 0.
    QSignalSpy spy(&publisher, &BoardPublisher::changed);
    publisher.update([](BoardState &s) { s.home.score = 3; });
    BoardState same = publisher.state();
    same.revision = 99; // a caller's revision is never taken
    publisher.publish(same);
    QCOMPARE(spy.count(), 0);
    // Still the revision of the first update: neither the repeated score nor the equal state
    // passed to publish() may use up a number.
    QCOMPARE(publisher.state().revision, quint64(1));
}

void TestBoard::revisionGrowsByOne()
{
    BoardPublisher publisher;
    QList<quint64> revisions;
    // The lambda runs directly inside update() and publish(), because sender and receiver live in
    // the same thread; no event loop is needed.
    connect(&publisher, &BoardPublisher::changed, this,
        [&](const BoardState &s) { revisions << s.revision; });
    // Every step sets a new score, so the five updates give revisions 1 to 5.
    for (int score = 1; score <= 5; ++score)
        publisher.update([score](BoardState &s) { s.guest.score = score; });
    BoardState next = publisher.state();
    // The publisher must replace this number with its own next one, so the list ends with 6 and
    // not with 1000.
    next.revision = 1000;
    // A real change is needed here, or publish() would stay silent and the sixth revision would be
    // absent.
    next.running = true;
    publisher.publish(next);
    QCOMPARE(revisions, (QList<quint64> { 1, 2, 3, 4, 5, 6 }));
    // The published state began as a copy of the current one, so the last score of the loop must
    // still be there.
    QCOMPARE(publisher.state().guest.score, 5);
}

// The names are written out as literals so that a renamed action fails here instead of passing
// through actionName() unnoticed. A new action needs its own row.
void TestBoard::actionNames_data()
{
    QTest::addColumn<BoardAction>("action");
    QTest::addColumn<QString>("name");
    using A = BoardAction;
    QTest::newRow("start-stop") << A::StartStop << "start-stop";
    QTest::newRow("home-score+1") << A::HomeScoreUp << "home-score+1";
    QTest::newRow("home-score-1") << A::HomeScoreDown << "home-score-1";
    QTest::newRow("guest-score+1") << A::GuestScoreUp << "guest-score+1";
    QTest::newRow("guest-score-1") << A::GuestScoreDown << "guest-score-1";
    QTest::newRow("home-penalties+1") << A::HomePenaltiesUp << "home-penalties+1";
    QTest::newRow("home-penalties-1") << A::HomePenaltiesDown << "home-penalties-1";
    QTest::newRow("guest-penalties+1") << A::GuestPenaltiesUp << "guest-penalties+1";
    QTest::newRow("guest-penalties-1") << A::GuestPenaltiesDown << "guest-penalties-1";
    QTest::newRow("home-timeouts+1") << A::HomeTimeoutsUp << "home-timeouts+1";
    QTest::newRow("home-timeouts-1") << A::HomeTimeoutsDown << "home-timeouts-1";
    QTest::newRow("guest-timeouts+1") << A::GuestTimeoutsUp << "guest-timeouts+1";
    QTest::newRow("guest-timeouts-1") << A::GuestTimeoutsDown << "guest-timeouts-1";
    QTest::newRow("timeout") << A::Timeout << "timeout";
    QTest::newRow("size+5") << A::SizeUp << "size+5";
    QTest::newRow("size-5") << A::SizeDown << "size-5";
    QTest::newRow("panel") << A::Panel << "panel";
    QTest::newRow("period+1") << A::PeriodUp << "period+1";
    QTest::newRow("period-1") << A::PeriodDown << "period-1";
}

void TestBoard::actionNames()
{
    QFETCH(BoardAction, action);
    QFETCH(QString, name);
    QCOMPARE(actionName(action), name);
    // Reading the name back must give the same action, so two actions sharing a name would fail
    // for at least one of them.
    QCOMPARE(actionFromName(name), std::optional<BoardAction>(action));
    QVERIFY(allActions().contains(action));
}

// Names are matched whole and exactly: another case, a space at the end, a bare prefix or an extra
// character gives no action, and there is no fallback to the nearest name.
void TestBoard::unknownNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("upper case") << "START-STOP";
    QTest::newRow("underscore") << "start_stop";
    QTest::newRow("space after") << "panel ";
    QTest::newRow("step of 2") << "home-score+2";
    QTest::newRow("size by 1") << "size+1";
    QTest::newRow("period without step") << "period";
    QTest::newRow("hotkey number") << "1";
    QTest::newRow("prefix") << "home-score";
    QTest::newRow("longer") << "panel2";
}

void TestBoard::unknownNamesAreRefused()
{
    QFETCH(QString, name);
    QCOMPARE(actionFromName(name), std::nullopt);
}

void TestBoard::everyActionOnce()
{
    const QList<BoardAction> &all = allActions();
    // A set drops duplicates, so equal sizes mean that no action is listed twice. The same is done
    // with the names below.
    QSet<BoardAction> actions(all.begin(), all.end());
    QCOMPARE(actions.size(), all.size());
    QSet<QString> names;
    for (BoardAction action : all) {
        QVERIFY(!actionName(action).isEmpty());
        names.insert(actionName(action));
    }
    QCOMPARE(names.size(), all.size());
    // An empty list would pass the comparisons of sizes; these two lines make sure that there is
    // something in it.
    QVERIFY(actions.contains(BoardAction::PeriodDown));
    QVERIFY(actions.contains(BoardAction::StartStop));
}

// No application object is created; nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(TestBoard)
#include "tst_board.moc"
