#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RenderInfo.h"
#include "standin/PluginObjects.h"

// One render a check asks of a filter: the frame, the settings it runs with, the node every
// name finds and what the host hands over.
struct RenderCase {
    std::string name;
    int width = 1;
    int height = 1;
    bool loadsBlock = false; // false: the filter's defaults
    std::vector<unsigned char> block;
    Matrix3 pose;
    RenderInfo info;
    bool hasRenderInfo = true;
    bool hasSource = true;
    bool hasHost = true;
};

// A frame with the node straight ahead of the camera, where it lands in the middle.
RenderCase CentredCase(const std::string& name, int width, int height);
// The case's name with its frame, as a step names it: "defaults (64 x 48)".
std::string SizedName(const RenderCase& render);
// The saved block with everything after its first word replaced by seeded bytes: a block the
// module likely takes, whose values it did not choose.
std::vector<unsigned char> MutatedBlock(const std::vector<unsigned char>& saved, std::uint64_t seed,
                                        std::uint64_t index);
// How many seeded cases the render check runs at a level: 100, 1,000 (level 4) or 10,000
// (level 5).
std::size_t SeededCaseCount(int level);
// Case index of a seeded run of hostile blocks, poses, cameras and frames; the same seed and
// index give the same case.
RenderCase HostileCase(const std::vector<unsigned char>& saved, std::uint64_t seed,
                       std::uint64_t index);
// What a new filter of the class saves, for the cases to vary; empty when it keeps no settings.
std::vector<unsigned char> DefaultBlock(const PluginDescriptor& descriptor);
