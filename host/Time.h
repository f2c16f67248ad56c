/*
 * Gives times as whole ticks and pairs two of them as an Interval, whose ends are stored
 * unchecked.
 */
#pragma once

// Host time in ticks.
using TimeValue = int;

class Interval {
public:
    Interval() = default;
    Interval(TimeValue first, TimeValue last) : start(first), end(last) {}

    TimeValue Start() const { return start; }
    TimeValue End() const { return end; }

private:
    TimeValue start = 0;
    TimeValue end = 0;
};
