#include "rules/MarkerRules.h"

#include <cstdint>
#include <cstring>

#include "rules/ExactReferences.h"

namespace {

constexpr std::uint32_t TAG = 0x1D995372;
constexpr int NAME_AT = 4;
constexpr int NAME_BYTES = 260;
constexpr int SIZE_AT = 264;
constexpr int COLOR_AT = 268;

template <class T> T FieldAt(const Block& block, int at) {
    T value;
    std::memcpy(&value, block.data() + at, sizeof value);
    return value;
}

template <class T> void SetField(Block& block, int at, T value) {
    std::memcpy(block.data() + at, &value, sizeof value);
}

Block DefaultBlock() {
    Block block{};
    SetField(block, 0, TAG);
    SetField(block, SIZE_AT, std::int32_t{20});
    SetField(block, COLOR_AT + 8, 1.0f);
    return block;
}

// One run of count positions, the first at start along the run, fixed across it. A negative
// position is passed over and still counts; the first write the frame refuses ends the run,
// and so does a position past the 32-bit range, which no frame reaches (the plug-in's choice).
void Run(bool horizontal, std::int64_t start, int count, int fixed, BMM_Color_64 pixel,
         const ModelHost& host, std::vector<PixelCall>& calls) {
    for (std::int64_t i = start < 0 ? -start : 0; i < count; ++i) {
        const std::int64_t along = start + i;
        if (along > INT32_MAX) {
            return;
        }
        const int x = horizontal ? static_cast<int>(along) : fixed;
        const int y = horizontal ? fixed : static_cast<int>(along);
        calls.push_back({x, y, 1, pixel});
        if (x < 0 || x >= host.width || y < 0 || y >= host.height) {
            return;
        }
    }
}

} // namespace

ModelSettings SettingsAfterLoad(const Block& handed) {
    if (FieldAt<std::uint32_t>(handed, 0) != TAG) {
        return {false, DefaultBlock()};
    }
    ModelSettings settings{true, handed};
    bool terminated = false;
    for (int i = 0; i < NAME_BYTES; ++i) {
        terminated = terminated || handed[NAME_AT + i] == 0;
    }
    if (!terminated) {
        settings.block[NAME_AT + NAME_BYTES - 1] = 0;
    }
    return settings;
}

std::string NameInBlock(const Block& block) {
    std::string name;
    for (int i = NAME_AT; i < NAME_AT + NAME_BYTES && block[i] != 0; ++i) {
        name.push_back(static_cast<char>(block[i]));
    }
    return name;
}

ModelRender RenderByTheRules(const Block& settings, const ModelHost& host) {
    ModelRender render;
    const std::string name = NameInBlock(settings);
    if (!host.source || name.empty() || !host.storage) {
        return render;
    }
    render.renderInfoAsked = 1;
    // Without a host interface there is no scene to find the node in (the plug-in's choice).
    if (!host.renderInfo || !host.hostInterface) {
        return render;
    }
    render.namesAsked.push_back(name);
    if (!host.nodeOfTheName) {
        return render;
    }
    RenderInfo info = *host.info;
    render.transformTimesAsked.push_back(info.renderTime[0]);
    const Point3 world = host.nodeTransform.GetRow(3);
    const Point2 screen = info.MapCamToScreen(world * info.worldToCam[0]);
    int x = 0;
    int y = 0;
    // A coordinate without a whole pixel places no node (the plug-in's choice).
    if (!ReferenceWholePixel(screen.x, x) || !ReferenceWholePixel(screen.y, y)) {
        return render;
    }
    const BMM_Color_64 pixel = {ReferencePixelChannel(FieldAt<float>(settings, COLOR_AT)),
                                ReferencePixelChannel(FieldAt<float>(settings, COLOR_AT + 4)),
                                ReferencePixelChannel(FieldAt<float>(settings, COLOR_AT + 8)),
                                0xFFFF};
    const int size = FieldAt<std::int32_t>(settings, SIZE_AT);
    const int half = size / 2;
    Run(true, std::int64_t{x} - half, size, y, pixel, host, render.calls);
    Run(false, std::int64_t{y} - half, size, x, pixel, host, render.calls);
    render.result = 1;
    return render;
}
