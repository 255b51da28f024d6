/*
 * Resets a record's two ends by its Pozpatku, which must be set beforehand; Delka stays untouched.
 */
#include "clock/kinds.h"

#include "clock/clock_text.h"

void ZaznamNaZacatek(ZaznamTypu &record, const QString &length)
{
    if (record.Pozpatku) {
        record.Start = length;
        record.Stop = NulovyCas;
    } else {
        record.Start = NulovyCas;
        record.Stop = length;
    }
}
