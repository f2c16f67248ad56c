#pragma once

#include <algorithm>
#include <vector>
#include <windows.h>

// Wall-clock time in nanoseconds from the performance counter.
inline double NowNanoseconds() {
    static const double nanosecondsPerTick = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return 1e9 / static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * nanosecondsPerTick;
}

// Time per call of work, over a batch of calls.
template <class Work> double BatchNanoseconds(Work& work, int calls) {
    const double start = NowNanoseconds();
    for (int i = 0; i < calls; ++i) {
        work();
    }
    return (NowNanoseconds() - start) / calls;
}

// Enough calls for one batch to last about the given time, so that the counter's resolution
// and the cost of reading it vanish in the batch.
template <class Work> int CallsPerBatch(Work& work, double batchNanoseconds) {
    int calls = 1;
    while (calls < (1 << 24)) {
        if (BatchNanoseconds(work, calls) * calls >= batchNanoseconds) {
            return calls;
        }
        calls *= 2;
    }
    return calls;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
