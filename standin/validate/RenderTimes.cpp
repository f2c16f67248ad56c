/*
 * Collects render times in groups, one per frame size and one for all seeded cases, and reduces
 * each to a median and a slowest run. Sizes must be added before their times, and they fix the
 * order of the summaries.
 */
#include "validate/RenderTimes.h"

#include <algorithm>
#include <windows.h>

namespace {

// Sorts its own copy, so the group keeps its order. The list must not be empty; Summaries skips
// such groups. For 1, 2, 4 and 9 the result is 3.
double Median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const std::size_t middle = seconds.size() / 2;
    return seconds.size() % 2 == 1 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
}

} // namespace

// The pointer goes stale once AddSize grows the vector, so use it at once.
RenderTimes::Group* RenderTimes::Find(int width, int height) {
    for (Group& group : sizes) {
        if (group.width == width && group.height == height) {
            return &group;
        }
    }
    return nullptr;
}

void RenderTimes::Add(Group& group, double seconds, long long seededCase) {
    // The first time always sets the slowest, even at 0; a tie keeps the earlier case.
    if (group.seconds.empty() || seconds > group.slowest) {
        group.slowest = seconds;
        group.slowestCase = seededCase;
    }
    group.seconds.push_back(seconds);
}

void RenderTimes::AddSize(int width, int height) {
    if (Find(width, height) == nullptr) {
        sizes.push_back({width, height, {}});
    }
}

void RenderTimes::AddFixed(int width, int height, double seconds) {
    if (Group* group = Find(width, height)) {
        Add(*group, seconds, -1);
    }
}

void RenderTimes::AddSeeded(long long seededCase, double seconds) {
    Add(seeded, seconds, seededCase);
}

std::vector<RenderTime> RenderTimes::Summaries(int classIndex) const {
    std::vector<RenderTime> summaries;
    std::vector<const Group*> groups;
    for (const Group& group : sizes) {
        groups.push_back(&group);
    }
    // Comes last, with a size of 0 x 0 to tell it from the frame sizes.
    groups.push_back(&seeded);
    for (const Group* group : groups) {
        if (group->seconds.empty()) {
            continue;
        }
        RenderTime time;
        time.classIndex = classIndex;
        time.width = group->width;
        time.height = group->height;
        time.renders = static_cast<int>(group->seconds.size());
        time.medianSeconds = Median(group->seconds);
        time.slowestSeconds = group->slowest;
        time.slowestCase = group->slowestCase;
        summaries.push_back(time);
    }
    return summaries;
}

long long CounterNow() {
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double CounterSeconds(long long from, long long to) {
    // Windows fixes the frequency at boot, so one query serves every call.
    static const long long frequency = [] {
        LARGE_INTEGER value = {};
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    return static_cast<double>(to - from) / static_cast<double>(frequency);
}
