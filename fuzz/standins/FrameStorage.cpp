#include "standins/FrameStorage.h"

#include <cstdint>
#include <string>

#include "support/Finding.h"

int FrameStorage::PutPixels(int x, int y, int pixels, BMM_Color_64* ptr) {
    // Two runs that end at their first refusal make at most width + 1 and height + 1 calls;
    // a render that makes more has written on after a refusal, and would run on for billions.
    const std::size_t most = static_cast<std::size_t>(width) + height + 2;
    Expect(calls.size() < most, "more than " + std::to_string(most) +
                                    " PutPixels calls in one render on a frame of " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    ": a refused write did not end its run");
    calls.push_back({x, y, pixels, *ptr});
    const std::int64_t end = std::int64_t{x} + pixels;
    if (pixels < 1 || x < 0 || end > width || y < 0 || y >= height) {
        return refusal;
    }
    return 1;
}

int FrameStorage::GetPixels(int, int, int, BMM_Color_64*) {
    Finding("the marker read pixels from the frame");
}

RenderInfo* FrameStorage::GetRenderInfo() {
    ++renderInfoAsked;
    return info;
}
