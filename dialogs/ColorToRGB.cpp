#include "dialogs/ColorToRGB.h"

#include <cmath>
#include <cstdint>

#include "filter/TruncateToInt32.h"

namespace {
// The low 8 bits of the truncated value. Beyond the 32-bit range the remainder, which keeps
// the value's sign and fraction, has the same low bits once truncated.
DWORD ChannelByte(float component) {
    const double value = static_cast<double>(component) * 255.0 + 0.5;
    if (!std::isfinite(value)) {
        return 0;
    }
    const double inRange =
        value >= -2147483648.0 && value <= 2147483647.0 ? value : std::fmod(value, 256.0);
    return static_cast<DWORD>(static_cast<std::uint32_t>(TruncateToInt32(inRange)) & 0xFF);
}
} // namespace

COLORREF ColorToRGB(const Color& color) {
    return ChannelByte(color.r) | ChannelByte(color.g) << 8 | ChannelByte(color.b) << 16;
}
