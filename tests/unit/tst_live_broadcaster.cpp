#include "board/board_state.h"
#include "feed/live_broadcaster.h"

#include <QTest>

#include <algorithm>

// The live broadcaster on a fake clock: the window's 10 ms clock timer, with a little jitter,
// publishes each new tenth; other changes come in between. The test steps the clock one
// millisecond at a time and lets the broadcaster send whatever is due, so that it can tell
// exactly when each message leaves.
class TestLiveBroadcaster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsEachTenthOnTime_data();
    void sendsEachTenthOnTime();
    void spacesOtherChanges();

private:
    struct Sent
    {
        qint64 at;
        QString clock;
    };
};

namespace {
constexpr int kSpacingMs = 90;

QString tenthsText(qint64 tenths)
{
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600 % 100, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}
} // namespace

void TestLiveBroadcaster::sendsEachTenthOnTime_data()
{
    QTest::addColumn<QList<int>>("changesAfterStart"); // ms after the start: other changes
    QTest::newRow("a start alone") << QList<int> {};
    // A start writes twice: the running state, then the start field's text a tick later.
    QTest::newRow("a start written twice") << QList<int> { 8 };
    QTest::newRow("a goal while running") << QList<int> { 530 };
    QTest::newRow("goals late in tenths") << QList<int> { 1085, 1593, 1594 };
    QTest::newRow("a burst of changes") << QList<int> { 700, 720, 740, 760, 780, 800, 820 };
}

void TestLiveBroadcaster::sendsEachTenthOnTime()
{
    QFETCH(QList<int>, changesAfterStart);
    qint64 now = 10'000;
    BoardPublisher board;
    LiveBroadcaster live(
        &board, [&now] { return now; }, kSpacingMs);
    QList<Sent> sent;
    connect(&live, &LiveBroadcaster::message, this, [&] {
        sent.append({ now, board.state().clockFull });
    });

    const qint64 start = now + 37;
    const qint64 end = start + 3000;
    int changes = 0;
    for (; now < end; ++now) {
        if (now == start)
            board.update([](BoardState &state) { state.running = true; });
        const qint64 since = now - start;
        // The clock timer: every 10 ms, 0 to 3 ms late.
        if (now > start && since % 10 == since / 10 % 4) {
            const QString full = tenthsText(since / 100);
            board.update([&](BoardState &state) { state.clockFull = full; });
        }
        if (now > start && changesAfterStart.contains(int(since)))
            board.update([&](BoardState &state) { state.home.score = ++changes; });
        live.sendIfDue();
    }
    // Each tenth's first message leaves within a few ms of its boundary.
    int checked = 0;
    for (qint64 tenth = 1; tenth < 30; ++tenth) {
        const QString text = tenthsText(tenth);
        const auto first = std::find_if(
            sent.cbegin(), sent.cend(), [&](const Sent &s) { return s.clock == text; });
        QVERIFY2(first != sent.cend(), qPrintable(text));
        const qint64 late = first->at - (start + tenth * 100);
        QVERIFY2(late >= 0 && late <= 5,
            qPrintable(QStringLiteral("%1 left %2 ms after its boundary").arg(text).arg(late)));
        ++checked;
    }
    QCOMPARE(checked, 29);
    // Every change reaches the clients, the last one included.
    QCOMPARE(live.due(), qint64(-1));
}

void TestLiveBroadcaster::spacesOtherChanges()
{
    qint64 now = 5'000;
    BoardPublisher board;
    LiveBroadcaster live(
        &board, [&now] { return now; }, kSpacingMs);
    QList<qint64> sent;
    connect(&live, &LiveBroadcaster::message, this, [&] { sent.append(now); });
    // A change every 3 ms for two seconds, the clock standing still.
    for (int i = 0; i < 2000; ++i, ++now) {
        if (i % 3 == 0)
            board.update([i](BoardState &state) { state.home.score = i; });
        live.sendIfDue();
    }
    for (int i = 0; i < 200 && live.due() >= 0; ++i, ++now)
        live.sendIfDue();
    QVERIFY(sent.size() >= 2000 / kSpacingMs);
    QVERIFY(sent.size() <= 2000 / kSpacingMs + 2);
    for (qsizetype i = 1; i < sent.size(); ++i)
        QVERIFY(sent.at(i) - sent.at(i - 1) >= kSpacingMs);
    QCOMPARE(live.due(), qint64(-1));
    QVERIFY(live.frame().contains("\"score\":1998"));
}

QTEST_GUILESS_MAIN(TestLiveBroadcaster)
#include "tst_live_broadcaster.moc"
