/*
 * Builds the render cases the checks run: plain centred frames, and hostile ones whose block,
 * pose, camera and host flags are drawn from a seed. HostileCase starts from CentredCase and
 * overwrites parts of it, taking one draw after another from a single random stream. The order and
 * number of those draws are therefore part of what a seed means: an added, removed or moved draw
 * changes what comes after it. DefaultBlock supplies the saved settings that HostileBlock and
 * MutatedBlock vary.
 */
#include "validate/RenderCases.h"

#include <cstring>

#include "validate/GuardedBlock.h"
#include "validate/SeededRandom.h"

namespace {

// Values that break careless arithmetic, as 32-bit words of a block.
const std::uint32_t EXTREME_WORDS[] = {
    0x00000000, 0x00000001, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x7F800000,
    0xFF800000, 0x7FC00000, 0x4F000000, 0xCF000000, 0x00000001, 0x3F800000,
};

// The draw divided by 2^20 lies in [0, 1), so the result runs from -range to just below range. A
// draw of 786432 gives 0.75, then 0.5, and with a range of 100 the value 50.
float Moderate(SeededRandom& random, float range) {
    return (static_cast<float>(random.Below(1u << 20)) / (1u << 20) * 2.0f - 1.0f) * range;
}

// Mostly ordinary values, sometimes zero, huge, tiny or not a number at all.
float Hostile(SeededRandom& random, float ordinary) {
    switch (random.Below(8)) {
    case 0:
        return random.AnyFloat();
    case 1:
        return 0.0f;
    case 2:
        return random.Below(2) ? 1e30f : -1e30f;
    case 3:
        return 1e-30f;
    default:
        return Moderate(random, ordinary);
    }
}

Matrix3 HostileMatrix(SeededRandom& random, float range) {
    Matrix3 matrix;
    if (random.Below(2) != 0) {
        for (int row = 0; row < 4; ++row) {
            // The braces fix the order of the three draws: a braced list is evaluated left to
            // right, while plain function arguments may be evaluated in another order.
            matrix.SetRow(row,
                          {Hostile(random, range), Hostile(random, range), Hostile(random, range)});
        }
    }
    return matrix;
}

void SetWord(std::vector<unsigned char>& block, std::size_t at, std::uint32_t word) {
    std::memcpy(block.data() + at, &word, sizeof word);
}

std::vector<unsigned char> HostileBlock(const std::vector<unsigned char>& saved,
                                        SeededRandom& random, std::uint64_t seed,
                                        std::uint64_t index) {
    std::vector<unsigned char> block = saved;
    switch (random.Below(5)) {
    case 0: // a few bytes changed
        // The first four bytes stay as saved. The size test also keeps the bound of Below
        // positive: with 12 bytes it is 8, giving offsets 4 to 11.
        for (std::uint32_t n = 1 + random.Below(8); n > 0 && block.size() > 4; --n) {
            block[4 + random.Below(static_cast<std::uint32_t>(block.size() - 4))] =
                static_cast<unsigned char>(random.Word());
        }
        break;
    case 1:
        return MutatedBlock(saved, seed, index);
    case 2: // nothing kept
        for (unsigned char& byte : block) {
            byte = static_cast<unsigned char>(random.Word());
        }
        break;
    case 3: // words of extreme values
        // Whole words only: in a 10-byte block the word at 4 can change, while bytes 8 and 9 stay
        // as saved.
        for (std::size_t at = 4; at + 4 <= block.size(); at += 4) {
            if (random.Below(3) == 0) {
                SetWord(block, at,
                        EXTREME_WORDS[random.Below(sizeof EXTREME_WORDS / sizeof *EXTREME_WORDS)]);
            }
        }
        break;
    default: // as saved
        break;
    }
    return block;
}

} // namespace

std::size_t SeededCaseCount(int level) {
    return level >= 5 ? 10000 : level == 4 ? 1000 : 100;
}

RenderCase CentredCase(const std::string& name, int width, int height) {
    RenderCase render;
    render.name = name;
    render.width = width;
    render.height = height;
    render.pose.SetTrans({0.0f, 0.0f, -10.0f});
    render.info.kx = static_cast<float>(width);
    render.info.ky = static_cast<float>(width);
    render.info.xc = width / 2.0f;
    render.info.yc = height / 2.0f;
    return render;
}

std::string SizedName(const RenderCase& render) {
    return render.name + " (" + std::to_string(render.width) + " x " +
           std::to_string(render.height) + ")";
}

std::vector<unsigned char> MutatedBlock(const std::vector<unsigned char>& saved, std::uint64_t seed,
                                        std::uint64_t index) {
    // The altered seed gives the block a stream apart from the one HostileCase draws from with the
    // same seed and index.
    SeededRandom random = SeededRandom::ForCase(seed ^ 0x5EEDB10Cull, index);
    std::vector<unsigned char> block = saved;
    for (std::size_t i = 4; i < block.size(); ++i) {
        block[i] = static_cast<unsigned char>(random.Word());
    }
    return block;
}

RenderCase HostileCase(const std::vector<unsigned char>& saved, std::uint64_t seed,
                       std::uint64_t index) {
    SeededRandom random = SeededRandom::ForCase(seed, index);
    // One case in 64 is up to 2048 wide but at most 4 high, so even the largest frames stay below
    // 10,000 pixels. Adding 1 rules out an empty frame.
    const bool wide = random.Below(64) == 0;
    const int width = 1 + static_cast<int>(random.Below(wide ? 2048 : 96));
    const int height = 1 + static_cast<int>(random.Below(wide ? 4 : 96));
    RenderCase render = CentredCase("seeded case " + std::to_string(index), width, height);
    // With an empty saved block the draw is skipped, and the draws after it shift. A seed and
    // index therefore repeat a case only together with the same saved block.
    render.loadsBlock = !saved.empty() && random.Below(8) != 0;
    if (render.loadsBlock) {
        render.block = HostileBlock(saved, random, seed, index);
    }
    if (random.Below(2) != 0) {
        render.pose = HostileMatrix(random, 1000.0f);
        render.pose.SetTrans(
            {Hostile(random, 100.0f), Hostile(random, 100.0f), -Hostile(random, 1000.0f)});
    }
    RenderInfo& info = render.info;
    info.projectionType = random.Below(2) != 0 ? PROJECTION_PARALLEL : PROJECTION_PERSPECTIVE;
    if (random.Below(2) != 0) {
        info.kx = Hostile(random, 4.0f * width);
        info.ky = Hostile(random, 4.0f * width);
        info.xc = Hostile(random, 2.0f * width);
        info.yc = Hostile(random, 2.0f * height);
    }
    info.fieldRender = random.Below(4) == 0;
    for (int field = 0; field < 2; ++field) {
        info.renderTime[field] = static_cast<TimeValue>(random.Word());
        info.worldToCam[field] = HostileMatrix(random, 100.0f);
        info.camToWorld[field] = HostileMatrix(random, 100.0f);
    }
    render.hasRenderInfo = random.Below(8) != 0;
    render.hasSource = random.Below(16) != 0;
    render.hasHost = random.Below(16) != 0;
    return render;
}

std::vector<unsigned char> DefaultBlock(const PluginDescriptor& descriptor) {
    std::unique_ptr<PluginFilter> filter = descriptor.Create(FALSE);
    if (!filter) {
        return {};
    }
    // The length is checked before anything is allocated for it. A null filter, a length out of
    // range and a refused save all end in the same empty block, which the case builders take as
    // nothing to load.
    const DWORD length = filter->EvaluateConfigure();
    if (length == 0 || length > LARGEST_BLOCK) {
        return {};
    }
    GuardedBlock block(length, 0);
    if (!filter->SaveConfigure(block.Data())) {
        return {};
    }
    return block.Contents();
}
