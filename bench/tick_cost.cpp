// The cost of one tick of the running clock: the window on the offscreen platform with a
// fake clock that advances 10 ms per tick, so that every tenth tick writes a new tenth and
// every hundredth a new second, as on a real run.
#include "support/fakes.h"
#include "ui/widgets/time_edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? atoi(argv[1]) : 60000;
    if (ticks < 100) {
        std::fprintf(stderr, "usage: tick_cost [TICKS, at least 100]\n");
        return 2;
    }

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    form.StartStopClick();
    const QString shownBefore = form.MaskEditStartCas->text();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ticks; ++i) {
        fixture.time.advanceMs(10);
        form.Timer1Timer();
    }
    const qint64 ns = timer.nsecsElapsed();
    // A clock that never ran timed ticks that did nothing: no figure then.
    if (form.MaskEditStartCas->text() == shownBefore) {
        std::fprintf(
            stderr, "tick_cost: the clock did not run (still %s)\n", qPrintable(shownBefore));
        return 1;
    }
    std::printf("ticks: %d\nmean time per tick: %.1f us\n", ticks, ns / 1000.0 / ticks);
    return 0;
}
