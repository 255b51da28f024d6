/*
 * Decides from a counter's value whether its mark or number shows.
 */
#include "scoreboard/indicators.h"

bool timeoutMarkShown(int count, int markNumber)
{
    return count >= markNumber;
}

bool periodShown(int period)
{
    return period > 0;
}
