#pragma once

#include <cstdint>
#include <string>

#include "HostFloatingPoint.h"
#include "RenderInfo.h"
#include "tests/support/SettingsBlock.h"

enum class CameraKind {
    ScreenAligned,    // parallel, world (x, y) lands on screen (x, -y) exactly
    Parallel,         // parallel with any scale, centre and camera transform
    CameraSpace,      // perspective, the node given in camera space: in front, behind, in plane
    AimedPerspective, // the stand-in host's own camera looking from an eye at a target
};

// Everything one case of the sweep hands the module, made from its seed alone.
struct SweepCase {
    std::uint64_t seed = 0;
    SettingsBlock block;

    int width = 1;
    int height = 1;
    bool hasSource = true;
    bool hasStorage = true;
    bool hasRenderInfo = true;
    bool hostRunning = true;
    bool nodeInScene = true;

    CameraKind cameraKind = CameraKind::ScreenAligned;
    RenderInfo camera;

    // The node stands at nodePosition at the first render time; with neighbouring keys it
    // moves before and after, so a transform taken at another time lands elsewhere.
    Point3 nodePosition;
    bool neighbourKeys = false;
    Point3 drift;

    // What the frame answers for a refused write, and one position inside it that refuses.
    int refusal = 0;
    bool blocked = false;
    int blockedX = 0;
    int blockedY = 0;

    int renders = 1;

    // The x87 rounding and precision the host renders under.
    FloatingPointMode hostMode;
};

SweepCase MakeSweepCase(std::uint64_t seed);

// The inputs in full, for a failure message and for replaying the case.
std::string DescribeSweepCase(const SweepCase& c);
