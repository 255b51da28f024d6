#pragma once

// What the display shows for a counter's value, apart from its caption.

// The row of timeout marks holds nine circles, each carrying its number 1 to 9.
inline constexpr int kTimeoutMarks = 9;

// A mark shows while its side's timeout count has reached the mark's number.
bool timeoutMarkShown(int count, int markNumber);

// The period number disappears at 0 (a game without periods) and shows otherwise.
bool periodShown(int period);
