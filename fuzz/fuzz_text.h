#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

// The text a target feeds the parsers. Plain bytes (below 0x80) stand for themselves; every
// byte from 0x80 up stands for a character beyond ASCII that typed or pasted text brings:
// the decimal digits of other scripts (QChar calls them digits, and the clock text must not
// take them for its own), look-alike signs and spaces, and Latin-1 letters.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    // The zero of each script; one of them lies outside the 16-bit range.
    static constexpr char32_t zeros[]
        = { 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0E50, 0xFF10, 0x1D7CE, 0x1040 };
    static constexpr char32_t others[] = { 0x00A0, 0x2212, 0xFF0D, 0xFF1A, 0xFF0E, 0x2007, 0x202F,
        0x3000, 0xFEFF, 0x200B, 0x0085, 0x00B2, 0x00B9, 0x00BD, 0x2460, 0x2070 };
    constexpr size_t digitBytes = std::size(zeros) * 10;
    std::u32string text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        const unsigned byte = data[i];
        if (byte < 0x80) {
            text += char32_t(byte);
            continue;
        }
        const size_t index = byte - 0x80;
        if (index < digitBytes)
            text += zeros[index / 10] + char32_t(index % 10);
        else if (index - digitBytes < std::size(others))
            text += others[index - digitBytes];
        else
            text += char32_t(0xC0 + index - digitBytes - std::size(others)); // À and after
    }
    return QString::fromStdU32String(text);
}
