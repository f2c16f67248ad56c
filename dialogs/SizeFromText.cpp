/*
 * Parses in one pass over the text, collecting a 64-bit magnitude and applying the sign and the
 * 32-bit limits afterwards.
 */
#include "dialogs/SizeFromText.h"

#include <cstdint>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

std::int32_t SizeFromText(const char* text) {
    const char* at = text;
    while (IsBlank(*at)) {
        ++at;
    }
    bool negative = false;
    if (*at == '+' || *at == '-') {
        negative = *at == '-';
        ++at;
    }
    // One past the largest magnitude is enough to know the result saturates.
    constexpr std::int64_t ceiling = std::int64_t{INT32_MAX} + 1;
    std::int64_t magnitude = 0;
    while (*at >= '0' && *at <= '9') {
        // Below 2^31 one more digit gives at most 21474836479, which 64 bits hold; later digits
        // are only skipped.
        if (magnitude < ceiling) {
            magnitude = magnitude * 10 + (*at - '0');
        }
        ++at;
    }
    // 9999999999 is cut to 2147483648 here: negated it fits, positive it still needs the limit
    // below.
    if (magnitude > ceiling) {
        magnitude = ceiling;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}
