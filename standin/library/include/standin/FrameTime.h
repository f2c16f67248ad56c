#pragma once

#include <cstdint>

#include "Time.h"

// The host's clock: 4800 ticks a second, 30 frames a second.
constexpr TimeValue TICKS_PER_FRAME = 160;

// With field rendering the second field is half a frame later.
constexpr TimeValue TICKS_PER_FIELD = TICKS_PER_FRAME / 2;

// Frames beyond the clock's range are held at its ends.
constexpr TimeValue FrameToTime(int frame) {
    return frame > INT32_MAX / TICKS_PER_FRAME   ? INT32_MAX
           : frame < INT32_MIN / TICKS_PER_FRAME ? INT32_MIN
                                                 : frame * TICKS_PER_FRAME;
}

// Held at the end of the clock rather than wrapping past it.
constexpr TimeValue SecondFieldTime(TimeValue first) {
    return first > INT32_MAX - TICKS_PER_FIELD ? INT32_MAX : first + TICKS_PER_FIELD;
}
