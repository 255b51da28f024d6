// Colour text on arbitrary input: any text gives a 24-bit colour that writes and reads back.
#include "fuzz_text.h"
#include "settings/color_text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const Barva barva = HexNaBarvu(text);
    if (barva > 0xffffff)
        std::abort();
    const QString hex = BarvaNaHex(barva);
    if (hex.size() != 6 || HexNaBarvu(hex) != barva)
        std::abort();
    return 0;
}
