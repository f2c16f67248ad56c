/*
 * Runs one seeded case against the loaded filter and compares its behaviour with a model of the
 * rules. RunSweepCase drives the filter through its calls, BuildScene lays out the nodes it may
 * look up, and Expect works out from the model what one render should return, ask for and write.
 * The Check functions then compare that with what the watched scene and the recording frame noted
 * down over all the renders. Differences gather as text lines in one Problems object, so a failed
 * check does not stop the later ones. The scene must be filled before Expect runs, since Expect
 * asks the target node for its transform.
 */
#include "SweepCheck.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <sstream>

#include "HostFloatingPoint.h"
#include "MarkerModel.h"
#include "WatchedScene.h"
#include "tests/support/RecordingFrame.h"
#include "standin/HostGeometry.h"

namespace {

// Collects one line of text for each difference, in the order the checks find them; an empty list
// means the case passed.
class Problems {
public:
    template <class... Parts> void Add(const Parts&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        lines.push_back(line.str());
    }
    std::vector<std::string> lines;
};

std::string Position(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Pixel(const BMM_Color_64& p) {
    return "{" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ", " + std::to_string(p.a) + "}";
}

// A rotated, scaled node still stands at its translation.
Matrix3 NodeTransform(Point3 position) {
    // Row 3 holds the translation, the only row Expect reads. The other rows turn the node and
    // scale it by 2, 3 and 1, so code that mixed them into the position would land on another
    // pixel.
    Matrix3 tm;
    tm.SetRow(0, {2, 0, 0});
    tm.SetRow(1, {0, 0, 3});
    tm.SetRow(2, {0, -1, 0});
    tm.SetTrans(position);
    return tm;
}

// Adds b scaled by times; with times at -1 it subtracts, which puts the two neighbouring keys on
// opposite sides of the node.
Point3 Plus(Point3 a, Point3 b, float times) {
    return {a.x + b.x * times, a.y + b.y * times, a.z + b.z * times};
}

// The node the filter should find, with its keys; and decoys whose names are near its own, so
// that a look-up of a slightly wrong name lands on a node somewhere else.
SceneNode* BuildScene(const SweepCase& c, const std::string& name, WatchedScene& scene) {
    // An empty name can match no node, and leaving here also keeps name.size() - 1 below from
    // wrapping round.
    if (name.empty()) {
        return nullptr;
    }
    SceneNode* target = nullptr;
    if (c.nodeInScene) {
        target = scene.AddNode(name);
        const TimeValue t = c.camera.renderTime[0];
        target->SetTransformKey(t, NodeTransform(c.nodePosition));
        if (c.neighbourKeys) {
            const TimeValue step = 160;
            // Near either end of the time range a neighbouring key would overflow TimeValue, so
            // that key is left out and the other one is still set.
            if (t >= INT_MIN + step) {
                target->SetTransformKey(t - step, NodeTransform(Plus(c.nodePosition, c.drift, 1)));
            }
            if (t <= INT_MAX - step) {
                target->SetTransformKey(t + step, NodeTransform(Plus(c.nodePosition, c.drift, -1)));
            }
        }
    }
    // Decoys stand 3 units along x and -2 along y from the target, so picking one changes the
    // marker's position as well as the recorded name.
    const Point3 elsewhere = Plus(c.nodePosition, {3.0f, -2.0f, 0.0f}, 1);
    std::vector<std::string> decoys = {name + "x", name.substr(0, name.size() - 1)};
    if (ModelNameUnterminated(c.block)) {
        // What a reader that ran to the end of the field would ask for.
        decoys.push_back(std::string(reinterpret_cast<const char*>(c.block.bytes.data() + 4), 260));
    }
    for (const std::string& decoy : decoys) {
        // A one-letter name makes the shortened decoy empty, and a decoy equal to the real name
        // would answer the correct look-up; both are skipped. AddNode gives null for a name the
        // scene already has, so duplicates among the decoys do no harm.
        if (!decoy.empty() && decoy != name) {
            if (SceneNode* node = scene.AddNode(decoy)) {
                node->SetPositionKey(0, elsewhere);
            }
        }
    }
    return target;
}

void CheckSaved(PluginFilter& filter, const SettingsBlock& expected, const char* when,
                Problems& p) {
    SettingsBlock saved;
    // The filler makes a byte that SaveConfigure leaves unwritten show up as a difference, unless
    // 0xA5 happens to be the expected value there.
    saved.bytes.fill(0xA5);
    const BOOL result = filter.SaveConfigure(saved.data());
    if (result != TRUE) {
        p.Add("SaveConfigure ", when, " returned ", result);
        return;
    }
    for (std::size_t i = 0; i < saved.bytes.size(); ++i) {
        if (saved.bytes[i] != expected.bytes[i]) {
            p.Add("saved block ", when, " differs first at byte ", i, ": ", int(saved.bytes[i]),
                  " instead of ", int(expected.bytes[i]));
            // Stops at the first differing byte, so a shifted block gives one line and not
            // hundreds.
            return;
        }
    }
}

// What the model foresees for a case. The result, the look-up, the transform request and the calls
// describe a single render, and the checks multiply them by the number of renders; reached holds
// SweepOutcome bits.
struct Expected {
    BOOL result = FALSE;
    bool lookedUp = false;
    bool transformed = false;
    std::vector<ModelCall> calls;
    unsigned reached = 0;
};

// The first reason the rules give for placing no node, if any.
unsigned Unplaced(const SweepCase& c, const SettingsBlock& settings) {
    // The order of the tests decides which reason is reported: a case with neither a source nor a
    // running host gives NO_SOURCE alone. Zero means that the look-up by name goes ahead.
    return !c.hasSource                      ? NO_SOURCE
           : ModelNodeName(settings).empty() ? EMPTY_NAME
           : !c.hasStorage                   ? NO_STORAGE
           : !c.hasRenderInfo                ? NO_RENDER_INFO
           : !c.hostRunning                  ? NO_HOST
                                             : 0u;
}

bool OutOfRange(float component) {
    // Written as a negated range test so that NaN, which fails both comparisons, counts as out of
    // range.
    return !(component >= 0.0f && component <= 1.0f);
}

unsigned DrawnOutcomes(const SweepCase& c, const SettingsBlock& settings, int x, int y,
                       const std::vector<ModelCall>& calls, const RecordingFrame& storage) {
    if (calls.empty()) {
        return PLACED_NOTHING_WRITTEN;
    }
    unsigned reached = 0;
    // The model's calls include the refused ones. A refused position outside the frame means a run
    // went over an edge; one inside means it was stopped in the middle.
    for (const ModelCall& call : calls) {
        if (!storage.Inside(call.x, call.y)) {
            reached |= RUN_PAST_AN_EDGE;
        } else if (!storage.Accepts(call.x, call.y)) {
            reached |= RUN_ENDED_INSIDE;
        }
    }
    const int size = settings.Size();
    const int half = size / 2;
    // Widened to 64 bits because x may lie near INT_MIN, where subtracting half would overflow.
    // With x = 3 and size 10, half is 5 and the marker would start at -2, so the bit is set.
    if (std::int64_t{x} - half < 0 || std::int64_t{y} - half < 0) {
        reached |= NEGATIVE_POSITIONS_SKIPPED;
    }
    if (size >= (1 << 30)) {
        reached |= HUGE_SIZE_DRAWN;
    }
    if (ModelNameUnterminated(c.block)) {
        reached |= UNTERMINATED_NAME_DRAWN;
    }
    for (int i = 0; i < 3; ++i) {
        if (OutOfRange(settings.Component(i))) {
            reached |= OUT_OF_RANGE_COLOUR_DRAWN;
        }
    }
    return reached;
}

Expected Expect(const SweepCase& c, const SettingsBlock& settings, SceneNode* target,
                const RecordingFrame& storage) {
    Expected e;
    e.reached = Unplaced(c, settings);
    if (e.reached != 0) {
        return e;
    }
    // Set before the target is tested, because a missing node is only discovered by asking for it;
    // the look-up is expected in both cases.
    e.lookedUp = true;
    if (target == nullptr) {
        e.reached = NO_NODE;
        return e;
    }
    e.transformed = true;
    // Where the host puts the node: its own transform, product and mapping, from the first
    // field. What the module makes of that is what the rules say.
    RenderInfo info = c.camera;
    Point2 screen;
    {
        // The host's routines run in the host's mode while the filter renders.
        const ScopedFloatingPointMode host(c.hostMode);
        // This asks the plain scene node, not the WatchedNode that the filter is handed, so the
        // request does not count among the recorded transform times.
        const Point3 world = target->GetObjectTM(info.renderTime[0], nullptr).GetRow(3);
        screen = MapCamToScreen(info, PointTimesMatrix(world, info.worldToCam[0]));
    }
    int x = 0;
    int y = 0;
    // Without a whole pixel the result stays FALSE and no calls are expected, but the look-up and
    // the transform request still are.
    if (!ModelWholePixel(screen.x, x) || !ModelWholePixel(screen.y, y)) {
        e.reached = NO_WHOLE_PIXEL;
        return e;
    }
    e.result = TRUE;
    e.calls = ModelMarkerCalls(x, y, settings.Size(),
                               [&](int px, int py) { return storage.Accepts(px, py); });
    e.reached = DrawnOutcomes(c, settings, x, y, e.calls, storage);
    return e;
}

void CheckHostQueries(const Expected& e, const SweepCase& c, const std::string& name,
                      const WatchedScene& scene, SceneNode* target, Problems& p) {
    // Each render has to look the node up afresh: three renders mean three look-ups, and a filter
    // that kept the node from the first one would be reported.
    const std::size_t looks = e.lookedUp ? static_cast<std::size_t>(c.renders) : 0;
    if (scene.asked.size() != looks) {
        p.Add(scene.asked.size(), " look-ups by name instead of ", looks);
    }
    for (const std::string& asked : scene.asked) {
        if (asked != name) {
            p.Add("looked up a name of ", asked.size(), " bytes instead of the ", name.size(),
                  " the block holds");
            break;
        }
    }
    if (scene.dialogs != 0) {
        p.Add("opened the select-by-name dialog");
    }
    // With no target there is no watched node to inspect. A target that exists but should not be
    // reached, as when the source is missing, goes on and must show zero requests.
    if (target == nullptr) {
        return;
    }
    const WatchedNode* node = scene.Watched(target);
    const std::size_t transforms = e.transformed ? static_cast<std::size_t>(c.renders) : 0;
    if (node->times.size() != transforms) {
        p.Add(node->times.size(), " transform requests instead of ", transforms);
    }
    // times and validGiven grow together in WatchedNode::GetObjectTM, so one index serves both.
    for (std::size_t i = 0; i < node->times.size(); ++i) {
        if (node->times[i] != c.camera.renderTime[0]) {
            p.Add("transform asked at time ", node->times[i], " instead of ",
                  c.camera.renderTime[0]);
        }
        if (node->validGiven[i]) {
            p.Add("transform asked with a validity interval, not null");
        }
    }
}

void CheckCalls(const Expected& e, const SweepCase& c, const SettingsBlock& settings,
                const RecordingFrame& storage, Problems& p) {
    const std::vector<PixelCall>& calls = storage.calls;
    const std::size_t perRender = e.calls.size();
    const std::size_t wanted = perRender * static_cast<std::size_t>(c.renders);
    // The counts have to agree before the recorded list can stand for all the calls that were
    // made.
    if (storage.attempts != static_cast<long long>(calls.size())) {
        p.Add(storage.attempts, " PutPixels calls, far more than any frame needs");
    }
    if (storage.withoutPixels != 0) {
        p.Add(storage.withoutPixels, " PutPixels calls without pixels");
    }
    if (calls.size() != wanted) {
        p.Add(calls.size(), " PutPixels calls instead of ", wanted);
    }
    const BMM_Color_64 pixel =
        ModelPixel(Color(settings.Component(0), settings.Component(1), settings.Component(2)));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const PixelCall& call = calls[i];
        // Every render should repeat the same calls, so the model's list is reused: with 5 calls
        // per render, call 7 is compared with e.calls[2]. The test also keeps the modulo from
        // dividing by zero when no calls are expected, because wanted is then 0.
        if (i < wanted) {
            const ModelCall& model = e.calls[i % perRender];
            if (call.x != model.x || call.y != model.y) {
                p.Add("PutPixels call ", i, " at ", Position(call.x, call.y), " instead of ",
                      Position(model.x, model.y));
                break;
            }
        }
        if (call.count != 1) {
            p.Add("PutPixels call ", i, " with count ", call.count);
            break;
        }
        if (!SamePixel(storage.passed[i], pixel)) {
            p.Add("PutPixels call ", i, " wrote ", Pixel(storage.passed[i]), " instead of ",
                  Pixel(pixel));
            break;
        }
    }

    // The bounds a host can rely on, whatever the rules' details.
    const std::int64_t size = settings.Size();
    // 64 bits keep twice a huge size from overflowing, and a size of zero or less allows no calls
    // at all. For size 10 in a frame of 8 by 4 the limits are 20 and 8 + 4 + 2 = 14, so 15 calls
    // in one render break the second. The division below needs c.renders to be at least 1.
    const std::int64_t limit = size > 0 ? 2 * size : 0;
    const std::int64_t frameLimit = std::int64_t{c.width} + c.height + 2;
    const std::int64_t made = static_cast<std::int64_t>(calls.size()) / c.renders;
    if (made > limit || made > frameLimit) {
        p.Add(made, " PutPixels calls in one render: more than 2 x size (", limit,
              ") or width + height + 2 (", frameLimit, ")");
    }
    int outside = 0;
    for (const PixelCall& call : calls) {
        outside += storage.Inside(call.x, call.y) ? 0 : 1;
    }
    // A run learns of the edge only from a refusal, so one attempt outside is allowed for each of
    // a render's two runs.
    if (outside > 2 * c.renders) {
        p.Add(outside, " writes attempted outside the frame; each run may make one");
    }
}

void CheckFrame(const Expected& e, const SweepCase& c, const SettingsBlock& settings,
                const RecordingFrame& storage, Problems& p) {
    std::vector<bool> marked(static_cast<std::size_t>(c.width) * c.height, false);
    for (const ModelCall& call : e.calls) {
        // Refused calls are in the model's list too, and one outside the frame would index past
        // the end of marked.
        if (storage.Accepts(call.x, call.y)) {
            marked[static_cast<std::size_t>(call.y) * c.width + call.x] = true;
        }
    }
    const BMM_Color_64 pixel =
        ModelPixel(Color(settings.Component(0), settings.Component(1), settings.Component(2)));
    const BMM_Color_64 background = RecordingFrame::Background();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const bool inMarker = marked[static_cast<std::size_t>(y) * c.width + x];
            const BMM_Color_64 want = inMarker ? pixel : background;
            const BMM_Color_64 got = storage.At(x, y);
            if (!SamePixel(got, want)) {
                // Counts all the wrong pixels but describes only the first, in row order, to keep
                // the message short.
                if (wrong++ == 0) {
                    first = Position(x, y) + " holds " + Pixel(got) + " instead of " + Pixel(want);
                }
            }
        }
    }
    if (wrong != 0) {
        p.Add(wrong, " pixels differ from the frame the rules give; first ", first);
    }
}

} // namespace

SweepResult RunSweepCase(const TarnelModule& tarnel, const SweepCase& c) {
    Problems p;
    WatchedScene scene;
    RegisterHostInterface(c.hostRunning ? &scene : nullptr);

    // The frame is given a pointer to this copy, so the copy is declared first and outlives it,
    // and the case itself stays as the seed made it.
    RenderInfo info = c.camera;
    RecordingFrame storage(c.width, c.height, c.hasRenderInfo ? &info : nullptr,
                           RecordingFrame::HostBounds, c.refusal);
    if (c.blocked) {
        storage.Block(c.blockedX, c.blockedY);
    }
    HostBitmap map(c.hasStorage ? &storage : nullptr);

    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    if (filter == nullptr) {
        p.Add("the descriptor's Create gave no filter");
        // The host interface points at the local scene, so it has to be cleared on this early way
        // out as well as at the end.
        RegisterHostInterface(nullptr);
        return {p.lines, 0};
    }
    // Taken before the load, because a refused block should leave a new filter's settings as they
    // were, and these are then the expected ones.
    SettingsBlock defaults;
    if (filter->SaveConfigure(defaults.data()) != TRUE) {
        p.Add("a new filter's SaveConfigure failed");
    }

    // The filter gets a copy, so that a write into the block shows when it is compared with
    // c.block.
    SettingsBlock stored = c.block;
    const bool rightTag = stored.Word(0) == SettingsBlock::TAG;
    const BOOL loaded = filter->LoadConfigure(stored.data());
    if (loaded != (rightTag ? TRUE : FALSE)) {
        p.Add("LoadConfigure returned ", loaded, " for a block with tag ", stored.Word(0));
    }
    if (stored.bytes != c.block.bytes) {
        p.Add("LoadConfigure changed the block it was handed");
    }
    const SettingsBlock settings = rightTag ? ModelSavedAfterLoad(c.block) : defaults;
    CheckSaved(*filter, settings, "after the load", p);
    if (filter->EvaluateConfigure() != 280) {
        p.Add("EvaluateConfigure gave ", filter->EvaluateConfigure());
    }

    // The name comes from the settings the filter should now hold, not from the raw block, so
    // after a refused load it is the default one.
    const std::string name = ModelNodeName(settings);
    SceneNode* target = BuildScene(c, name, scene);
    if (c.hasSource) {
        filter->SetSource(&map);
    }
    const Expected e = Expect(c, settings, target, storage);
    for (int render = 0; render < c.renders; ++render) {
        BOOL result = FALSE;
        {
            // Only the render runs in the host's floating-point mode; the scope ends before the
            // result is compared and reported.
            const ScopedFloatingPointMode host(c.hostMode);
            result = filter->Render(nullptr);
        }
        if (result != e.result) {
            p.Add("render ", render, " returned ", result, " instead of ", e.result);
        }
    }
    CheckHostQueries(e, c, name, scene, target, p);
    CheckCalls(e, c, settings, storage, p);
    CheckFrame(e, c, settings, storage, p);
    // Saving again shows whether rendering altered the settings.
    CheckSaved(*filter, settings, "after the render", p);

    // The filter is deleted while the host interface is still registered, and the interface is
    // cleared before the scene goes out of scope.
    filter.reset();
    RegisterHostInterface(nullptr);
    return {p.lines, (rightTag ? 0u : REFUSED_BLOCK) | e.reached};
}
