#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Color.h"
#include "tests/support/SettingsBlock.h"

// The rules of the marker, written again from scratch in 64-bit arithmetic, so that the
// sweep compares the module with something that does not share its code.

struct ModelCall {
    int x;
    int y;
    bool operator==(const ModelCall& other) const { return x == other.x && y == other.y; }
};

// Whether the frame takes a write at (x, y).
using FrameAccepts = std::function<bool(int x, int y)>;

// Low 16 bits of the truncated product with 65535 for each channel (0 for NaN and the
// infinities), alpha opaque.
BMM_Color_64 ModelPixel(Color color);

// Screen coordinate plus 0.5, truncated toward zero; false when the coordinate is not finite
// or the sum leaves the 32-bit signed range.
bool ModelWholePixel(float screen, int& pixel);

// The PutPixels positions of a marker of the given size centred on (x, y), in the order the
// rules make them: the horizontal run, then the vertical one. A run ends at its first refused
// position or where its coordinate would pass INT32_MAX.
std::vector<ModelCall> ModelMarkerCalls(int x, int y, int size, const FrameAccepts& accepts);

// The name a filter reads from a stored block: up to the first zero, at most 259 characters.
std::string ModelNodeName(const SettingsBlock& block);

// Whether the block's name field holds no zero at all.
bool ModelNameUnterminated(const SettingsBlock& block);

// What a filter's SaveConfigure gives after it took the block.
SettingsBlock ModelSavedAfterLoad(const SettingsBlock& block);

bool SamePixel(const BMM_Color_64& a, const BMM_Color_64& b);
