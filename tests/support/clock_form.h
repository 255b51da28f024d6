#pragma once

// Builds the window for the clock's widget tests: ticks come only when a test calls
// Timer1Timer(), and the kinds start from the given configured values.

#include "support/fakes.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <chrono>

struct ClockConfig
{
    QString game = QStringLiteral("30:00.0");
    QString timeout = QStringLiteral("01:00.0");
    QString pause = QStringLiteral("15:00.0");
    bool gameDown = false;
    bool timeoutDown = false;
    bool pauseDown = false;
};

inline THlavniForm &createClockForm(FormFixture &fixture, const ClockConfig &config = {})
{
    THlavniForm &form = fixture.create();
    // The timer stays on while the clock runs, but never fires by itself in a test.
    form.Timer1->setInterval(std::chrono::hours(1));
    form.HraCas = config.game;
    form.TimeoutCas = config.timeout;
    form.PrestavkaCas = config.pause;
    form.HraPozpatkuAN = config.gameDown;
    form.TimeoutPozpatkuAN = config.timeoutDown;
    form.PrestavkaPozpatkuAN = config.pauseDown;
    form.NaplneniZaznamu();
    return form;
}

// The three values a test most often sets before starting the clock.
inline void setClock(THlavniForm &form, const QString &start, const QString &stop, bool down)
{
    form.MaskEditStartCas->setFieldText(start);
    form.MaskEditStopCas->setFieldText(stop);
    form.Pozpatku->setChecked(down);
}

// Advances the fake clock to `ms` after the last start and runs one tick.
inline void tickAt(FormFixture &fixture, qint64 ms)
{
    THlavniForm &form = *fixture.form;
    fixture.time.counter = (form.timeBase.CasStartu + ms) * fixture.time.frequency / 1000;
    form.Timer1Timer();
}
