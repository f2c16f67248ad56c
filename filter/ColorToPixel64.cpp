#include "filter/MarkerDrawing.h"

#include <cmath>
#include <cstdint>

#include "filter/TruncateToInt32.h"

namespace {

// The low 16 bits of the truncated product, also when it leaves the 32-bit range.
WORD Channel(float component) {
    const double product = static_cast<double>(component) * 65535.0;
    if (product >= -2147483648.0 && product <= 2147483647.0) {
        return static_cast<WORD>(static_cast<std::uint32_t>(TruncateToInt32(product)));
    }
    if (!std::isfinite(product)) {
        return 0;
    }
    // The remainder keeps the sign and the fraction of the product, and the low 16 bits of the
    // truncated product are those of the truncated remainder.
    const std::int32_t low = TruncateToInt32(std::fmod(product, 65536.0));
    return static_cast<WORD>(static_cast<std::uint32_t>(low));
}

} // namespace

BMM_Color_64& ColorToPixel64(Color color, BMM_Color_64& pixel) {
    pixel.r = Channel(color.r);
    pixel.g = Channel(color.g);
    pixel.b = Channel(color.b);
    pixel.a = 0xFFFF;
    return pixel;
}
