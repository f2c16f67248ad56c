#pragma once

#include <string>
#include <vector>

#include "validate/GuardedFrame.h"

// More pixels in one call than any frame of the checks holds: such a call is kept, its pixels
// not read.
constexpr int MOST_PIXELS_READ = 1 << 20;

// One PutPixels call as the frame took it: where, how many pixels, what the frame answered,
// and, when the pixels handed over could be read, the first of them and a digest of all.
struct PutPixelsCall {
    int x = 0;
    int y = 0;
    int count = 0;
    int result = 0;
    bool readable = false;
    BMM_Color_64 first = {};
    // FNV-1a of the pixels' bytes in 64 bits, as 16 hex digits. Text, not a 64-bit member: the
    // call is made on the module's stacks, which keep no 8-byte alignment.
    std::string digest;
};

// The PutPixels calls a recording frame took, in order.
class PutPixelsLog {
public:
    // Keeps the call, passes it on to the frame and returns the frame's answer, kept with it.
    int Put(GuardedFrame& frame, int x, int y, int count, BMM_Color_64* pixels);

    const std::vector<PutPixelsCall>& Calls() const { return calls; }

private:
    std::vector<PutPixelsCall> calls;
};
