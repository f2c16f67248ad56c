#pragma once

#include <cstdint>

// A value of [-2147483648, 2147483647] truncated toward zero. The compiler's own conversion
// switches the x87 control word to truncation and back around every one, which costs more
// than the host calls of a frame; fistp rounds in whatever mode the host has set instead, so
// one step back toward zero mends a value that it rounded away from zero. Inside this range
// no mode can carry the rounded value out of it.
inline std::int32_t TruncateToInt32(double value) {
    std::int32_t rounded;
    __asm__("fistpl %0" : "=m"(rounded) : "t"(value) : "st");
    const double back = rounded;
    if (value >= 0.0 && back > value) {
        --rounded;
    } else if (value < 0.0 && back < value) {
        ++rounded;
    }
    return rounded;
}
