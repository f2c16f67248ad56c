#include "filter/MarkerDrawing.h"

#include <cstdint>

#include "filter/ExactRounding.h"

namespace {

// The low 16 bits of the product with 65535, truncated toward zero; beyond the 32-bit range
// still the low 16 bits of the truncated product. Not a number gives 0.
WORD Channel(float component) {
    const FloatParts parts = SplitFloat(component);
    if (!parts.finite) {
        return 0;
    }
    // The product needs at most 40 bits: nothing is rounded on the way.
    const std::uint64_t product = (std::uint64_t{parts.mantissa} << 16) - parts.mantissa;
    return static_cast<WORD>(TruncatedLowBits(parts.negative, product, parts.exponent));
}

} // namespace

BMM_Color_64& ColorToPixel64(Color color, BMM_Color_64& pixel) {
    pixel.r = Channel(color.r);
    pixel.g = Channel(color.g);
    pixel.b = Channel(color.b);
    pixel.a = 0xFFFF;
    return pixel;
}
