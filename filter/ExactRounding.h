#pragma once

#include <cstdint>
#include <cstring>

// The marker's float-to-integer conversions are worked out exactly in integers from the bits
// of the float. The compiler's own conversion switches the x87 control word around every one,
// which costs more than the host calls of a frame, and x87 arithmetic rounds to whatever
// precision the host has set; integers do neither.

// A float taken apart: a finite one is (negative ? -1 : 1) * mantissa * 2^exponent.
struct FloatParts {
    bool finite;
    bool negative;
    std::uint32_t mantissa; // below 2^24
    int exponent;           // -149 to 104
};

inline FloatParts SplitFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    FloatParts parts;
    parts.finite = biased != 0xFF;
    parts.negative = (bits >> 31) != 0;
    // Subnormals have no hidden bit, and the exponent of the smallest normals.
    parts.mantissa = biased != 0 ? fraction | 0x800000 : fraction;
    parts.exponent = (biased != 0 ? biased : 1) - 150;
    return parts;
}

// (negative ? -1 : 1) * magnitude * 2^exponent plus one half, truncated toward zero, exactly.
// The magnitude's type must hold magnitude * 2^exponent and magnitude plus one half of the
// lowest bit kept; 32 bits, where they do, cost a fraction of 64.
template <class Unsigned>
std::int64_t TruncatedPlusHalf(bool negative, Unsigned magnitude, int exponent) {
    if (exponent >= 0) {
        // A whole number: a positive one loses the half again, a negative one moves up by one.
        const std::int64_t whole = static_cast<Unsigned>(magnitude << exponent);
        return negative && whole != 0 ? 1 - whole : whole;
    }
    const int shift = -exponent;
    const Unsigned half = Unsigned{1} << (shift - 1);
    if (!negative) {
        return static_cast<Unsigned>((magnitude + half) >> shift);
    }
    // Below zero the truncation goes up: minus the whole part of the magnitude less one half.
    return magnitude > half ? -static_cast<std::int64_t>((magnitude - half) >> shift) : 0;
}
