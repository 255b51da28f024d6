#pragma once

#include <QString>

// The seven counters of the scoreboard, in the order of the values group.
enum class Counter {
    SkoreDomaci,
    SkoreHoste,
    CastUtkani,
    TrestySetyDomaci,
    TrestySetyHoste,
    TimeoutyDomaci,
    TimeoutyHoste,
};

inline constexpr int kCounterCount = 7;

// What a counter's field accepts and where every run starts it.
struct CounterRange
{
    int minimum;
    int maximum;
    int start;
    bool typing; // whether digits may be typed into the field
    int maxLength; // characters at most
};

CounterRange counterRange(Counter counter);

// The value an assignment leaves: clamped into the counter's range.
int clampCounter(Counter counter, int value);

// The text an indicator shows for a value: decimal, no leading zeros, a minus sign for a
// negative value (which only a typed score has, briefly).
QString counterCaption(int value);
