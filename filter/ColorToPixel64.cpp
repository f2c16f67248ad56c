#include "filter/MarkerDrawing.h"

#include <cmath>
#include <cstdint>

namespace {

// The low 16 bits of the truncated product, also when it leaves the 32-bit range.
WORD Channel(float component) {
    const double product = static_cast<double>(component) * 65535.0;
    // Every product of the 32-bit range converts directly; only the rest needs the library's
    // remainder, which costs more than the host calls of a whole frame.
    if (product > -2147483649.0 && product < 2147483648.0) {
        return static_cast<WORD>(static_cast<std::uint32_t>(static_cast<std::int32_t>(product)));
    }
    if (!std::isfinite(product)) {
        return 0;
    }
    double low = std::fmod(std::trunc(product), 65536.0);
    if (low < 0.0) {
        low += 65536.0;
    }
    return static_cast<WORD>(low);
}

} // namespace

BMM_Color_64& ColorToPixel64(Color color, BMM_Color_64& pixel) {
    pixel.r = Channel(color.r);
    pixel.g = Channel(color.g);
    pixel.b = Channel(color.b);
    pixel.a = 0xFFFF;
    return pixel;
}
