#pragma once

// The digit size of the display: the size field's range and step, and the font sizes and
// label widths it gives.
namespace DigitSize {
inline constexpr int Minimum = 10;
inline constexpr int Maximum = 300;
inline constexpr int Step = 5;
inline constexpr int Design = 30;
} // namespace DigitSize

// The score and clock digits use the size itself.
int largeFontPoints(int size);
// The period and penalty-or-set numbers use half the size, in whole steps of 5 points:
// (size div 10) x 5, so 30 and 35 both give 15.
int smallFontPoints(int size);
// What the size field keeps of a configured or stepped size.
int clampDigitSize(int size);
// Each score label takes half its band, the odd pixel column left to the band itself.
int halfWidth(int width);
