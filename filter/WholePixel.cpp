#include "filter/WholePixel.h"

#include <cstdint>

#include "filter/ExactRounding.h"

bool ToWholePixel(float screen, int& pixel) {
    const FloatParts parts = SplitFloat(screen);
    // From 2^32 on no sum lies inside the range.
    if (!parts.finite || parts.exponent > 8) {
        return false;
    }
    // Below one half, on either side, the sum truncates to 0; above, 32 bits hold every step.
    if (parts.exponent < -24) {
        pixel = 0;
        return true;
    }
    const std::int64_t whole = TruncatedPlusHalf(parts.negative, parts.mantissa, parts.exponent);
    // Floats near 2^31 are multiples of 128, so this is the test of the sum itself.
    if (whole < INT32_MIN || whole > INT32_MAX) {
        return false;
    }
    pixel = static_cast<int>(whole);
    return true;
}
