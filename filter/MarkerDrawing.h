#pragma once

#include "Bitmap.h"
#include "Color.h"

// Channels are the truncated products with 65535, unclamped; alpha is opaque.
BMM_Color_64& ColorToPixel64(Color color, BMM_Color_64& pixel);

// Write count pixels one at a time, advancing along x (horizontal) or y (vertical). Positions
// whose advancing coordinate is negative are skipped; the first refused write ends the run
// with 0, since the host refuses every later position of a run that left the bitmap too.
int DrawHorizontalRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel);
int DrawVerticalRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel);
