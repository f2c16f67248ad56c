#pragma once

#include <windows.h>

#include "Color.h"

// The packed word the host's colour swatch takes: each component times 255, rounded half up,
// its low 8 bits; red in bits 0-7, green 8-15, blue 16-23. Not a number gives 0.
COLORREF ColorToRGB(const Color& color);
