// Display lag: from the moment each tenth of a second begins to the moment the start field
// has painted it, over a run of the real clock on the real X display. With --tabule, the
// board window is open on the last monitor listed and its clock is timed in the same run:
// it shows whole seconds, so its samples are the tenths that begin one.
//
// With --tresty N, N timed penalties run (alternately home and guest, 2, 5 and 10 minutes),
// entered before the clock starts, as a match shows them.
//
// Usage: display_lag [SECONDS] [--tabule] [--tresty N]   (needs DISPLAY; prints median, p99
// and max in ms)
#include "board/actions.h"
#include "board/board_state.h"
#include "clock/time_source.h"
#include "support/fakes.h"
#include "ui/board_window.h"
#include "ui/widgets/time_edit.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

double monotonicMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

int tenthsOf(const QString &text)
{
    return text.mid(0, 2).toInt() * 600 + text.mid(3, 2).toInt() * 10 + text.mid(6, 1).toInt();
}

// Records, after each paint of a watched widget that shows a new text, how late the tenth in
// the start field is shown. Both windows are written in the same pass of the event loop, so
// the start field names the tenth the board shows too.
class LagProbe : public QObject
{
public:
    LagProbe(THlavniForm &form, QWidget *watched, std::function<QString()> shown)
        : m_form(form)
        , m_shown(std::move(shown))
    {
        watched->installEventFilter(this);
    }
    std::vector<double> lags;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_form.Timer1->isActive()) {
            const bool painted = watched->event(event);
            const QString text = m_shown();
            if (text != m_last) {
                m_last = text;
                const QString tenth = m_form.MaskEditStartCas->fieldText();
                const qint64 passed = tenthsOf(tenth) - m_form.timeBase.ZakladDesetin;
                const double boundary = m_form.timeBase.CasStartu + passed * 100.0;
                lags.push_back(monotonicMs() - boundary);
            }
            return painted;
        }
        return false;
    }

private:
    THlavniForm &m_form;
    std::function<QString()> m_shown;
    QString m_last;
};

// Prints the figures; false when there were none.
bool report(const char *what, std::vector<double> lags, int seconds)
{
    if (lags.size() < 2) {
        std::fprintf(stderr, "display_lag: %s: nothing was painted\n", what);
        return false;
    }
    lags.erase(lags.begin()); // the start itself is not a boundary the clock reached
    std::sort(lags.begin(), lags.end());
    auto at = [&](double q) { return lags[std::min(lags.size() - 1, size_t(q * lags.size()))]; };
    std::printf("%s, %zu paints over %d s: median %.2f ms, p99 %.2f ms, max %.2f ms "
                "(target p99 < 12 ms)\n",
        what, lags.size(), seconds, at(0.5), at(0.99), lags.back());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool withBoard = arguments.contains(QStringLiteral("--tabule"));
    int seconds = 60;
    int penalties = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--tresty") && i + 1 < arguments.size())
            penalties = arguments[++i].toInt();
        else if (arguments[i].toInt() > 0)
            seconds = arguments[i].toInt();
    }

    SystemTimeSource time;
    FormFixture fixture;
    Services services;
    services.time = &time;
    services.messages = &fixture.messages;
    services.sounds = &fixture.sounds;
    services.hotkeys = &fixture.hotkeys;
    services.colors = &fixture.colors;
    THlavniForm form(services, fixture.environment);
    form.show();
    const qint64 lengths[] = { 1200, 3000, 6000 };
    for (int i = 0; i < penalties; ++i) {
        const QString refused = form.runMatchAction(
            PenaltyAction { i % 2 ? Team::Guest : Team::Home, i + 1, lengths[i % 3] });
        if (!refused.isEmpty()) {
            std::fprintf(stderr, "display_lag: penalty %d refused: %s\n", i + 1, qPrintable(refused));
            return 1;
        }
    }
    if (penalties > 0)
        std::printf("%d timed penalties running\n", penalties);

    LagProbe probe(form, form.MaskEditStartCas, [&] { return form.MaskEditStartCas->fieldText(); });
    std::unique_ptr<BoardWindow> board;
    std::unique_ptr<LagProbe> boardProbe;
    if (withBoard) {
        QScreen *screen = QGuiApplication::screens().last();
        board = std::make_unique<BoardWindow>(form.board());
        board->showOn(screen);
        std::printf("board on %s, %dx%d\n", qPrintable(screen->name()), screen->geometry().width(),
            screen->geometry().height());
        boardProbe = std::make_unique<LagProbe>(
            form, board.get(), [&] { return board->state().clockText; });
    }
    QTimer::singleShot(1000, &form, [&] { form.StartStopClick(); });
    // exit(), not quit(): quitting asks the window to close, and the window asks first.
    QTimer::singleShot(1000 + seconds * 1000, &app, [] { QCoreApplication::exit(0); });
    app.exec();

    // Nothing measured is a failure of the run, not a figure.
    bool measured = report("display lag, start field", probe.lags, seconds);
    if (boardProbe)
        measured = report("display lag, board clock", boardProbe->lags, seconds) && measured;
    return measured ? 0 : 1;
}
