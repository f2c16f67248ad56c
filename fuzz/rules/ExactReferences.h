#pragma once

#include <cmath>
#include <cstdint>

// The marker's three float-to-integer conversions worked out again from their rules, in long
// double: its 64 bits hold every product and sum below exactly, where a float has 24. Its
// conversion to a 64-bit integer truncates toward zero. Not a number and the infinities take
// the plug-in's documented choice.

// The projection's whole pixel: the coordinate plus 0.5, truncated toward zero. None for a
// coordinate that is not finite or whose sum lies outside the 32-bit range. (Below 2^62 the
// sum is exact; above, it lies outside the range however it rounds.)
inline bool ReferenceWholePixel(float screen, int& pixel) {
    if (!std::isfinite(screen)) {
        return false;
    }
    const long double sum = static_cast<long double>(screen) + 0.5L;
    if (sum < INT32_MIN || sum > INT32_MAX) {
        return false;
    }
    pixel = static_cast<int>(static_cast<std::int64_t>(sum));
    return true;
}

// The low bits of value truncated toward zero, as of its two's complement: 0 to modulus - 1.
inline std::uint64_t LowBitsOfTruncated(long double value, long double modulus) {
    if (std::fabs(value) < 0x1p63L) {
        const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        return whole & (static_cast<std::uint64_t>(modulus) - 1);
    }
    const long double low = std::fmod(std::trunc(value), modulus); // exact, with value's sign
    return static_cast<std::uint64_t>(low < 0.0L ? low + modulus : low);
}

// The pixel's 16-bit channel: the component times 65535, truncated toward zero, its low 16
// bits, also beyond the 32-bit range. 0 for a component that is not finite.
inline std::uint16_t ReferencePixelChannel(float component) {
    if (!std::isfinite(component)) {
        return 0;
    }
    const long double product = static_cast<long double>(component) * 65535.0L; // 40 bits
    return static_cast<std::uint16_t>(LowBitsOfTruncated(product, 65536.0L));
}

// The colour swatch's 8-bit byte: the component times 255, plus 0.5, truncated toward zero,
// its low 8 bits, also beyond the 32-bit range. 0 for a component that is not finite.
inline std::uint8_t ReferenceSwatchByte(float component) {
    if (!std::isfinite(component)) {
        return 0;
    }
    const long double product = static_cast<long double>(component) * 255.0L; // 32 bits
    // From 2^62 on the product is whole, a multiple of 2^30, and long double cannot hold it
    // plus one half. A whole number plus one half truncates to itself, and below zero to one
    // above itself: low 8 bits 0, or 1.
    if (std::fabs(product) >= 0x1p62L) {
        return product < 0.0L ? 1 : 0;
    }
    return static_cast<std::uint8_t>(LowBitsOfTruncated(product + 0.5L, 256.0L));
}
