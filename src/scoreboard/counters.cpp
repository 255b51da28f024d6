/*
 * Holds the limits and start value of each counter, and clamps values by that same table.
 */
#include "scoreboard/counters.h"

#include <algorithm>

CounterRange counterRange(Counter counter)
{
    switch (counter) {
    case Counter::SkoreDomaci:
    case Counter::SkoreHoste:
        return { 0, 999, 0, true, 3 };
    case Counter::CastUtkani:
        return { 0, 9, 1, false, 1 };
    case Counter::TrestySetyDomaci:
    case Counter::TrestySetyHoste:
    case Counter::TimeoutyDomaci:
    case Counter::TimeoutyHoste:
        // These four share the range returned after the switch.
        break;
    }
    return { 0, 9, 0, false, 1 };
}

int clampCounter(Counter counter, int value)
{
    const CounterRange range = counterRange(counter);
    // A score of 1000 becomes 999, and -1 becomes 0.
    return std::clamp(value, range.minimum, range.maximum);
}

QString counterCaption(int value)
{
    return QString::number(value);
}
