#include "dialogs/ColorToRGB.h"

#include <cmath>

namespace {
// The low 8 bits of the truncated value, taken arithmetically so that no value outside the
// 32-bit range is ever converted.
DWORD ChannelByte(float component) {
    const double value = static_cast<double>(component) * 255.0 + 0.5;
    if (!std::isfinite(value)) {
        return 0;
    }
    double low = std::fmod(std::trunc(value), 256.0);
    if (low < 0.0) {
        low += 256.0;
    }
    return static_cast<DWORD>(low);
}
} // namespace

COLORREF ColorToRGB(const Color& color) {
    return ChannelByte(color.r) | ChannelByte(color.g) << 8 | ChannelByte(color.b) << 16;
}
