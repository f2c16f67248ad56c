#pragma once

#include <cstdint>

// Reads a leading decimal number as atoi does: white space, a sign, digits up to the first
// other character; no number gives 0. Beyond the 32-bit range, where atoi is undefined, the
// result stays at the nearest limit.
std::int32_t SizeFromText(const char* text);
