#include "clock/time_correction.h"

#include "clock/clock_text.h"

Oprava OpravaCasu(const QString &text)
{
    Oprava result { text, std::nullopt };
    // Each rule looks at the text as it came, in the order of the positions, so the last
    // repair made is the rightmost one.
    for (const int position : { 1, 2, 4, 5, 7 }) {
        const qsizetype index = position - 1;
        if (index >= text.size())
            break;
        const QChar c = text[index];
        if (position == 4 && c > QLatin1Char('5') && c <= QLatin1Char('9')) {
            result.text[index] = QLatin1Char('5');
            result.selectionStart = position;
        } else if (!isDecimalDigit(c)) {
            result.text[index] = QLatin1Char('0');
            result.selectionStart = position;
        }
    }
    return result;
}
