// The size-text target: the control dialog's reading of a typed size, against a reference
// built on strtoll, held at the 32-bit limits.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/SizeFromText.h"
#include "support/Finding.h"

namespace {

// White space, a sign and decimal digits, as strtoll reads them in the C locale; a number
// beyond the 32-bit range stays at the nearest limit, as one beyond 64 bits does in strtoll.
std::int32_t ReferenceSize(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A typed text ends at its first zero byte, as the edit control hands it over.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::int32_t seen = SizeFromText(text.c_str());
    const std::int32_t expected = ReferenceSize(text.c_str());
    Expect(seen == expected, "SizeFromText(\"" + text.substr(0, 80) + "\") gave " +
                                 std::to_string(seen) + ", expected " + std::to_string(expected));
    return 0;
}
