#pragma once

// The benchmark's floor, built in the host's ABI so that it makes the host calls exactly as a
// plug-in makes them.

#include "bridge/HostBridge.h"

#ifdef BENCH_FLOOR_BUILD
#define BENCH_FLOOR_API extern "C" __declspec(dllexport)
#else
#define BENCH_FLOOR_API extern "C" __declspec(dllimport)
#endif

// One PutPixels position of a render.
struct FloorPosition {
    int x;
    int y;
};

// What any filter working through the host must pay for a frame: the host calls the render
// makes (the frame's render information, the host interface through the filter's Max, one
// look-up by name, one object-to-world transform, one point carried through the camera
// transform, one camera-to-screen mapping, and the same PutPixels calls at the given
// positions), made directly one after another. Returns the number of writes that succeeded.
BENCH_FLOOR_API int HostFloor(BridgeFilter* filter, BridgeBitmap* frame, const char* nodeName,
                              BMM_Color_64 pixel, const FloorPosition* positions, int count);
