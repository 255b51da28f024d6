/*
 * Derives font sizes and label widths from whole numbers, rounding down.
 */
#include "scoreboard/digit_size.h"

#include <algorithm>

int largeFontPoints(int size)
{
    return size;
}

int smallFontPoints(int size)
{
    // Dividing first drops the units: 35 gives 3, then 15.
    return size / 10 * 5;
}

int clampDigitSize(int size)
{
    return std::clamp(size, DigitSize::Minimum, DigitSize::Maximum);
}

int halfWidth(int width)
{
    return width / 2;
}
