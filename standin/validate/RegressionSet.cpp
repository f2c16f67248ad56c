#include "validate/RegressionSet.h"

#include <cstring>

#include "validate/SeededRandom.h"

namespace {

struct Size {
    int width;
    int height;
};

// Edges first: single pixels, single rows and columns, odd sizes.
const Size EDGE_SIZES[] = {{1, 1}, {2, 2}, {3, 1}, {1, 3}, {160, 1}, {1, 120}, {7, 5}, {64, 48}};

float Between(SeededRandom& random, float low, float high) {
    return low + static_cast<float>(random.Below(1u << 16)) / (1u << 16) * (high - low);
}

// Settings a class may take: its defaults, a few bytes changed, small numbers in every word, or
// every byte after the first word drawn. Any name finds the node, so a drawn one places it too.
std::vector<unsigned char> CaseBlock(const std::vector<unsigned char>& defaults,
                                     SeededRandom& random, int index, std::string& kind) {
    std::vector<unsigned char> block = defaults;
    switch (random.Below(8)) {
    case 0:
        kind = "default settings";
        break;
    case 1:
        kind = "a few bytes changed";
        for (std::uint32_t n = 1 + random.Below(4); n > 0 && block.size() > 4; --n) {
            block[4 + random.Below(static_cast<std::uint32_t>(block.size() - 4))] =
                static_cast<unsigned char>(random.Word());
        }
        break;
    case 2:
    case 3:
    case 4:
        // Counts and fractions are what settings mostly hold: a size, a colour, a name of a
        // few characters.
        kind = "small numbers";
        for (std::size_t at = 4; at + 4 <= block.size(); at += 4) {
            const float fraction = Between(random, 0.0f, 1.0f);
            std::uint32_t word = 1 + random.Below(64);
            if (random.Below(2) != 0) {
                std::memcpy(&word, &fraction, sizeof word);
            }
            std::memcpy(block.data() + at, &word, sizeof word);
        }
        break;
    default:
        kind = "drawn settings";
        block = MutatedBlock(defaults, REGRESSION_SET_SEED, static_cast<std::uint64_t>(index));
        break;
    }
    return block;
}

} // namespace

RenderCase RegressionCase(const std::vector<unsigned char>& defaults, int index) {
    SeededRandom random = SeededRandom::ForCase(REGRESSION_SET_SEED, static_cast<unsigned>(index));
    const std::size_t edges = sizeof EDGE_SIZES / sizeof *EDGE_SIZES;
    const bool edge = static_cast<std::size_t>(index) < edges;
    const int width = edge ? EDGE_SIZES[index].width : 1 + static_cast<int>(random.Below(160));
    const int height = edge ? EDGE_SIZES[index].height : 1 + static_cast<int>(random.Below(120));
    std::string kind = "default settings";
    RenderCase render = CentredCase("", width, height);
    if (!defaults.empty()) {
        render.block = CaseBlock(defaults, random, index, kind);
        render.loadsBlock = true;
    }
    // The node somewhere ahead of the camera, mostly inside the frame, turned any way.
    const float depth = Between(random, 2.0f, 50.0f);
    for (int row = 0; row < 3; ++row) {
        render.pose.SetRow(row, {Between(random, -1.0f, 1.0f), Between(random, -1.0f, 1.0f),
                                 Between(random, -1.0f, 1.0f)});
    }
    render.pose.SetTrans(
        {Between(random, -0.3f, 0.3f) * depth, Between(random, -0.3f, 0.3f) * depth, -depth});
    RenderInfo& info = render.info;
    const bool parallel = random.Below(4) == 0;
    info.projectionType = parallel ? PROJECTION_PARALLEL : PROJECTION_PERSPECTIVE;
    const float scale = parallel ? width / 50.0f : static_cast<float>(width);
    info.kx = Between(random, 0.5f, 2.0f) * scale;
    info.ky = info.kx * Between(random, 0.8f, 1.25f);
    info.xc = width / 2.0f + Between(random, -0.25f, 0.25f) * width;
    info.yc = height / 2.0f + Between(random, -0.25f, 0.25f) * height;
    info.fieldRender = random.Below(4) == 0;
    for (int field = 0; field < 2; ++field) {
        info.renderTime[field] = static_cast<TimeValue>(random.Below(100000));
        if (random.Below(3) == 0) {
            info.worldToCam[field].SetTrans(
                {Between(random, -0.5f, 0.5f), Between(random, -0.5f, 0.5f), 0.0f});
        }
    }
    render.name = std::to_string(width) + " x " + std::to_string(height) + ", " +
                  (parallel ? "parallel" : "perspective") + ", " + kind;
    return render;
}
