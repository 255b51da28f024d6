#pragma once

#include <QString>
#include <QtGlobal>

// What the end-of-period notice adds to "KONEC" for a kind of time; empty for no kind.
QString endNoticeSuffix(int kind);

// The tenths since the start that a tick shows. Normally `current`. But when the clock,
// started from `base`, passed the stop text at a tenth after `examined` without a tick to
// see it, the tick shows that tenth instead, so that it still ends the period exactly on the
// stop text. Only the tenths of this run count: a stop text the clock had already passed
// before it was typed comes round again a cycle later. The stop text counts only as the
// clock itself would write it, with the separators given.
qint64 tenthsToShow(qint64 base, bool countsDown, qint64 examined, qint64 current,
    const QString &stopText, const QString &separator1, const QString &separator2);
