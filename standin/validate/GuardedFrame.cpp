#include "validate/GuardedFrame.h"

#include <cstdint>
#include <cstring>
#include <windows.h>

#include "validate/MemoryProbe.h"

namespace {

const BMM_Color_64 GUARD = {0xDEAD, 0xBEEF, 0xF00D, 0xCAFE};

std::size_t CountChanged(const BMM_Color_64* from, std::size_t count) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        changed += !SameColor(from[i], GUARD);
    }
    return changed;
}

} // namespace

GuardedFrame::GuardedFrame(int frameWidth, int frameHeight, RenderInfo* info)
    : width(frameWidth), height(frameHeight), info(info),
      pixelCount(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight)) {
    const std::size_t total = pixelCount + 2 * GUARD_PIXELS;
    region = static_cast<BMM_Color_64*>(VirtualAlloc(nullptr, total * sizeof(BMM_Color_64),
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (region == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < GUARD_PIXELS; ++i) {
        region[i] = GUARD;
        region[GUARD_PIXELS + pixelCount + i] = GUARD;
    }
    for (std::size_t i = 0; i < pixelCount; ++i) {
        Pixels()[i] = BACKGROUND;
    }
    shadow.assign(pixelCount, BACKGROUND);
}

GuardedFrame::~GuardedFrame() {
    if (region != nullptr) {
        VirtualFree(region, 0, MEM_RELEASE);
    }
}

bool GuardedFrame::GuardIntact(std::size_t at) const {
    return SameColor(region[at], GUARD);
}

bool GuardedFrame::Inside(int x, int y, int count) const {
    return count > 0 && x >= 0 && y >= 0 && y < height && x < width && count <= width - x;
}

int GuardedFrame::PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
    ++putCalls;
    if (!Inside(x, y, count)) {
        return 0; // as the host's frame: nothing written
    }
    if (!Readable(pixels, static_cast<std::size_t>(count) * sizeof(BMM_Color_64))) {
        if (badCall.empty()) {
            badCall = "PutPixels(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                      std::to_string(count) + ") handed pixels at an unreadable address";
        }
        return 0;
    }
    const std::size_t at = static_cast<std::size_t>(y) * width + x;
    std::memcpy(Pixels() + at, pixels, count * sizeof(BMM_Color_64));
    std::memcpy(shadow.data() + at, pixels, count * sizeof(BMM_Color_64));
    written += count;
    return 1;
}

int GuardedFrame::GetPixels(int x, int y, int count, BMM_Color_64* pixels) {
    if (!Inside(x, y, count) || pixels == nullptr) {
        return 0;
    }
    std::memcpy(pixels, Pixels() + static_cast<std::size_t>(y) * width + x,
                count * sizeof(BMM_Color_64));
    return 1;
}

std::size_t GuardedFrame::GuardPixelsChanged() const {
    return CountChanged(region, GUARD_PIXELS) + CountChanged(Pixels() + pixelCount, GUARD_PIXELS);
}

std::string GuardedFrame::Damage() const {
    const std::size_t before = CountChanged(region, GUARD_PIXELS);
    const std::size_t after = CountChanged(Pixels() + pixelCount, GUARD_PIXELS);
    if (before != 0 || after != 0) {
        return std::to_string(before) + " guard pixels before the frame and " +
               std::to_string(after) + " after it changed";
    }
    for (std::size_t i = 0; i < pixelCount; ++i) {
        if (!SameColor(Pixels()[i], shadow[i])) {
            return "pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                   ") changed without PutPixels";
        }
    }
    return "";
}

bool SameColor(const BMM_Color_64& a, const BMM_Color_64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
