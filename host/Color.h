#pragma once

#include <windows.h>

#include "HostApi.h"

// Components nominally 0 to 1.
class Color {
public:
    float r, g, b;

    Color() = default;
    Color(float red, float green, float blue) : r(red), g(green), b(blue) {}
    // From a packed word: red in bits 0-7, green 8-15, blue 16-23, each divided by 255.
    GEOM_API explicit Color(DWORD rgb);
};

struct BMM_Color_64 {
    WORD r, g, b, a;
};
