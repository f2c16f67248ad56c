#include "program/FrameRanges.h"

namespace {

// Past this many ranges the line says how many frames there are in all instead.
constexpr int MAX_RANGES = 10;

} // namespace

std::string FrameRangesText(const std::vector<int>& frames) {
    std::string text = frames.size() == 1 ? "frame " : "frames ";
    int ranges = 0;
    for (std::size_t i = 0; i < frames.size(); ++ranges) {
        if (ranges == MAX_RANGES) {
            return text + ", ... (" + std::to_string(frames.size()) + " frames in all)";
        }
        std::size_t end = i + 1;
        while (end < frames.size() && frames[end] == frames[end - 1] + 1) {
            ++end;
        }
        if (i > 0) {
            text += ", ";
        }
        text += std::to_string(frames[i]);
        if (end - i > 1) {
            text += "-" + std::to_string(frames[end - 1]);
        }
        i = end;
    }
    return text;
}
