// Time from a score change on the board to the journal on disk, the checked atomic write
// with its flushes included. Usage: journal_latency [CHANGES] [FOLDER]; the folder (by
// default a temporary one) decides which disk is measured.

#include "board/journal.h"
#include "board/journal_keeper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();

    BoardPublisher board;
    MatchJournal journal(folder + QStringLiteral("/Velorina"));
    journal.setSettingsFile(folder + QStringLiteral("/velorina.ini"));
    JournalKeeper keeper(&board, &journal, [](JournalEntry &) {});
    bool failed = false;
    keeper.setReporter([&](const WriteFailure &failure) {
        std::fprintf(
            stderr, "%s: %s\n", qPrintable(failure.path), qPrintable(failure.systemReason));
        failed = true;
    });
    keeper.start();

    std::vector<double> ms;
    QElapsedTimer clock;
    bool done = false;
    QObject::connect(&keeper, &JournalKeeper::written, &app, [&](bool) { done = true; });
    for (int i = 1; i <= changes && !failed; ++i) {
        done = false;
        clock.start();
        board.update([i](BoardState &s) { s.home.score = i % 1000; });
        // The write follows once the change's handler has returned, as in the window.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (failed || ms.empty())
        return 1;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    std::printf("score change to journal on disk, %zu changes in %s: median %.2f ms, p99 %.2f ms, "
                "max %.2f ms\n",
        ms.size(), qPrintable(folder), at(0.5), at(0.99), ms.back());
    return 0;
}
