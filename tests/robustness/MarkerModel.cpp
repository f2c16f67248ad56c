/*
 * Predicts, without calling the module, what a marker render should give: the stored colour, the
 * pixel of a screen coordinate, the sequence of writes, and the name and saved block that follow
 * from a settings block. ModelMarkerCalls sends both of its runs through ModelRun, which appends
 * to one shared list and asks the same accepts callback, so a refusal ends its own run and not the
 * other. The functions keep no state between calls.
 */
#include "MarkerModel.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int NAME_AT = 4;
constexpr int NAME_BYTES = 260;

// Exact: a float is a 24-bit integer times a power of two, so the product with 65535 is an
// integer of at most 40 bits times that power, and its low 16 bits follow from integer
// arithmetic alone.
WORD ModelChannel(float component) {
    if (!std::isfinite(component)) {
        return 0;
    }
    int exponent = 0;
    const float fraction = std::frexp(component, &exponent);
    // frexp leaves a magnitude from 0.5 up to 1, so 24 more bits make it a whole number. For 0.5
    // the mantissa is 8388608 and the shift -24; times 65535 and shifted back that is 32767.
    const std::int64_t mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 24));
    const int shift = exponent - 24;
    const std::int64_t scaled = mantissa * 65535;
    std::int64_t whole = 0;
    if (shift >= 16) {
        whole = 0; // a multiple of 65536
    } else if (shift >= 0) {
        whole = scaled * (std::int64_t{1} << shift);
    } else if (shift > -48) {
        // Shifting the magnitude truncates toward zero; shifting a negative value would round
        // down. At -48 and below the 40-bit product is under 1, so whole stays 0.
        const std::int64_t magnitude = (scaled < 0 ? -scaled : scaled) >> -shift;
        whole = scaled < 0 ? -magnitude : magnitude;
    }
    return static_cast<WORD>(static_cast<std::uint64_t>(whole) & 0xFFFFu);
}

void ModelRun(bool across, std::int64_t fixed, std::int64_t start, std::int64_t count,
              const FrameAccepts& accepts, std::vector<ModelCall>& calls) {
    // The negative positions are counted, not visited: a run of two billion costs nothing
    // before zero.
    for (std::int64_t i = start < 0 ? -start : 0; i < count; ++i) {
        const std::int64_t position = start + i;
        if (position > INT32_MAX) {
            return;
        }
        const ModelCall call = across
                                   ? ModelCall{static_cast<int>(position), static_cast<int>(fixed)}
                                   : ModelCall{static_cast<int>(fixed), static_cast<int>(position)};
        // Recorded before the frame is asked, so a refused position is still the last call of its
        // run.
        calls.push_back(call);
        if (!accepts(call.x, call.y)) {
            return;
        }
    }
}

} // namespace

BMM_Color_64 ModelPixel(Color color) {
    return {ModelChannel(color.r), ModelChannel(color.g), ModelChannel(color.b), 0xFFFF};
}

bool ModelWholePixel(float screen, int& pixel) {
    if (!std::isfinite(screen)) {
        return false;
    }
    // A float sum would round 0.49999997 + 0.5 up to 1 and give pixel 1 instead of 0.
    const long double sum = static_cast<long double>(screen) + 0.5L;
    if (sum < static_cast<long double>(INT32_MIN) || sum > static_cast<long double>(INT32_MAX)) {
        return false;
    }
    pixel = static_cast<int>(static_cast<std::int64_t>(std::trunc(sum)));
    return true;
}

std::vector<ModelCall> ModelMarkerCalls(int x, int y, int size, const FrameAccepts& accepts) {
    std::vector<ModelCall> calls;
    // Size 3 at x = 5 covers 4 to 6, size 4 covers 3 to 6. A size of zero or less makes no calls.
    const std::int64_t half = size / 2;
    ModelRun(true, y, std::int64_t{x} - half, size, accepts, calls);
    ModelRun(false, x, std::int64_t{y} - half, size, accepts, calls);
    return calls;
}

std::string ModelNodeName(const SettingsBlock& block) {
    std::string name;
    for (int i = 0; i < NAME_BYTES - 1 && block.bytes[NAME_AT + i] != 0; ++i) {
        name.push_back(static_cast<char>(block.bytes[NAME_AT + i]));
    }
    return name;
}

bool ModelNameUnterminated(const SettingsBlock& block) {
    for (int i = 0; i < NAME_BYTES; ++i) {
        if (block.bytes[NAME_AT + i] == 0) {
            return false;
        }
    }
    return true;
}

SettingsBlock ModelSavedAfterLoad(const SettingsBlock& block) {
    SettingsBlock saved = block;
    if (ModelNameUnterminated(block)) {
        saved.bytes[NAME_AT + NAME_BYTES - 1] = 0;
    }
    return saved;
}

bool SamePixel(const BMM_Color_64& a, const BMM_Color_64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
