#include "clock/run_control.h"

#include "clock/clock_text.h"
#include "clock/kinds.h"

#include <QCoreApplication>

#include <optional>

namespace {

// The value of `text` when it is exactly what the clock shows for it, else nothing.
std::optional<qint64> shownValue(
    const QString &text, const QString &separator1, const QString &separator2)
{
    if (text.size() != 7)
        return std::nullopt;
    for (const qsizetype index : { 0, 1, 3, 4, 6 }) {
        if (!isDecimalDigit(text[index]))
            return std::nullopt;
    }
    const qint64 value = CasTextNaDesetiny(text);
    if (DesetinyNaCasText(value, separator1, separator2).full != text)
        return std::nullopt;
    return value;
}

} // namespace

QString endNoticeSuffix(int kind)
{
    switch (kind) {
    case Timeout:
        //: Added to "KONEC" in the notice when the kind of time runs out.
        return QCoreApplication::translate("THlavniForm", " TIMEOUTU");
    case Hra:
        return QCoreApplication::translate("THlavniForm", " HRY");
    case Prestavka:
        return QCoreApplication::translate("THlavniForm", " PŘESTÁVKY");
    default:
        return QString();
    }
}

qint64 tenthsToShow(qint64 base, bool countsDown, qint64 examined, qint64 current,
    const QString &stopText, const QString &separator1, const QString &separator2)
{
    const qint64 first = examined + 1;
    if (current < first)
        return current;
    const std::optional<qint64> stop = shownValue(stopText, separator1, separator2);
    if (!stop)
        return current;
    // The clock shows the stop value at every tenth k with base +- k equal to it modulo the
    // cycle; find the first such k from `first` on.
    const qint64 distance = countsDown ? wrapIntoCycle(base) - *stop : *stop - wrapIntoCycle(base);
    const qint64 gap = wrapIntoCycle(distance - wrapIntoCycle(first));
    return gap <= current - first ? first + gap : current;
}
