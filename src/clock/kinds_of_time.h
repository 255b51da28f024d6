#pragma once

#include "clock/kinds.h"

class KindControls;

// The three records, the kind the fields hold and the configured lengths and directions,
// wherever their owner keeps them.
struct KindValues
{
    ZaznamTypu &ZaznamTimeout;
    ZaznamTypu &ZaznamHra;
    ZaznamTypu &ZaznamPrestavka;
    int &AktualniTyp;
    const QString &TimeoutCas;
    const QString &HraCas;
    const QString &PrestavkaCas;
    const bool &TimeoutPozpatkuAN;
    const bool &HraPozpatkuAN;
    const bool &PrestavkaPozpatkuAN;

    ZaznamTypu *record(int kind) const; // nullptr for an index that names no kind
    const QString &length(int kind) const;
};

// The kind that follows the end of a period of `ended`.
int kindAfterEnd(int ended);

// The steps below read and write the controls one at a time, in this order, since every
// write of a field runs that field's handler, which may let other handlers run in between.

// Fills the three records from the configured values and shows the game.
void fillRecords(const KindValues &values, KindControls &controls);
// Saves the fields into the kind they hold and shows the kind the selector names.
void switchKind(const KindValues &values, KindControls &controls);
// Shows a fresh timeout, unless the clock runs or a timeout is already shown.
void switchToTimeout(const KindValues &values, KindControls &controls);
// Prepares a fresh period of the kind that has ended and shows the kind that follows it;
// does nothing once the fields hold another kind.
void moveOnAfterEnd(const KindValues &values, KindControls &controls, int ended);
