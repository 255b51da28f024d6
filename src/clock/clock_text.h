#pragma once

#include <QString>
#include <QtGlobal>

// The zero time, written with the program's own separators.
inline const QString NulovyCas = QStringLiteral("00:00.0");

// The digits 0 to 9 and nothing else: no other script's digits, no blank.
inline bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One cycle of the clock: 100 minutes in tenths of a second.
constexpr qint64 DesetinyCyklu = 60000;

// A clock value as it is shown: the whole text MM:SS.T and its first five characters.
struct ClockText
{
    QString full;
    QString shortText;

    friend bool operator==(const ClockText &, const ClockText &) = default;
};

// Any value brought into 0 to 59999: the value modulo one cycle, taken towards minus infinity.
qint64 wrapIntoCycle(qint64 value);

// The value in tenths of the text MM:SS.T, read from its digit positions only. Throws
// Error("EConvertError", ...) when a piece is not a decimal integer.
qint64 CasTextNaDesetiny(const QString &text);

// The text of any value brought into one cycle, with the two separators given.
ClockText DesetinyNaCasText(qint64 value, const QString &separator1, const QString &separator2);
