/*
 * Unpacks red from the lowest byte: 0x000000FF gives r 1, g and b 0.
 */
#include "Color.h"

Color::Color(DWORD rgb)
    : r(static_cast<float>(rgb & 0xFF) / 255.0f), g(static_cast<float>((rgb >> 8) & 0xFF) / 255.0f),
      b(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f) {}
