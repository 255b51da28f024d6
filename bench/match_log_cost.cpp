// What the match log costs the window's thread: taking a tenth of the running clock (no
// event), and taking a goal (one event, handed to the writer), each a mean over many; and
// how long a goal then takes to reach the disk on the writer's thread.
//
// Usage: match_log_cost [EVENTS] [FOLDER]   (FOLDER: the disk to measure; a temporary one by
// default)
#include "record/match_log.h"
#include "record/match_log_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int events = argc > 1 ? atoi(argv[1]) : 500;
    if (events < 10) {
        std::fprintf(stderr, "usage: match_log_cost [EVENTS, at least 10] [FOLDER]\n");
        return 2;
    }
    QTemporaryDir temporary(
        argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/XXXXXX") : QString());
    if (!temporary.isValid()) {
        std::fprintf(stderr, "match_log_cost: no folder to write in\n");
        return 1;
    }
    BoardPublisher board;
    MatchLog log;
    log.follow(&board);
    MatchLogWriter writer(
        MatchLogStore(temporary.path(), temporary.filePath(QStringLiteral("hala.ini"))));
    writer.follow(&log);
    log.begin(board.state());
    writer.waitForDone();

    // Tenths of a running clock: the log compares and finds nothing to write.
    constexpr int kTenths = 60000;
    board.update([](BoardState &s) { s.running = true; });
    log.catchUp();
    QElapsedTimer timer;
    qint64 spent = 0;
    for (int tenth = 1; tenth <= kTenths; ++tenth) {
        board.update([tenth](BoardState &s) {
            s.gameTenths = tenth;
            s.clockFull = QStringLiteral("%1:%2.%3")
                              .arg(tenth / 600 % 100, 2, 10, QLatin1Char('0'))
                              .arg(tenth / 10 % 60, 2, 10, QLatin1Char('0'))
                              .arg(tenth % 10);
        });
        timer.start();
        log.catchUp();
        spent += timer.nsecsElapsed();
    }
    const qint64 before = log.record().events.size();

    // Goals: the window's part ends when the line is handed to the writer; the disk's when
    // the writer reports it written.
    std::vector<double> handed;
    std::vector<double> onDisk;
    for (int i = 0; i < events; ++i) {
        board.update([](BoardState &s) { ++s.home.score; });
        timer.start();
        log.catchUp();
        handed.push_back(double(timer.nsecsElapsed()) / 1000.0);
        writer.waitForDone();
        onDisk.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QCoreApplication::sendPostedEvents();
    const std::optional<MatchRecord> written = readMatchLog(writer.store().runningPath());
    if (log.record().events.size() != before + events || !written
        || written->events.size() != log.record().events.size()) {
        std::fprintf(stderr, "match_log_cost: the log did not hold every event\n");
        return 1;
    }
    std::printf("tenth taken, no event: mean %.2f us over %d\n", spent / 1000.0 / kTenths, kTenths);
    std::printf("goal taken and handed to the writer: median %.1f us, p99 %.1f us, max %.1f us\n",
        percentile(handed, 0.5), percentile(handed, 0.99), percentile(handed, 1.0));
    std::printf("goal on disk (append and flush): median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        percentile(onDisk, 0.5), percentile(onDisk, 0.99), percentile(onDisk, 1.0));
    return 0;
}
