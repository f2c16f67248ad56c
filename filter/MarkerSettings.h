#pragma once

#include <cstddef>
#include <cstdint>

#include "Color.h"

constexpr int NODE_NAME_LENGTH = 260; // bytes, terminating zero included

// The filter's settings, stored by the host as an opaque 280-byte block: every byte position
// is part of the storage format.
struct MarkerSettings {
    std::uint32_t tag;               // always MARKER_CLASS_ID_A
    char nodeName[NODE_NAME_LENGTH]; // empty means no node chosen
    std::int32_t size;               // length of each run of the marker, in pixels
    Color color;
};

static_assert(sizeof(Color) == 12, "Color is three floats");
static_assert(sizeof(MarkerSettings) == 280, "the stored block is 280 bytes");
static_assert(offsetof(MarkerSettings, tag) == 0);
static_assert(offsetof(MarkerSettings, nodeName) == 4);
static_assert(offsetof(MarkerSettings, size) == 264);
static_assert(offsetof(MarkerSettings, color) == 268);
static_assert(offsetof(Color, r) == 0 && offsetof(Color, g) == 4 && offsetof(Color, b) == 8);
