/*
 * Logs each PutPixels call and passes it on to the frame. Put reads the pixels before the frame
 * gets them, so the digest covers what was handed over, then stores the frame's answer in the same
 * entry.
 */
#include "validate/PutPixelsLog.h"

#include <cstdint>
#include <cstdio>

#include "validate/MemoryProbe.h"

namespace {

std::string Digest(const BMM_Color_64* pixels, std::size_t bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const unsigned char* byte = reinterpret_cast<const unsigned char*>(pixels);
    for (std::size_t i = 0; i < bytes; ++i) {
        hash = (hash ^ byte[i]) * 0x100000001B3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

int PutPixelsLog::Put(GuardedFrame& frame, int x, int y, int count, BMM_Color_64* pixels) {
    PutPixelsCall call;
    call.x = x;
    call.y = y;
    call.count = count;
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(BMM_Color_64);
    // The count is tested before the memory: a negative one would have become a huge byte size.
    if (count > 0 && count <= MOST_PIXELS_READ && Readable(pixels, bytes)) {
        call.readable = true;
        call.first = pixels[0];
        call.digest = Digest(pixels, bytes);
    }
    call.result = frame.PutPixels(x, y, count, pixels);
    calls.push_back(call);
    return call.result;
}
