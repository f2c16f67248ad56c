#include "filter/MarkerDrawing.h"

#include <cstdint>

#include "filter/ExactRounding.h"

namespace {

// The low 16 bits of the product with 65535, truncated toward zero; beyond the 32-bit range
// still the low 16 bits of the truncated product. Not a number gives 0.
WORD Channel(float component) {
    const FloatParts parts = SplitFloat(component);
    // Below 2^-16 the product is below 1, and from 2^16 on its low 16 bits are zero.
    if (!parts.finite || parts.exponent <= -40 || parts.exponent >= 16) {
        return 0;
    }
    // At most 40 bits: nothing is rounded on the way.
    const std::uint64_t product = std::uint64_t{parts.mantissa} * 65535;
    const std::uint32_t low = parts.exponent >= 0
                                  ? static_cast<std::uint32_t>(product << parts.exponent)
                                  : static_cast<std::uint32_t>(product >> -parts.exponent);
    return static_cast<WORD>(parts.negative ? 0u - low : low);
}

} // namespace

BMM_Color_64& ColorToPixel64(Color color, BMM_Color_64& pixel) {
    pixel.r = Channel(color.r);
    pixel.g = Channel(color.g);
    pixel.b = Channel(color.b);
    pixel.a = 0xFFFF;
    return pixel;
}
