#include "clock/clock_text.h"

#include "clock/error.h"

namespace {

// A decimal integer with an optional sign, as the clock's pieces are written. Anything else,
// a blank or empty piece included, is a conversion error naming the piece.
qint64 toInteger(const QString &piece)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == QLatin1Char('-') || piece[i] == QLatin1Char('+'))) {
        negative = piece[i] == QLatin1Char('-');
        ++i;
    }
    if (i == piece.size())
        throw Error(QStringLiteral("EConvertError"),
            QStringLiteral("'%1' is not a valid integer value").arg(piece));
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        if (!isDecimalDigit(piece[i]))
            throw Error(QStringLiteral("EConvertError"),
                QStringLiteral("'%1' is not a valid integer value").arg(piece));
        value = value * 10 + (piece[i].unicode() - '0');
    }
    return negative ? -value : value;
}

QString twoDigits(qint64 number)
{
    return number < 10 ? QLatin1Char('0') + QString::number(number) : QString::number(number);
}

} // namespace

qint64 CasTextNaDesetiny(const QString &text)
{
    const qint64 minutes = toInteger(text.mid(0, 2));
    const qint64 seconds = toInteger(text.mid(3, 2));
    const qint64 tenths = toInteger(text.mid(6, 1));
    return minutes * 600 + seconds * 10 + tenths;
}

qint64 wrapIntoCycle(qint64 value)
{
    // Two steps that together take the value modulo one cycle towards minus infinity. The
    // first adds before it adds the cycle, so that it stays in range even for the lowest
    // value; the multiple of the cycle is never the lowest value itself, so abs is safe.
    if (value < 0)
        value = qAbs(value / DesetinyCyklu * DesetinyCyklu) + value + DesetinyCyklu;
    if (value >= DesetinyCyklu)
        value = value - value / DesetinyCyklu * DesetinyCyklu;
    return value;
}

ClockText DesetinyNaCasText(qint64 value, const QString &separator1, const QString &separator2)
{
    value = wrapIntoCycle(value);

    const qint64 minutes = value / 600;
    const qint64 seconds = value % 600 / 10;
    const qint64 tenths = value % 600 % 10;
    ClockText text;
    text.shortText = twoDigits(minutes) + separator1 + twoDigits(seconds);
    text.full = text.shortText + separator2 + QString::number(tenths);
    return text;
}
