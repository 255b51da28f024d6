/*
 * Converts colours between rrggbb text and a number whose lowest byte is red, so the bytes run
 * opposite to the written order.
 */
#include "settings/color_text.h"

namespace {

Barva pairValue(QStringView pair)
{
    Barva value = 0;
    for (const QChar c : pair) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return 0;
        // Earlier digits move up one hexadecimal place: "1f" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + Barva(digit);
    }
    return value;
}

} // namespace

Barva HexNaBarvu(QStringView text)
{
    const Barva red = pairValue(text.mid(0, 2));
    const Barva green = pairValue(text.mid(2, 2));
    const Barva blue = pairValue(text.mid(4, 2));
    return red + green * 256 + blue * 65536;
}

QString BarvaNaHex(Barva barva)
{
    // Padding each byte to two digits keeps the pairs in place, so 5 is written as 05.
    return QStringLiteral("%1%2%3")
        .arg(barva & 0xff, 2, 16, QLatin1Char('0'))
        .arg((barva >> 8) & 0xff, 2, 16, QLatin1Char('0'))
        .arg((barva >> 16) & 0xff, 2, 16, QLatin1Char('0'));
}
