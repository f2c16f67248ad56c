/*
 * Renders a module's classes through a list of fixed cases followed by seeded hostile ones, and
 * reports the renders that fail or touch the frame in a forbidden way. For one class, CheckClass
 * fetches the default block, builds the list and passes each run to RenderRunner::Run. That makes
 * a new frame, scene and filter, calls the filter under the watchdog, and judges the frame only
 * once the filter is gone. Passing runs feed the times and the totals; the closing note is written
 * only when there was no finding.
 */
#include "validate/CaseArtefacts.h"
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

// The note at the end of CheckClass spells out the smallest and largest of these sizes, so a
// change to either list has to be made there too.
const std::vector<Size> SMALL_SIZES = {{1, 1}, {2, 2}, {64, 48}};
const std::vector<Size> ALL_SIZES = {{1, 1},   {2, 2},     {1, 2160},    {3840, 1},
                                     {64, 48}, {640, 480}, {1920, 1080}, {3840, 2160}};
// Beyond this many findings a broken module only repeats itself.
constexpr int MOST_FINDINGS = 5;

// Whether a class before this one has its name: render takes the first class of a name.
bool NameTakenBefore(const std::string& path, int index, const std::string& name) {
    ModuleUnderTest module(path);
    const std::vector<PluginDescriptor> classes = ModuleClasses(module);
    // The module is loaded anew here, so index is also held against the number of classes this
    // load lists. A null name is passed over, since a std::string must not be compared with a null
    // pointer.
    for (int i = 0; i < index && i < static_cast<int>(classes.size()); ++i) {
        const char* other = classes[static_cast<std::size_t>(i)]
                                ? classes[static_cast<std::size_t>(i)].ClassName()
                                : nullptr;
        if (other != nullptr && name == other) {
            return true;
        }
    }
    return false;
}

struct Totals {
    int renders = 0;
    long long putCalls = 0;
    long long pixels = 0;
};

// One runner serves all runs of a class and adds up their totals. It keeps references to the
// descriptor, the default block and the context, so these must outlive it.
class RenderRunner {
public:
    RenderRunner(const PluginDescriptor& descriptor, int classIndex, const std::string& what,
                 const std::vector<unsigned char>& defaults, CheckContext& context)
        : descriptor(descriptor), classIndex(classIndex), what(what), defaults(defaults),
          context(context), artefacts{context.request.artefacts, context.module, context.level,
                                      context.seed, context.cases.repeat} {}

    // False once the finding was reported; seconds is the time the Render call took.
    // fixedIndex is a fixed case's place in its list.
    bool Run(const RenderCase& render, const CaseMark& mark, std::size_t fixedIndex,
             const std::string& round, double& seconds) {
        const std::string name = what + " " + SizedName(render) + round;
        context.report.Step(name, mark);
        // The frame takes a pointer it could write through, so it gets a copy: the case itself
        // stays as it was for later repeats. The copy is declared before the frame and so outlives
        // it.
        RenderInfo info = render.info;
        GuardedFrame frame(render.width, render.height, render.hasRenderInfo ? &info : nullptr);
        if (!frame.Ready()) {
            context.report.Fail(name, "no memory for the frame", "a frame to render into", mark);
            return false;
        }
        HostBitmap bitmap(&frame);
        PoseScene scene;
        scene.node.pose = render.pose;
        scene.keepsNames = !context.request.artefacts.empty();
        std::unique_ptr<PluginFilter> filter = Watched<std::unique_ptr<PluginFilter>>(
            name + ": Create", [&] { return descriptor.Create(FALSE); });
        if (!filter) {
            context.report.Fail(name, "Create gave null", "an image filter", mark);
            return false;
        }
        // A refused block is no finding here: the render goes ahead, and the answer is only passed
        // on to the artefacts. The block is destroyed before Render, so the filter must have
        // copied what it needs by then.
        bool blockTaken = true;
        if (render.loadsBlock) {
            PageEndBlock block(render.block);
            blockTaken = Watched<BOOL>(name + ": LoadConfigure", [&] {
                             return filter->LoadConfigure(block.Data());
                         }) != FALSE;
        }
        RegisterHostInterface(render.hasHost ? &scene : nullptr);
        filter->SetSource(render.hasSource ? &bitmap : nullptr);
        Watched<BOOL>(name + ": Render", [&] {
            // The clock is read inside the watched call, so that the time covers Render alone and
            // not the setting up of the watch.
            const long long start = CounterNow();
            const BOOL drawn = filter->Render(nullptr);
            seconds = CounterSeconds(start, CounterNow());
            return drawn;
        });
        // The host and the source are locals of this run. Both are withdrawn before they go out of
        // scope, so that no pointer to them is left behind for the next run.
        RegisterHostInterface(nullptr);
        filter->SetSource(nullptr);
        // The filter's destructor is module code as well, so it runs under the watch instead of at
        // the end of the scope. It also runs before the frame is examined, so that damage it does
        // is still seen.
        Watched<bool>(name + ": delete the filter", [&] {
            filter.reset();
            return true;
        });
        ++totals.renders;
        totals.putCalls += frame.PutCalls();
        totals.pixels += frame.PixelsWritten();
        const std::string damage = frame.Damage();
        std::string finding;
        if (!frame.BadCall().empty()) {
            context.report.Fail(name, frame.BadCall(), "pixels the host can read", mark);
            finding = frame.BadCall();
        } else if (!damage.empty()) {
            context.report.Fail(name, damage, "the frame touched only through PutPixels", mark);
            finding = damage;
        }
        // Files are written for a case with a finding, or for the case --case asked for, even when
        // it passed. A failed write makes the run count as a finding too.
        const bool wanted = context.request.seededCase >= 0;
        if (!context.request.artefacts.empty() && (wanted || !finding.empty())) {
            RenderedCase rendered;
            rendered.classIndex = classIndex;
            rendered.className = ClassName();
            rendered.classNameShared = ClassNameShared(name, rendered.className);
            rendered.render = &render;
            rendered.mark = mark;
            rendered.fixedIndex = fixedIndex;
            rendered.frame = &frame;
            rendered.namesAsked = scene.names;
            rendered.namesCut = scene.namesCut;
            rendered.namesUnread = scene.namesUnread;
            rendered.defaults = &defaults;
            rendered.blockTaken = blockTaken;
            rendered.finding = finding;
            std::string problem;
            if (!WriteCaseArtefacts(artefacts, rendered, problem)) {
                context.report.Fail(name + ": artefacts", problem, "the case's files written",
                                    mark);
                return false;
            }
        }
        return finding.empty();
    }

    Totals totals;

private:
    template <class Result, class Call> Result Watched(const std::string& call, Call run) {
        // The watch lasts as long as this object, which is destroyed only after run has returned,
        // so the limit covers exactly the call.
        WatchedCall watched(context.watchdog, call, CALL_LIMIT_MS);
        return run();
    }

    std::string ClassName() {
        return Watched<std::string>(what + ": ClassName", [&] {
            const char* name = descriptor.ClassName();
            return std::string(name != nullptr ? name : "");
        });
    }

    // Worked out for the first case written: it loads the module again to list its classes.
    bool ClassNameShared(const std::string& step, const std::string& name) {
        if (!nameSharedKnown) {
            nameShared = Watched<bool>(step + ": the classes' names", [&] {
                return NameTakenBefore(context.module, classIndex, name);
            });
            nameSharedKnown = true;
        }
        return nameShared;
    }

    const PluginDescriptor& descriptor;
    const int classIndex;
    const std::string what;
    const std::vector<unsigned char>& defaults;
    CheckContext& context;
    // Where the cases' files go; the module is copied there once for the class.
    CaseArtefacts artefacts;
    bool nameSharedKnown = false;
    bool nameShared = false;
};

std::vector<RenderCase> FixedCases(const std::vector<unsigned char>& saved, int level,
                                   std::uint64_t seed) {
    std::vector<RenderCase> cases;
    const bool all = level >= 4;
    // Numbers the mutated blocks through the whole list, so that each varied case has a stream of
    // its own. With saved settings below level 4, the three sizes use 0 to 5 and the last two
    // cases 6 and 7, which makes 13 cases in all.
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
    // The first pass runs both cases on the filter's defaults, the second on a mutated block if
    // the class saves one.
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
    RenderRunner runner(descriptor, index, what, saved, context);
    // --case runs one seeded case and nothing else.
    const long long onlyCase = context.request.seededCase;
    const std::vector<RenderCase> fixed =
        onlyCase >= 0 ? std::vector<RenderCase>() : FixedCases(saved, context.level, context.seed);
    const std::size_t seeded = onlyCase >= 0 ? 1 : SeededCaseCount(context.level);
    RenderTimes times;
    // Sizes are entered before any run, so the times come out in list order even when the runs are
    // shuffled. Cases lacking a source or host are left out here and below, so that they do not
    // colour the 64 x 48 figures.
    for (const RenderCase& render : fixed) {
        if (render.hasSource && render.hasHost) {
            times.AddSize(render.width, render.height);
        }
    }
    int findings = 0;
    for (const CaseRun& run : CaseRuns(context, fixed.size() + seeded, index)) {
        // With 13 fixed and 100 seeded cases, index 12 is the last fixed case and index 13 is
        // seeded case 0. With --case 42 the fixed list is empty, so the single index 0 is already
        // seeded and stands for case 42.
        const bool isSeeded = run.index >= fixed.size();
        const std::uint64_t seededIndex =
            onlyCase >= 0 ? static_cast<std::uint64_t>(onlyCase) : run.index - fixed.size();
        const RenderCase render =
            isSeeded ? HostileCase(saved, context.seed, seededIndex) : fixed[run.index];
        const CaseMark mark = {isSeeded ? static_cast<long long>(seededIndex) : -1, run.round};
        double seconds = 0.0;
        // A run with a finding adds no time, since seconds may never have been set. The fifth
        // finding ends the class.
        if (!runner.Run(render, mark, run.index, RoundText(context, run), seconds)) {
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
    if (findings == 0 && onlyCase >= 0) {
        context.report.Note(what + ": seeded case " + std::to_string(onlyCase) + " alone (seed " +
                            std::to_string(context.seed) + ")" + Repeated(context) +
                            ", as --case asks; it returned and touched the frame only through "
                            "PutPixels (" +
                            std::to_string(runner.totals.putCalls) + " calls, " +
                            std::to_string(runner.totals.pixels) + " pixels written)");
    } else if (findings == 0) {
        const bool all = context.level >= 4;
        context.report.Note(
            what + ": " + std::to_string(runner.totals.renders) +
            " renders, frames from 1 x 1 to " + (all ? "3840 x 2160" : "64 x 48") +
            ", without a source and a host, " + std::to_string(seeded) + " seeded cases (seed " +
            std::to_string(context.seed) + ")" + Repeated(context) + "; all returned and touched " +
            "the frame only through PutPixels (" + std::to_string(runner.totals.putCalls) +
            " calls, " + std::to_string(runner.totals.pixels) + " pixels written)");
    }
    // Times are reported whether or not there were findings; after an early break they cover the
    // passing runs up to that point.
    for (const RenderTime& time : times.Summaries(index)) {
        context.report.Time(time);
    }
}

} // namespace

void RenderCheck(CheckContext& context) {
    CheckEachClass(context, CheckClass);
}
