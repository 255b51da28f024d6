/*
 * Converts integers and flags to and from their text in the settings file. Flags rest on the
 * integer parser, so "$1" and " 2 " are both true.
 */
#include "settings/text_forms.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Digits of `base` only, at least one; the magnitude must fit below `limit`.
std::optional<qint64> digitsValue(QStringView digits, int base, qint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int d = hexDigit(c);
        // The base check turns away letters in a decimal number, since hexDigit accepts them for
        // either base.
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
        // Checked after each digit, so value stays near 32 bits and the 64-bit product cannot
        // overflow however long the text. The limit itself is accepted.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> integerFromText(QStringView text)
{
    const QStringView t = text.trimmed();
    constexpr qint64 maxInt = 2147483647;
    if (t.startsWith(u'$'))
        return digitsValue(t.mid(1), 16, maxInt);
    // The hexadecimal forms take no sign and stop at 7FFFFFFF; "$FFFFFFFF" gives nothing rather
    // than -1.
    if (t.startsWith(u"0x") || t.startsWith(u"0X"))
        return digitsValue(t.mid(2), 16, maxInt);
    bool negative = false;
    QStringView digits = t;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        digits = t.mid(1);
    }
    // The negative range reaches one further: "-2147483648" is valid, "2147483648" is not.
    const auto magnitude = digitsValue(digits, 10, negative ? maxInt + 1 : maxInt);
    if (!magnitude)
        return std::nullopt;
    return int(negative ? -*magnitude : *magnitude);
}

QString integerText(int value)
{
    return QString::number(value);
}

bool flagFromText(QStringView text)
{
    return integerFromText(text).value_or(0) != 0;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
