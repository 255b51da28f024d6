// Display lag: from the moment each tenth of a second begins to the moment the start field
// has painted it, over a run of the real clock on the real X display.
//
// Usage: display_lag [SECONDS]   (needs DISPLAY; prints median, p99 and max in ms)
#include "clock/time_source.h"
#include "support/fakes.h"
#include "ui/widgets/time_edit.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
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

// Records, after each paint of the start field, how late its tenth is shown.
class LagProbe : public QObject
{
public:
    LagProbe(THlavniForm &form) : m_form(form) { }
    std::vector<double> lags;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_form.Timer1->isActive()) {
            const bool painted = watched->event(event);
            const QString text = m_form.MaskEditStartCas->fieldText();
            if (text != m_last) {
                m_last = text;
                const qint64 passed = tenthsOf(text) - m_form.timeBase.ZakladDesetin;
                const double boundary = m_form.timeBase.CasStartu + passed * 100.0;
                lags.push_back(monotonicMs() - boundary);
            }
            return painted;
        }
        return false;
    }

private:
    THlavniForm &m_form;
    QString m_last;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? atoi(argv[1]) : 60;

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

    LagProbe probe(form);
    form.MaskEditStartCas->installEventFilter(&probe);
    QTimer::singleShot(1000, &form, [&] { form.StartStopClick(); });
    // exit(), not quit(): quitting asks the window to close, and the window asks first.
    QTimer::singleShot(1000 + seconds * 1000, &app, [] { QCoreApplication::exit(0); });
    app.exec();

    auto &lags = probe.lags;
    if (lags.size() < 2) {
        // Nothing was measured: that is a failure of the run, not a figure.
        std::fprintf(stderr, "display_lag: no tenths were painted\n");
        return 1;
    }
    lags.erase(lags.begin()); // the start itself is not a boundary the clock reached
    std::sort(lags.begin(), lags.end());
    auto at = [&](double q) { return lags[std::min(lags.size() - 1, size_t(q * lags.size()))]; };
    std::printf("tenths painted: %zu over %d s\n", lags.size(), seconds);
    std::printf("display lag: median %.2f ms, p99 %.2f ms, max %.2f ms (target p99 < 12 ms)\n",
                at(0.5), at(0.99), lags.back());
    return 0;
}
