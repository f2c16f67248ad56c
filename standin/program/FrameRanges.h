#pragma once

#include <string>
#include <vector>

// Frame numbers in ascending order as a person reads them: "frame 4", "frames 0-11, 14"; a
// long list ends in how many frames it holds.
std::string FrameRangesText(const std::vector<int>& frames);
