#include "program/FrameFileName.h"

#include <cstdio>

namespace {

// The earliest frame a scene may have; counted from it, a negative frame's digits ascend as
// the frames do.
constexpr long long NEGATIVE_BASE = 1000000;

} // namespace

std::string FrameFileName(int frame) {
    char name[48];
    if (frame >= 0) {
        std::snprintf(name, sizeof name, "frame-p%07d.png", frame);
    } else {
        std::snprintf(name, sizeof name, "frame-n%06lld_%d.png", NEGATIVE_BASE + frame, frame);
    }
    return name;
}
