#pragma once

#include <array>
#include <string>
#include <vector>

#include "Geometry.h"
#include "RenderInfo.h"
#include "standins/FrameStorage.h"

// The marker's rules written again, from the settings block's byte layout and the rules of
// the render, for the filter target to hold the plug-in against. Nothing here uses the
// plug-in's code; the host's own operations (the point-matrix product, the camera mapping)
// are the host's.

constexpr int BLOCK_BYTES = 280;
using Block = std::array<unsigned char, BLOCK_BYTES>;

// The filter's block after LoadConfigure: the one handed over when its tag is the class's
// (a name that fills its whole field cut to 259 bytes), else the defaults, untouched.
struct ModelSettings {
    bool taken;
    Block block;
};
ModelSettings SettingsAfterLoad(const Block& handed);

// What the host holds for a frame, as the render may find it.
struct ModelHost {
    bool source;
    bool storage;
    bool renderInfo;
    bool hostInterface;
    bool nodeOfTheName;
    const RenderInfo* info;
    Matrix3 nodeTransform;
    int width;
    int height;
};

// Everything one render asks of the host, in order, and its result.
struct ModelRender {
    int renderInfoAsked = 0;
    std::vector<std::string> namesAsked;
    std::vector<TimeValue> transformTimesAsked;
    std::vector<PixelCall> calls;
    int result = 0;
};
ModelRender RenderByTheRules(const Block& settings, const ModelHost& host);

// The name a reader of the block finds: its bytes up to the first zero.
std::string NameInBlock(const Block& block);
