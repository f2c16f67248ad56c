#include "validate/CaseOrder.h"
#include "validate/CheckList.h"
#include "validate/GuardedBlock.h"
#include "validate/GuardedFrame.h"
#include "validate/ModuleUnderTest.h"
#include "validate/PoseScene.h"
#include "validate/RenderCases.h"
#include "validate/RenderTimes.h"

namespace {

struct Size {
    int width;
    int height;
};

const std::vector<Size> SMALL_SIZES = {{1, 1}, {2, 2}, {64, 48}};
const std::vector<Size> ALL_SIZES = {{1, 1},   {2, 2},     {1, 2160},    {3840, 1},
                                     {64, 48}, {640, 480}, {1920, 1080}, {3840, 2160}};
// Beyond this many findings a broken module only repeats itself.
constexpr int MOST_FINDINGS = 5;

std::size_t SeededCases(int level) {
    return level >= 5 ? 10000 : level == 4 ? 1000 : 100;
}

struct Totals {
    int renders = 0;
    long long putCalls = 0;
    long long pixels = 0;
};

class RenderRunner {
public:
    RenderRunner(const PluginDescriptor& descriptor, const std::string& what, CheckContext& context)
        : descriptor(descriptor), what(what), context(context) {}

    // False once the finding was reported; seconds is the time the Render call took.
    bool Run(const RenderCase& render, const CaseMark& mark, const std::string& round,
             double& seconds) {
        const std::string name = what + " " + render.name + " (" + std::to_string(render.width) +
                                 " x " + std::to_string(render.height) + ")" + round;
        context.report.Step(name, mark);
        RenderInfo info = render.info;
        GuardedFrame frame(render.width, render.height, render.hasRenderInfo ? &info : nullptr);
        if (!frame.Ready()) {
            context.report.Fail(name, "no memory for the frame", "a frame to render into", mark);
            return false;
        }
        HostBitmap bitmap(&frame);
        PoseScene scene;
        scene.node.pose = render.pose;
        std::unique_ptr<PluginFilter> filter = Watched<std::unique_ptr<PluginFilter>>(
            name + ": Create", [&] { return descriptor.Create(FALSE); });
        if (!filter) {
            context.report.Fail(name, "Create gave null", "an image filter", mark);
            return false;
        }
        if (render.loadsBlock) {
            PageEndBlock block(render.block);
            Watched<BOOL>(name + ": LoadConfigure",
                          [&] { return filter->LoadConfigure(block.Data()); });
        }
        RegisterHostInterface(render.hasHost ? &scene : nullptr);
        filter->SetSource(render.hasSource ? &bitmap : nullptr);
        Watched<BOOL>(name + ": Render", [&] {
            const long long start = CounterNow();
            const BOOL drawn = filter->Render(nullptr);
            seconds = CounterSeconds(start, CounterNow());
            return drawn;
        });
        RegisterHostInterface(nullptr);
        filter->SetSource(nullptr);
        Watched<bool>(name + ": delete the filter", [&] {
            filter.reset();
            return true;
        });
        ++totals.renders;
        totals.putCalls += frame.PutCalls();
        totals.pixels += frame.PixelsWritten();
        const std::string damage = frame.Damage();
        if (!frame.BadCall().empty()) {
            context.report.Fail(name, frame.BadCall(), "pixels the host can read", mark);
            return false;
        }
        if (!damage.empty()) {
            context.report.Fail(name, damage, "the frame touched only through PutPixels", mark);
            return false;
        }
        return true;
    }

    Totals totals;

private:
    template <class Result, class Call> Result Watched(const std::string& call, Call run) {
        WatchedCall watched(context.watchdog, call, CALL_LIMIT_MS);
        return run();
    }

    const PluginDescriptor& descriptor;
    const std::string what;
    CheckContext& context;
};

std::vector<RenderCase> FixedCases(const std::vector<unsigned char>& saved, int level,
                                   std::uint64_t seed) {
    std::vector<RenderCase> cases;
    const bool all = level >= 4;
    int variant = 0;
    for (const Size& size : all ? ALL_SIZES : SMALL_SIZES) {
        cases.push_back(CentredCase("defaults", size.width, size.height));
        for (int i = 0; i < 2 && !saved.empty(); ++i) {
            RenderCase render =
                CentredCase("varied settings " + std::to_string(i + 1), size.width, size.height);
            render.loadsBlock = true;
            render.block = MutatedBlock(saved, seed, variant++);
            cases.push_back(render);
        }
    }
    for (int i = 0; i < 2; ++i) {
        RenderCase noSource = CentredCase("without a source bitmap", 64, 48);
        RenderCase noHost = CentredCase("with a null Interface", 64, 48);
        for (RenderCase* render : {&noSource, &noHost}) {
            render->loadsBlock = i == 1 && !saved.empty();
            render->block = render->loadsBlock ? MutatedBlock(saved, seed, variant++)
                                               : std::vector<unsigned char>();
        }
        noSource.hasSource = false;
        noHost.hasHost = false;
        cases.push_back(noSource);
        cases.push_back(noHost);
    }
    return cases;
}

// What --repeat made of the cases, for the note.
std::string Repeated(const CheckContext& context) {
    return context.cases.repeat > 1 ? ", each " + std::to_string(context.cases.repeat) + " times"
                                    : "";
}

// Each fixed case, then each seeded case, by one index: the cases are run, and shuffled, as
// one list.
void CheckClass(const PluginDescriptor& descriptor, int index, const std::string& what,
                CheckContext& context) {
    context.report.Step(what + " default settings");
    const std::vector<unsigned char> saved = DefaultBlock(descriptor);
    RenderRunner runner(descriptor, what, context);
    const std::vector<RenderCase> fixed = FixedCases(saved, context.level, context.seed);
    const std::size_t seeded = SeededCases(context.level);
    RenderTimes times;
    for (const RenderCase& render : fixed) {
        if (render.hasSource && render.hasHost) {
            times.AddSize(render.width, render.height);
        }
    }
    int findings = 0;
    for (const CaseRun& run : CaseRuns(context, fixed.size() + seeded, index)) {
        const bool isSeeded = run.index >= fixed.size();
        const std::uint64_t seededIndex = run.index - fixed.size();
        const RenderCase render =
            isSeeded ? HostileCase(saved, context.seed, seededIndex) : fixed[run.index];
        const CaseMark mark = {isSeeded ? static_cast<long long>(seededIndex) : -1, run.round};
        double seconds = 0.0;
        if (!runner.Run(render, mark, RoundText(context, run), seconds)) {
            if (++findings == MOST_FINDINGS) {
                break;
            }
            continue;
        }
        if (isSeeded) {
            times.AddSeeded(mark.seededCase, seconds);
        } else if (render.hasSource && render.hasHost) {
            times.AddFixed(render.width, render.height, seconds);
        }
    }
    if (findings == 0) {
        const bool all = context.level >= 4;
        context.report.Note(
            what + ": " + std::to_string(runner.totals.renders) +
            " renders, frames from 1 x 1 to " + (all ? "3840 x 2160" : "64 x 48") +
            ", without a source and a host, " + std::to_string(seeded) + " seeded cases (seed " +
            std::to_string(context.seed) + ")" + Repeated(context) + "; all returned and touched " +
            "the frame only through PutPixels (" + std::to_string(runner.totals.putCalls) +
            " calls, " + std::to_string(runner.totals.pixels) + " pixels written)");
    }
    for (const RenderTime& time : times.Summaries(index)) {
        context.report.Time(time);
    }
}

} // namespace

void RenderCheck(CheckContext& context) {
    CheckEachClass(context, CheckClass);
}
