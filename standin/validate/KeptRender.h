#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standin/PluginObjects.h"
#include "validate/CallWatchdog.h"
#include "validate/RenderCases.h"

// One PutPixels call as the module made it: where, how many, what the frame answered, and a
// hash of the pixels handed over.
struct KeptCall {
    int x = 0;
    int y = 0;
    int count = 0;
    int result = 0;
    std::string pixels; // FNV-1a of the pixels' bytes, 16 hex digits; "unread" if unreadable
};

// A pixel the render left unlike the frame's background, by its offset, row by row.
struct ChangedPixel {
    std::uint32_t offset;
    BMM_Color_64 color;
};

// What the host saw of one render: Render's result, the calls in order, and the frame.
struct KeptRender {
    int returned = 0;
    std::vector<KeptCall> calls;
    std::vector<ChangedPixel> changed; // by offset
};

// Renders the case on a new filter of the class, as the render check does, and keeps what the
// host saw. False, with the problem, when no frame or filter could be made.
bool RenderAndKeep(const PluginDescriptor& descriptor, const RenderCase& render,
                   const std::string& name, CallWatchdog& watchdog, KeptRender& kept,
                   std::string& problem);

// The pixels of the frame in which two renders of one case differ.
long long PixelsDiffering(const KeptRender& a, const KeptRender& b);
bool SameCall(const KeptCall& a, const KeptCall& b);
// "PutPixels(32, 10, 1) = 1, pixels 5c1e0f2a9b3d4e11".
std::string PutCallText(const KeptCall& call);
