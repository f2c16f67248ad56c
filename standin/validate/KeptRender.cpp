/*
 * Takes one render case through a filter's whole life and reduces it to a record that can be
 * compared with another. RenderAndKeep snapshots the fresh frame, runs the filter, and keeps the
 * calls and the pixels that no longer match the snapshot. PixelsDiffering and SameCall then
 * compare such records, and PutCallText words a call. Create, LoadConfigure, Render and the
 * deletion each run under a WatchedCall of their own.
 */
#include "validate/KeptRender.h"

#include "validate/CheckContext.h"
#include "validate/GuardedBlock.h"
#include "validate/MeetingFrame.h"
#include "validate/PoseScene.h"

namespace {

// A call of more pixels is kept "unread", as the records written before hold it: no frame of
// the set is that wide, and a module may hand over any count.
constexpr int MOST_HASHED_PIXELS = 1 << 16;

// The count is judged before readability: 0 or less gives "none" either way, 65536 readable pixels
// still keep their digest, and 65537 give "unread" even when readable.
KeptCall Kept(const PutPixelsCall& call) {
    KeptCall kept;
    kept.x = call.x;
    kept.y = call.y;
    kept.count = call.count;
    kept.result = call.result;
    if (call.count <= 0) {
        kept.pixels = "none";
    } else if (call.count > MOST_HASHED_PIXELS || !call.readable) {
        kept.pixels = "unread";
    } else {
        kept.pixels = call.digest;
    }
    return kept;
}

} // namespace

// On false, kept is untouched. True means only that the render was carried out; Render's own
// answer is in kept.returned.
bool RenderAndKeep(const PluginDescriptor& descriptor, const RenderCase& render,
                   const std::string& name, CallWatchdog& watchdog, KeptRender& kept,
                   std::string& problem) {
    MeetingFrame frame(render.width, render.height, render.hasRenderInfo ? &render.info : nullptr,
                       nullptr);
    if (!frame.Ready()) {
        problem = "no memory for the frame";
        return false;
    }
    // Taken before the filter exists, as it is what the final pixels are compared with.
    const std::vector<BMM_Color_64> before = frame.Rows();
    HostBitmap bitmap(&frame);
    PoseScene scene;
    scene.node.pose = render.pose;
    std::unique_ptr<PluginFilter> filter;
    {
        WatchedCall watched(watchdog, name + ": Create", CALL_LIMIT_MS);
        filter = descriptor.Create(FALSE);
    }
    if (!filter) {
        problem = "Create gave null";
        return false;
    }
    if (render.loadsBlock) {
        // The block lives only as long as this scope, so it is gone by the time Render runs.
        PageEndBlock block(render.block);
        WatchedCall watched(watchdog, name + ": LoadConfigure", CALL_LIMIT_MS);
        filter->LoadConfigure(block.Data());
    }
    RegisterHostInterface(render.hasHost ? &scene : nullptr);
    filter->SetSource(render.hasSource ? &bitmap : nullptr);
    {
        WatchedCall watched(watchdog, name + ": Render", CALL_LIMIT_MS);
        kept.returned = filter->Render(nullptr);
    }
    // The host and the source are withdrawn before the filter is deleted, and while scene and
    // bitmap still exist.
    RegisterHostInterface(nullptr);
    filter->SetSource(nullptr);
    {
        WatchedCall watched(watchdog, name + ": delete the filter", CALL_LIMIT_MS);
        filter.reset();
    }
    // Read after the deletion, so anything the filter's destructor does to the frame is kept too.
    const RenderOutcome outcome = frame.Outcome(true, kept.returned);
    kept.calls.clear();
    for (const PutPixelsCall& call : outcome.calls) {
        kept.calls.push_back(Kept(call));
    }
    const std::vector<BMM_Color_64>& after = outcome.pixels;
    kept.changed.clear();
    // Going up by offset gives the ascending order that PixelsDiffering depends on. In a frame 40
    // wide, offset 85 is x 5, y 2.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!SameColor(after[i], before[i])) {
            kept.changed.push_back({static_cast<std::uint32_t>(i), after[i]});
        }
    }
    return true;
}

long long PixelsDiffering(const KeptRender& a, const KeptRender& b) {
    // Both lists are by offset; a pixel in one alone differs, as does one of two colours.
    long long differing = 0;
    // Walks both lists in step. With offsets 3, 7 in a and 7, 9 in b, 3 and 9 count as differing
    // and 7 only if its colours do. The tests for an exhausted list come before the offsets are
    // read, so neither index runs past its end.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.changed.size() || j < b.changed.size()) {
        if (j == b.changed.size() ||
            (i < a.changed.size() && a.changed[i].offset < b.changed[j].offset)) {
            ++differing;
            ++i;
        } else if (i == a.changed.size() || b.changed[j].offset < a.changed[i].offset) {
            ++differing;
            ++j;
        } else {
            differing += !SameColor(a.changed[i].color, b.changed[j].color);
            ++i;
            ++j;
        }
    }
    return differing;
}

// Two "unread" calls with equal numbers are the same here, whatever their pixels were.
bool SameCall(const KeptCall& a, const KeptCall& b) {
    return a.x == b.x && a.y == b.y && a.count == b.count && a.result == b.result &&
           a.pixels == b.pixels;
}

std::string PutCallText(const KeptCall& call) {
    return "PutPixels(" + std::to_string(call.x) + ", " + std::to_string(call.y) + ", " +
           std::to_string(call.count) + ") = " + std::to_string(call.result) + ", pixels " +
           call.pixels;
}
