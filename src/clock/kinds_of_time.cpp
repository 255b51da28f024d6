#include "clock/kinds_of_time.h"

#include "clock/kind_controls.h"

namespace {

void freshRecord(ZaznamTypu &record, const QString &length, bool countsDown)
{
    record.Pozpatku = countsDown;
    ZaznamNaZacatek(record, length);
    record.Delka = length;
}

// Each value is read from the record when its control is written, so that a handler that
// ran inside an earlier write and changed the record is seen.
void show(const ZaznamTypu &record, KindControls &controls)
{
    controls.setStartText(record.Start);
    controls.setStopText(record.Stop);
    controls.setCountsDown(record.Pozpatku);
}

} // namespace

ZaznamTypu *KindValues::record(int kind) const
{
    switch (kind) {
    case Timeout:
        return &ZaznamTimeout;
    case Hra:
        return &ZaznamHra;
    case Prestavka:
        return &ZaznamPrestavka;
    default:
        return nullptr;
    }
}

const QString &KindValues::length(int kind) const
{
    switch (kind) {
    case Timeout:
        return TimeoutCas;
    case Prestavka:
        return PrestavkaCas;
    default:
        return HraCas;
    }
}

int kindAfterEnd(int ended)
{
    return ended == Hra ? Prestavka : Hra;
}

void fillRecords(const KindValues &values, KindControls &controls)
{
    freshRecord(values.ZaznamHra, values.HraCas, values.HraPozpatkuAN);
    freshRecord(values.ZaznamTimeout, values.TimeoutCas, values.TimeoutPozpatkuAN);
    freshRecord(values.ZaznamPrestavka, values.PrestavkaCas, values.PrestavkaPozpatkuAN);
    values.AktualniTyp = controls.kindIndex();
    show(values.ZaznamHra, controls);
}

void switchKind(const KindValues &values, KindControls &controls)
{
    if (ZaznamTypu *left = values.record(values.AktualniTyp)) {
        left->Start = controls.startText();
        left->Stop = controls.stopText();
        left->Pozpatku = controls.countsDown();
        left->Delka = left->Pozpatku ? left->Start : left->Stop;
    }
    values.AktualniTyp = controls.kindIndex();
    switch (values.AktualniTyp) {
    case Timeout:
        ZaznamNaZacatek(values.ZaznamTimeout, values.TimeoutCas);
        show(values.ZaznamTimeout, controls);
        break;
    case Hra:
        // The game goes on from where it was left.
        show(values.ZaznamHra, controls);
        break;
    case Prestavka:
        ZaznamNaZacatek(values.ZaznamPrestavka, values.PrestavkaCas);
        show(values.ZaznamPrestavka, controls);
        break;
    default:
        break;
    }
}

void switchToTimeout(const KindValues &values, KindControls &controls)
{
    if (controls.running())
        return;
    if (controls.kindIndex() == Timeout)
        return; // a timeout already shown is not reset
    controls.setKindIndex(Timeout);
    switchKind(values, controls);
}

void moveOnAfterEnd(const KindValues &values, KindControls &controls, int ended)
{
    ZaznamTypu *record = values.record(ended);
    if (!record)
        return;
    // Hotkeys still act while the end notice is open: Ctrl+Space restarts the ended kind,
    // which ends at once and moves on when its own notice closes, and Ctrl+T shows the
    // timeout. The fields then hold another kind, whose values must not reach this record.
    if (values.AktualniTyp != ended)
        return;
    // The ended kind keeps the direction it ran in and starts afresh.
    record->Pozpatku = controls.countsDown();
    ZaznamNaZacatek(*record, values.length(ended));
    controls.setStartText(record->Start);
    controls.setStopText(record->Stop);
    record->Delka = values.length(ended);

    // A game and a break each reset the other, in the other's own stored direction.
    if (ended == Hra) {
        ZaznamNaZacatek(values.ZaznamPrestavka, values.PrestavkaCas);
        values.ZaznamPrestavka.Delka = values.PrestavkaCas;
    } else if (ended == Prestavka) {
        ZaznamNaZacatek(values.ZaznamHra, values.HraCas);
        values.ZaznamHra.Delka = values.HraCas;
    }

    controls.setKindIndex(kindAfterEnd(ended));
    switchKind(values, controls);
}
