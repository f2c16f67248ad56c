#include "dialogs/ColorToRGB.h"

#include <cstdint>

#include "filter/ExactRounding.h"

namespace {
// The low 8 bits of the component times 255 plus 0.5, truncated toward zero. The sum is
// worked out exactly, wider than double, so the host's x87 precision cannot round it.
DWORD ChannelByte(float component) {
    const FloatParts parts = SplitFloat(component);
    if (!parts.finite) {
        return 0;
    }
    // From 2^8 on the value is whole with its low 8 bits zero; the half only moves a negative
    // one up by one.
    if (parts.exponent >= 8) {
        return parts.negative ? 1 : 0;
    }
    // Below 2^-33 the value lies within one half of zero.
    if (parts.exponent < -33) {
        return 0;
    }
    const std::uint64_t scaled = std::uint64_t{parts.mantissa} * 255;
    const std::int64_t whole = TruncatedPlusHalf(parts.negative, scaled, parts.exponent);
    return static_cast<DWORD>(static_cast<std::uint64_t>(whole) & 0xFF);
}
} // namespace

COLORREF ColorToRGB(const Color& color) {
    return ChannelByte(color.r) | ChannelByte(color.g) << 8 | ChannelByte(color.b) << 16;
}
