/*
 * Compares what a module does on four threads at once with what it did on one. The exports and
 * descriptors are asked first, then the classes are taken in turn through seeded rounds of four
 * renders. In a round the renders run alone before they run together, because their outcomes alone
 * are what the later ones are held against. The threads share the descriptor, the cases and the
 * rendezvous, and write their results to a slot of their own, which is read after
 * ThreadsAtOnce::Run has returned.
 */
#include <memory>

#include "validate/CaseOrder.h"
#include "validate/CheckList.h"
#include "validate/GuardedBlock.h"
#include "validate/MeetingFrame.h"
#include "validate/ModuleAnswers.h"
#include "validate/ModuleUnderTest.h"
#include "validate/PoseScene.h"
#include "validate/Rendezvous.h"
#include "validate/RenderCases.h"
#include "validate/SeededRandom.h"
#include "validate/ThreadsAtOnce.h"

namespace {

// As a host that renders on the threads of a small machine.
constexpr int THREADS = 4;
// Long enough for four threads to be started on a loaded machine. A module that keeps its
// renders apart (behind a lock, say) costs it once: the rounds after one that timed out run
// without meeting.
constexpr DWORD MEETING_LIMIT_MS = 2000;
// Cases tried for each thread until one whose render alone calls PutPixels, where the threads
// meet; a module that calls it for none renders the last one.
constexpr int CANDIDATES = 16;
// Keeps these cases' draws apart from the render check's, which use the seed as it is.
constexpr std::uint64_t THREADS_SALT = 0x7A2EAD5C0FFEEull;
// Beyond this many findings a broken module only repeats itself.
constexpr int MOST_FINDINGS = 5;

std::size_t Rounds(int level) {
    return level >= 5 ? 128 : level == 4 ? 48 : 12;
}

int Askings(int level) {
    return level >= 5 ? 200 : level == 4 ? 100 : 50;
}

// One thread's render in a round: a frame of its own size, the node in a pose of its own where
// the camera sees it, and the defaults or a block of its own.
RenderCase ThreadCase(const std::vector<unsigned char>& saved, std::uint64_t seed,
                      std::uint64_t round, int thread, int candidate) {
    // Gives each combination a number of its own, since thread stays below 4 and candidate below
    // 16. Round 2, thread 1, candidate 3 is (2 * 4 + 1) * 16 + 3 = 147, and the next thread starts
    // at 160. Changing THREADS or CANDIDATES renumbers the draws, so a seed then gives other
    // cases.
    const std::uint64_t index = (round * THREADS + thread) * CANDIDATES + candidate;
    SeededRandom random = SeededRandom::ForCase(seed ^ THREADS_SALT, index);
    const int width = 8 + static_cast<int>(random.Below(89));
    const int height = 8 + static_cast<int>(random.Below(89));
    RenderCase render = CentredCase("thread " + std::to_string(thread + 1), width, height);
    // Draws from 0 to 800 become -4.00 to 4.00 in steps of 0.01. The upward shift is scaled to the
    // frame's shape: at 96 by 48 it reaches 2.00 at most. The float is multiplied by height before
    // the division; height / width on its own would be an integer division.
    const float across = static_cast<float>(random.Below(801)) / 100.0f - 4.0f;
    const float up = (static_cast<float>(random.Below(801)) / 100.0f - 4.0f) * height / width;
    render.pose.SetTrans({across, up, -10.0f});
    // The last draw from this generator, so skipping it for a class without a saved block leaves
    // the size and pose unchanged. With a block, one value in four keeps the defaults.
    render.loadsBlock = !saved.empty() && random.Below(4) != 0;
    if (render.loadsBlock) {
        // Takes the same salted seed and index as the case, so the block can be made again from
        // the case's number.
        render.block = MutatedBlock(saved, seed ^ THREADS_SALT, index);
    }
    return render;
}

// The filter made, given its block, rendered into its own frame with its own scene on the
// calling thread, and deleted; with a rendezvous, its first PutPixels waits there.
RenderOutcome RenderOnce(const PluginDescriptor& descriptor, const RenderCase& render,
                         Rendezvous* meeting) {
    MeetingFrame frame(render.width, render.height, &render.info, meeting);
    // Without a usable frame nothing of the module is called, and the outcome says that no filter
    // was created.
    if (!frame.Ready()) {
        return frame.Outcome(false, FALSE);
    }
    HostBitmap bitmap(&frame);
    PoseScene scene;
    scene.node.pose = render.pose;
    // In place before Create and still there after the delete, so all the filter's calls on this
    // thread are made with this scene.
    ScopedThreadHostInterface own(scene);
    BOOL result = FALSE;
    std::unique_ptr<PluginFilter> filter = descriptor.Create(FALSE);
    const bool created = filter != nullptr;
    if (filter) {
        if (render.loadsBlock) {
            // The block's scope ends right after LoadConfigure, before Render, so a filter has to
            // take over what it needs during the call.
            PageEndBlock block(render.block);
            filter->LoadConfigure(block.Data());
        }
        filter->SetSource(&bitmap);
        result = filter->Render(nullptr);
        filter->SetSource(nullptr);
        // Deleted before the outcome is taken, so that whatever the delete does to the frame is
        // part of it.
        filter.reset();
    }
    return frame.Outcome(created, result);
}

// The rounds of one class, with what they add up to for the summary. It keeps a reference to the
// descriptor and the context, which must outlive it, and a copy of the class's text. A Run depends
// on earlier ones through meetings, which a timeout turns off.
class ClassRounds {
public:
    ClassRounds(const PluginDescriptor& descriptor, const std::string& what, CheckContext& context)
        : descriptor(descriptor), what(what), context(context) {
        WatchedCall watched(context.watchdog, what + " default settings", CALL_LIMIT_MS);
        saved = DefaultBlock(descriptor);
    }

    // Reports the renders that differ from alone, as long as findings are left.
    void Run(std::size_t round, const CaseMark& mark, const std::string& roundText,
             int& findingsLeft) {
        const std::string name = what + " seeded case " + std::to_string(round) + roundText;
        RenderCase renders[THREADS];
        RenderOutcome alone[THREADS];
        for (int thread = 0; thread < THREADS; ++thread) {
            for (int candidate = 0; candidate < CANDIDATES; ++candidate) {
                // On leaving the loop, the case and its outcome belong to the last candidate
                // tried, and that same case is rendered again with the others.
                renders[thread] = ThreadCase(saved, context.seed, round, thread, candidate);
                const std::string step = name + ", " + SizedName(renders[thread]) + " alone";
                context.report.Step(step, mark);
                WatchedCall watched(context.watchdog,
                                    step + ": Create, LoadConfigure, Render or delete",
                                    CALL_LIMIT_MS);
                alone[thread] = RenderOnce(descriptor, renders[thread], nullptr);
                if (!alone[thread].calls.empty()) {
                    break;
                }
            }
        }

        context.report.Step(name + ": four at once", mark);
        // Made anew for each round, so no round inherits the waits of another. Once a meeting has
        // timed out the threads get a null pointer and render without stopping.
        Rendezvous rendezvous(THREADS, MEETING_LIMIT_MS);
        Rendezvous* const meeting = meetings ? &rendezvous : nullptr;
        RenderOutcome together[THREADS];
        // A job reports a return only after its whole render, which may include the wait at the
        // rendezvous. The limit is therefore longer by that wait, or a slow meeting could be taken
        // for a hang.
        ThreadsAtOnce threads(context.watchdog,
                              name + ": a call on one of the four threads rendering at once",
                              CALL_LIMIT_MS + MEETING_LIMIT_MS);
        const bool ran = threads.Run(THREADS, [&](int thread) {
            // Each thread writes to its own element and the cases are only read, so the jobs need
            // no lock.
            together[thread] = RenderOnce(descriptor, renders[thread], meeting);
            threads.Returned();
        });
        // No job has run, so there is nothing to compare. The round costs a finding but is not
        // counted in runs.
        if (!ran) {
            context.report.Fail(name, "four threads could not be started", "four threads", mark);
            --findingsLeft;
            return;
        }
        ++runs;
        if (meeting != nullptr) {
            Count(rendezvous, name);
        }
        // The limit holds within a round too: with one finding left and two threads that differ,
        // only the first is reported.
        for (int thread = 0; thread < THREADS && findingsLeft > 0; ++thread) {
            const std::string difference = OutcomeDifference(together[thread], alone[thread]);
            if (!difference.empty()) {
                context.report.Fail(name + ", " + SizedName(renders[thread]) + " at once",
                                    difference,
                                    "the frame and PutPixels calls of the same render alone", mark);
                --findingsLeft;
            }
        }
    }

    // Says that every render matched, so it may be used only when the rounds left no finding, as
    // CheckClass makes sure. The number of runs counts repeats, so it can be higher than the
    // number of seeded rounds.
    std::string Summary() const {
        const std::string repeated =
            context.cases.repeat > 1 ? ", each " + std::to_string(context.cases.repeat) + " times"
                                     : "";
        return what + ": " + std::to_string(Rounds(context.level)) +
               " seeded rounds of four renders at once (seed " + std::to_string(context.seed) +
               ")" + repeated +
               ", each filter on a thread of its own with its own block, frame and scene; each "
               "drew what it drew alone, call for call; all four met inside PutPixels in " +
               std::to_string(inside) + " of " + std::to_string(runs) + " rounds" + timedOut;
    }

private:
    // Called only for rounds that had a rendezvous. A meeting that failed is described once, since
    // no later round of the class tries again. One that succeeded counts as inside only if all
    // four threads waited there.
    void Count(const Rendezvous& rendezvous, const std::string& name) {
        if (!rendezvous.Met()) {
            meetings = false;
            // An integer division, so the limit is told in whole seconds: 2000 ms is "2 s".
            timedOut = "; at " + name + " the four did not all come to PutPixels or back " +
                       "within " + std::to_string(MEETING_LIMIT_MS / 1000) +
                       " s of each other, and the later rounds did not meet there";
        } else if (rendezvous.Waited() == THREADS) {
            ++inside;
        }
    }

    const PluginDescriptor& descriptor;
    const std::string what;
    CheckContext& context;
    std::vector<unsigned char> saved;
    // Goes from true to false once and is never set back.
    bool meetings = true;
    int runs = 0;
    int inside = 0;
    std::string timedOut;
};

void CheckClass(const PluginDescriptor& descriptor, int index, const std::string& what,
                CheckContext& context) {
    context.report.Step(what + " default settings");
    ClassRounds rounds(descriptor, what, context);
    // The allowance is for one class and is shared by all its rounds, so a broken class does not
    // use up the findings of the next.
    int findingsLeft = MOST_FINDINGS;
    for (const CaseRun& run : CaseRuns(context, Rounds(context.level), index)) {
        const CaseMark mark = {static_cast<long long>(run.index), run.round};
        rounds.Run(run.index, mark, RoundText(context, run), findingsLeft);
        if (findingsLeft <= 0) {
            break;
        }
    }
    if (findingsLeft == MOST_FINDINGS) {
        context.report.Note(rounds.Summary());
    }
}

// The exports and descriptors asked on four threads at once, each as often, against what they
// answered on one.
void CheckAnswers(const ModuleUnderTest& module, CheckContext& context) {
    context.report.Step("the exports and descriptors on one thread");
    std::vector<Answer> expected;
    {
        WatchedCall watched(context.watchdog, "the exports and descriptors on one thread",
                            CALL_LIMIT_MS);
        // The expected answers are complete before a thread starts, and the threads then only read
        // them.
        expected = AskModule(module);
    }
    const int askings = Askings(context.level);
    context.report.Step("the exports and descriptors on four threads at once");
    AnswerDifference differences[THREADS];
    int differedAt[THREADS] = {};
    ThreadsAtOnce threads(context.watchdog,
                          "a call to the exports or descriptors on one of four threads at once",
                          CALL_LIMIT_MS);
    const bool ran = threads.Run(THREADS, [&](int thread) {
        for (int asking = 1; asking <= askings; ++asking) {
            const AnswerDifference difference = FirstDifference(AskModule(module), expected);
            // Reported after each asking, so the time limit applies to the gap between returns and
            // not to the whole series of askings.
            threads.Returned();
            // An empty call means that the answers agree. A thread stops at its first difference,
            // so this part reports at most four.
            if (!difference.call.empty()) {
                differences[thread] = difference;
                differedAt[thread] = asking;
                return;
            }
        }
    });
    if (!ran) {
        context.report.Fail("the exports and descriptors", "four threads could not be started",
                            "four threads");
        return;
    }
    bool alike = true;
    for (int thread = 0; thread < THREADS; ++thread) {
        const AnswerDifference& difference = differences[thread];
        if (!difference.call.empty()) {
            context.report.Fail(difference.call + " on thread " + std::to_string(thread + 1) +
                                    " of four at once, asking " +
                                    std::to_string(differedAt[thread]),
                                difference.seen, difference.expected + ", as on one thread");
            alike = false;
        }
    }
    if (alike) {
        context.report.Note("the exports and descriptors answered " +
                            std::to_string(expected.size()) +
                            " questions alike on four threads at once, " + std::to_string(askings) +
                            " times on each");
    }
}

} // namespace

void ThreadsCheck(CheckContext& context) {
    ModuleUnderTest module(context.module);
    std::vector<PluginDescriptor> classes;
    if (!LoadForCheck(module, classes, context.report)) {
        return;
    }
    CheckAnswers(module, context);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // An empty descriptor is passed over, but the others keep their position as their number:
        // if class 0 is empty, the next is still "class 1".
        if (classes[i]) {
            CheckClass(classes[i], static_cast<int>(i), "class " + std::to_string(i), context);
        }
    }
}
