#include "record/match_log.h"
#include "record/match_log_store.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(MatchEvent)
Q_DECLARE_METATYPE(MatchRecord)

// The events the log derives from the board's successive states.
class TestMatchLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventsFromChanges_data();
    void eventsFromChanges();
    void eventsCarryTheMomentTheyHappened();
    void nothingIsTakenBeforeItBegins();
    void resumeAfterACrash();
    void beginStartsAnEmptyRecord();
    void typedScoreIsOneEvent();
};

namespace {

// One handler's work: it may publish as often as it likes.
using Step = std::function<void(BoardPublisher &)>;
using Steps = QList<Step>;

// An event as a short line that a table row can spell out.
QString describe(const MatchEvent &e)
{
    QString text = eventKindName(e.kind);
    if (e.team)
        text += *e.team == Team::Home ? QStringLiteral(" home") : QStringLiteral(" guest");
    switch (e.kind) {
    case EventKind::Score:
    case EventKind::PenaltyCount:
    case EventKind::Timeouts:
    case EventKind::Period:
    case EventKind::KindChanged:
        text += QStringLiteral(" %1>%2").arg(e.previous).arg(e.value);
        break;
    case EventKind::PenaltyStarted:
    case EventKind::PenaltyEnded:
    case EventKind::PenaltyRemoved:
        text += QStringLiteral(" #%1 p%2 %3").arg(e.penaltyId).arg(e.player).arg(e.length);
        break;
    case EventKind::TeamName:
        text += QLatin1Char(' ') + e.text;
        break;
    default:
        break;
    }
    if (e.correction)
        text += QStringLiteral(" correction");
    return text + QStringLiteral(" @%1 %2 g%3").arg(e.period).arg(e.clock).arg(e.gameTenths);
}

Step set(std::function<void(BoardState &)> change)
{
    return [change](BoardPublisher &board) { board.update(change); };
}

// A tick of a running game clock counting down from 20:00.0: the shown tenth and the game
// tenths move together.
Step tick(qint64 game)
{
    return set([game](BoardState &s) {
        const qint64 left = 12000 - game;
        s.clockFull = QStringLiteral("%1:%2.%3")
                          .arg(left / 600, 2, 10, QLatin1Char('0'))
                          .arg(left / 10 % 60, 2, 10, QLatin1Char('0'))
                          .arg(left % 10);
        s.clockText = s.clockFull.left(5);
        s.gameTenths = game;
    });
}

Step start()
{
    return set([](BoardState &s) { s.running = true; });
}

Step stop()
{
    return set([](BoardState &s) { s.running = false; });
}

TimedPenalty penalty(int id, int player, qint64 length, qint64 at)
{
    return { id, player, length, at };
}

BoardState fresh()
{
    BoardState s;
    s.clockFull = QStringLiteral("20:00.0");
    s.clockText = QStringLiteral("20:00");
    return s;
}

QDateTime fixedWall()
{
    return QDateTime(QDate(2026, 12, 15), QTime(19, 30), Qt::OffsetFromUTC, 3600);
}

// A log following a board that starts from a fresh match, with a fixed wall clock.
struct Followed
{
    BoardPublisher board;
    MatchLog log;

    Followed()
    {
        board.publish(fresh());
        log.setWallClock(fixedWall);
        log.follow(&board);
        log.begin(board.state());
    }
};

// Runs each step as one handler, then lets the event loop turn as it would after it.
QStringList run(MatchLog &log, BoardPublisher &board, const Steps &steps)
{
    QStringList seen;
    const QMetaObject::Connection watching = QObject::connect(
        &log, &MatchLog::appended, &log, [&seen](const MatchEvent &e) { seen << describe(e); });
    for (const Step &step : steps) {
        step(board);
        QTest::qWait(1);
    }
    QObject::disconnect(watching);
    return seen;
}

} // namespace

void TestMatchLog::eventsFromChanges_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("goals and a correction") << Steps {
        set([](BoardState &s) { s.home.score = 1; }),
        set([](BoardState &s) { s.guest.score = 1; }),
        set([](BoardState &s) { s.home.score = 2; }),
        set([](BoardState &s) { s.home.score = 1; }),
    } << QStringList { "score home 0>1 @1 20:00.0 g0", "score guest 0>1 @1 20:00.0 g0", "score home 1>2 @1 20:00.0 g0", "score home 2>1 correction @1 20:00.0 g0" };

    // A typed score clamped when the field is left, in the nested run of the same handler;
    // the period's handler writes its visibility and then its number.
    QTest::newRow("a value written twice in one handler") << Steps {
        [](BoardPublisher &b) {
            b.update([](BoardState &s) { s.home.score = 1000; });
            b.update([](BoardState &s) { s.home.score = 999; });
        },
        [](BoardPublisher &b) {
            b.update([](BoardState &s) { s.periodShown = false; });
            b.update([](BoardState &s) { s.period = 0; });
        },
    } << QStringList { "score home 0>999 @1 20:00.0 g0", "period 1>0 correction @0 20:00.0 g0" };

    QTest::newRow("a value that comes back within one handler") << Steps {
        [](BoardPublisher &b) {
            b.update([](BoardState &s) { s.guest.timeouts = 1; });
            b.update([](BoardState &s) { s.guest.timeouts = 0; });
        },
    } << QStringList {};

    QTest::newRow("period change while the clock runs") << Steps {
        start(),
        tick(1),
        tick(2),
        set([](BoardState &s) { s.period = 2; }),
        tick(3),
        set([](BoardState &s) { s.guest.score = 1; }),
        stop(),
    } << QStringList { "clock-started @1 20:00.0 g0", "period 1>2 @2 19:59.8 g2", "score guest 0>1 @2 19:59.7 g3", "clock-stopped @2 19:59.7 g3" };

    QTest::newRow("counters and marks, up and back") << Steps {
        set([](BoardState &s) { s.home.penalties = 1; }),
        set([](BoardState &s) { s.guest.timeouts = 1; }),
        set([](BoardState &s) { s.home.penalties = 0; }),
        set([](BoardState &s) { s.guest.timeouts = 0; }),
    } << QStringList { "penalty-count home 0>1 @1 20:00.0 g0", "timeouts guest 0>1 @1 20:00.0 g0", "penalty-count home 1>0 correction @1 20:00.0 g0", "timeouts guest 1>0 correction @1 20:00.0 g0" };

    // It runs out on the tenth its length has run; the 00:00 it shows after, and its leaving,
    // are no events. The other is taken off with time left.
    QTest::newRow("timed penalties") << Steps {
        set([](BoardState &s) {
            s.homeTeam.timedPenalties = { penalty(1, 7, 20, 0) };
            s.guestTeam.timedPenalties = { penalty(2, 0, 50, 0) };
        }),
        start(),
        tick(19),
        tick(20),
        tick(21),
        set([](BoardState &s) { s.homeTeam.timedPenalties.clear(); }),
        set([](BoardState &s) { s.guestTeam.timedPenalties.clear(); }),
    } << QStringList { "penalty-started home #1 p7 20 @1 20:00.0 g0", "penalty-started guest #2 p0 50 @1 20:00.0 g0", "clock-started @1 20:00.0 g0", "penalty-ended home #1 p7 20 @1 19:58.0 g20", "penalty-removed guest #2 p0 50 @1 19:57.9 g21" };

    // A penalty whose last tenth and leaving come in one step still ended.
    QTest::newRow("penalty runs out and goes at once") << Steps {
        set([](BoardState &s) { s.homeTeam.timedPenalties = { penalty(4, 9, 10, 0) }; }),
        [](BoardPublisher &b) {
            tick(10)(b);
            b.update([](BoardState &s) { s.homeTeam.timedPenalties.clear(); });
        },
    } << QStringList { "penalty-started home #4 p9 10 @1 20:00.0 g0", "penalty-ended home #4 p9 10 @1 19:59.0 g10" };

    QTest::newRow("names and kinds") << Steps {
        set([](BoardState &s) { s.homeTeam.name = QStringLiteral("SPARTA"); }),
        set([](BoardState &s) { s.kind = TimeKind::Timeout; }),
        set([](BoardState &s) { s.kind = TimeKind::Game; }),
        set([](BoardState &s) { s.guestTeam.name = QStringLiteral("Kometa"); }),
        set([](BoardState &s) { s.guestTeam.name = QString(); }),
    } << QStringList { "team-name home SPARTA @1 20:00.0 g0", "kind 1>0 @1 20:00.0 g0", "kind 0>1 @1 20:00.0 g0", "team-name guest Kometa @1 20:00.0 g0", "team-name guest  @1 20:00.0 g0" };

    // What only changes the look, and the stopped clock set by hand, are no events.
    QTest::newRow("appearance and clock setting") << Steps {
        set([](BoardState &s) { s.digitsColor = 0x00ff00; }),
        set([](BoardState &s) { s.digitSize = 40; }),
        set([](BoardState &s) { s.panelHidden = true; }),
        set([](BoardState &s) { s.penaltiesShown = false; }),
        set([](BoardState &s) { s.countdown = true; }),
        set([](BoardState &s) { s.stopText = QStringLiteral("00:00.0"); }),
        tick(0),
        set([](BoardState &s) { s.clockFull = QStringLiteral("12:00.0"); }),
    } << QStringList {};

    // Several changes in one handler: one event each, in a fixed order.
    QTest::newRow("a handler that changes several things") << Steps {
        [](BoardPublisher &b) {
            b.update([](BoardState &s) {
                s.guest.score = 3;
                s.home.score = 2;
                s.running = true;
                s.period = 3;
            });
        },
    } << QStringList { "clock-started @3 20:00.0 g0", "period 1>3 @3 20:00.0 g0", "score home 0>2 @3 20:00.0 g0", "score guest 0>3 @3 20:00.0 g0" };
}

void TestMatchLog::eventsFromChanges()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, events);
    Followed f;
    QCOMPARE(run(f.log, f.board, steps), events);
    QCOMPARE(f.log.record().events.size(), events.size());
}

void TestMatchLog::eventsCarryTheMomentTheyHappened()
{
    BoardPublisher board;
    MatchLog log;
    QDateTime wall = fixedWall();
    log.setWallClock([&wall] { return wall; });
    log.follow(&board);
    log.begin(board.state());
    QCOMPARE(log.record().began, fixedWall());
    wall = wall.addSecs(75);
    run(log, board, { set([](BoardState &s) { s.homeTeam.name = QStringLiteral("Kometa"); }) });
    QCOMPARE(log.record().events.size(), 1);
    QCOMPARE(log.record().events[0].wall, fixedWall().addSecs(75));
    QCOMPARE(log.record().events[0].wall.offsetFromUtc(), 3600);
    // The record carries the names the match has now.
    QCOMPARE(log.record().homeName, QStringLiteral("Kometa"));
    QCOMPARE(log.record().guestName, QString()); // no name, not the side's word

    // Without a clock of its own, it takes the local time with its offset.
    MatchLog real;
    const QDateTime before = QDateTime::currentDateTime();
    real.begin(board.state());
    QVERIFY(real.record().began >= before.addMSecs(-1));
    // Written out, the offset is part of the text ("Z" where it is zero).
    QVERIFY(real.record().began.timeSpec() != Qt::LocalTime);
    QCOMPARE(real.record().began.offsetFromUtc(), before.offsetFromUtc());
    QVERIFY(QRegularExpression(QStringLiteral("(Z|[+-]\\d\\d:\\d\\d)$"))
                .match(real.record().began.toString(Qt::ISODate))
                .hasMatch());
}

void TestMatchLog::nothingIsTakenBeforeItBegins()
{
    BoardPublisher board;
    MatchLog log;
    log.follow(&board);
    QSignalSpy appended(&log, &MatchLog::appended);
    // The settings load: the board moves far from the defaults before the log begins.
    run(log, board,
        { set([](BoardState &s) { s.clockFull = QStringLiteral("45:00.0"); }),
            set([](BoardState &s) { s.kind = TimeKind::Break; }) });
    QCOMPARE(appended.size(), 0);
    log.begin(board.state());
    run(log, board, { set([](BoardState &s) { s.kind = TimeKind::Game; }) });
    QCOMPARE(appended.size(), 1);
}

// The old record goes on; the board coming back to where it was is no event, and what the
// board did before the restore in this run is dropped.
void TestMatchLog::resumeAfterACrash()
{
    Followed crashed;
    run(crashed.log, crashed.board,
        { set([](BoardState &s) { s.home.score = 1; }), start(), tick(30),
            set([](BoardState &s) { s.guest.score = 1; }) });
    const MatchRecord old = crashed.log.record();
    QCOMPARE(old.events.size(), 3);

    Followed f;
    BoardPublisher &next = f.board;
    MatchLog &log = f.log;
    QSignalSpy begun(&log, &MatchLog::begun);
    QSignalSpy appended(&log, &MatchLog::appended);
    run(log, next, { set([](BoardState &s) { s.guest.timeouts = 1; }) });
    QCOMPARE(appended.size(), 1);
    // The restore, as the window does it: the log stops following, the fields are set one by
    // one, and the log goes on from where they leave the board.
    log.catchUp();
    log.follow(nullptr);
    next.update([](BoardState &s) { s.home.score = 1; });
    next.update([](BoardState &s) { s.guest.score = 1; });
    next.update([](BoardState &s) { s.guest.timeouts = 0; });
    tick(30)(next);
    log.resume(old, next.state());
    log.follow(&next);
    QCOMPARE(begun.size(), 1);
    QCOMPARE(begun[0][0].value<MatchRecord>(), old);
    QTest::qWait(1);
    QCOMPARE(log.record(), old);
    run(log, next, { set([](BoardState &s) { s.home.score = 2; }) });
    QCOMPARE(log.record().events.size(), 4);
    QCOMPARE(log.record().events.first(), old.events.first());
    QCOMPARE(describe(log.record().events.last()), QStringLiteral("score home 1>2 @1 19:57.0 g30"));
}

void TestMatchLog::beginStartsAnEmptyRecord()
{
    BoardPublisher board;
    MatchLog log;
    log.follow(&board);
    log.begin(board.state());
    run(log, board, { set([](BoardState &s) { s.home.score = 4; }) });
    QCOMPARE(log.record().events.size(), 1);
    board.update([](BoardState &s) { s.guestTeam.name = QStringLiteral("Zlín"); });
    // A change still waiting for its handler to end belongs to the old record.
    log.catchUp();
    QCOMPARE(log.record().events.size(), 2);
    log.begin(board.state());
    QVERIFY(log.record().events.isEmpty());
    QCOMPARE(log.record().guestName, QStringLiteral("Zlín"));
    QCOMPARE(log.lastState().home.score, 4);
}

// Typing passes through other texts; what the operator ends with is the change.
void TestMatchLog::typedScoreIsOneEvent()
{
    Followed f;
    const auto score = [](Team team, int value) {
        return set([team, value](
                       BoardState &s) { (team == Team::Home ? s.home : s.guest).score = value; });
    };
    QSignalSpy appended(&f.log, &MatchLog::appended);
    f.log.holdScore(Team::Home, true);
    QCOMPARE(
        run(f.log, f.board, { score(Team::Home, 1), score(Team::Home, 12), score(Team::Guest, 1) }),
        QStringList { "score guest 0>1 @1 20:00.0 g0" });
    f.log.holdScore(Team::Home, false);
    QCOMPARE(appended.size(), 2);
    QCOMPARE(describe(appended[1][0].value<MatchEvent>()),
        QStringLiteral("score home 0>12 @1 20:00.0 g0"));
    // A minus typed and clamped back when the field is left: nothing happened.
    f.log.holdScore(Team::Home, true);
    run(f.log, f.board, { score(Team::Home, -1), score(Team::Home, -12), score(Team::Home, 12) });
    f.log.holdScore(Team::Home, false);
    QCOMPARE(appended.size(), 2);
    QCOMPARE(f.log.record().events.size(), 2);
}

QTEST_GUILESS_MAIN(TestMatchLog)
#include "tst_match_log.moc"
