#pragma once

#include <vector>

#include "validate/CheckResult.h"

// How long one class's renders took: per frame size of the fixed cases, and over the seeded
// cases, whose frames are of many sizes.
class RenderTimes {
public:
    // The frame sizes to report, in the order given; a size given again is the same one.
    void AddSize(int width, int height);
    void AddFixed(int width, int height, double seconds);
    void AddSeeded(long long seededCase, double seconds);
    // The median and slowest of each size that rendered, then of the seeded cases.
    std::vector<RenderTime> Summaries(int classIndex) const;

private:
    struct Group {
        int width;
        int height;
        std::vector<double> seconds;
        double slowest = 0.0;
        long long slowestCase = -1;
    };
    Group* Find(int width, int height);
    static void Add(Group& group, double seconds, long long seededCase);

    std::vector<Group> sizes;
    Group seeded = {0, 0, {}};
};

// The seconds between two readings of QueryPerformanceCounter.
double CounterSeconds(long long from, long long to);
long long CounterNow();
