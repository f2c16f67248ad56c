#pragma once

// A screen coordinate's whole pixel: the coordinate plus 0.5, truncated toward zero, worked
// out exactly, whatever precision the host has set for the x87. False, with pixel untouched,
// for a coordinate that is not finite or whose sum lies outside the 32-bit range (a node in
// the camera's own plane, say): it has no pixel.
bool ToWholePixel(float screen, int& pixel);
