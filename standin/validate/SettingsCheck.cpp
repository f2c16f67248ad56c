/*
 * Takes a module's classes through their settings calls: the identity texts, a stable block
 * length, a save of exactly that length, a round trip, and blocks the filter may well refuse.
 * CheckClass runs these stages in order and leaves at most failures, because the later stages
 * build on the length and the saved block. SettingsProbe makes the watched calls and puts guarded
 * memory around the blocks. A filter's settings are seen only through what it saves, so a change
 * is found by comparing two saves.
 */
#include <algorithm>

#include "validate/CaseOrder.h"
#include "validate/CheckList.h"
#include "validate/GuardedBlock.h"
#include "validate/MemoryProbe.h"
#include "validate/ModuleUnderTest.h"
#include "validate/SeededRandom.h"

namespace {

constexpr std::size_t TEXT_BOUND = 1024;
constexpr int RANDOM_BLOCKS = 8;

using Block = std::vector<unsigned char>;

class SettingsProbe {
public:
    SettingsProbe(const PluginDescriptor& descriptor, const std::string& what,
                  CheckContext& context)
        : descriptor(descriptor), what(what), context(context) {}

    std::unique_ptr<PluginFilter> Create() {
        WatchedCall watched(context.watchdog, what + " Create", CALL_LIMIT_MS);
        return descriptor.Create(FALSE);
    }

    // The block the filter saves; false, with the finding, when it saves wrongly.
    bool Save(PluginFilter& filter, DWORD length, Block& saved) {
        context.report.Step(what + " SaveConfigure");
        Block twice[2];
        // A byte the filter writes comes out the same in both passes, while one it skips keeps the
        // fill and differs. If it writes 10 of 12 bytes, the last two read A5 A5 and then 5A 5A,
        // unwritten is 2, and the finding says 10 of 12.
        const unsigned char fills[2] = {0xA5, 0x5A};
        for (int i = 0; i < 2; ++i) {
            GuardedBlock block(length, fills[i]);
            BOOL answer;
            {
                // The inner braces end the watch with the call, so that checking and reporting do
                // not count against the limit.
                WatchedCall watched(context.watchdog, what + " SaveConfigure", CALL_LIMIT_MS);
                answer = filter.SaveConfigure(block.Data());
            }
            const std::string call =
                what + " SaveConfigure into " + std::to_string(length) + " bytes";
            // The guards come before the answer: a filter that wrote outside its block is reported
            // for that even if it returned FALSE.
            if (block.ChangedBefore() != 0 || block.ChangedAfter() != 0) {
                context.report.Fail(call,
                                    "changed " + std::to_string(block.ChangedBefore()) +
                                        " guard bytes before the block and " +
                                        std::to_string(block.ChangedAfter()) + " after it",
                                    "exactly " + std::to_string(length) + " bytes written");
                return false;
            }
            if (!answer) {
                context.report.Fail(call, "FALSE", "TRUE");
                return false;
            }
            twice[i] = block.Contents();
        }
        std::size_t unwritten = 0;
        for (std::size_t i = 0; i < length; ++i) {
            unwritten += twice[0][i] != twice[1][i];
        }
        if (unwritten != 0) {
            context.report.Fail(what + " SaveConfigure",
                                std::to_string(length - unwritten) + " of " +
                                    std::to_string(length) + " bytes written",
                                "all " + std::to_string(length) + " bytes");
            return false;
        }
        saved = twice[0];
        return true;
    }

    BOOL Load(PluginFilter& filter, const Block& contents, const std::string& name,
              const CaseMark& mark = {}) {
        context.report.Step(what + " LoadConfigure (" + name + ")", mark);
        PageEndBlock block(contents);
        BOOL answer;
        {
            WatchedCall watched(context.watchdog, what + " LoadConfigure (" + name + ")",
                                CALL_LIMIT_MS);
            answer = filter.LoadConfigure(block.Data());
        }
        // A changed block is reported here and leaves the answer as it was, so callers learn only
        // whether the filter took the block.
        if (!block.Unchanged(contents)) {
            context.report.Fail(what + " LoadConfigure (" + name + ")",
                                "the block it was handed changed", "the block only read", mark);
        }
        return answer;
    }

private:
    const PluginDescriptor& descriptor;
    const std::string what;
    CheckContext& context;
};

// Index of the first byte that differs, or the size of a when none does: 1 2 3 against 1 9 3 gives
// 1. The walk follows a alone, so b must be at least as long; the callers pass two saves of one
// length.
std::size_t FirstDifference(const Block& a, const Block& b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
}

struct HostileBlock {
    std::string name;
    Block block;
    long long seededCase; // the random blocks are drawn from the seed, numbered from 0
};

std::vector<HostileBlock> HostileBlocks(const Block& saved, std::uint64_t seed) {
    std::vector<HostileBlock> blocks = {
        {"zeros", Block(saved.size(), 0x00), -1},
        {"ones", Block(saved.size(), 0xFF), -1},
    };
    for (int i = 0; i < RANDOM_BLOCKS; ++i) {
        // A stream for each number lets a random block be rebuilt from the seed without drawing
        // the ones before it.
        SeededRandom random = SeededRandom::ForCase(seed, i);
        Block block(saved.size());
        std::generate(block.begin(), block.end(),
                      [&] { return static_cast<unsigned char>(random.Word()); });
        blocks.push_back({"random " + std::to_string(i), block, i});
    }
    if (saved.size() >= 4) {
        for (const unsigned char change : {0x01, 0xFF}) {
            Block block = saved;
            for (int i = 0; i < 4; ++i) {
                // Bytes 10 20 30 40 become 11 21 31 41 with the first change and EF DF CF BF with
                // the second. The rest stays as saved, so a refusal can only come from the first
                // word.
                block[i] = static_cast<unsigned char>(block[i] ^ change);
            }
            blocks.push_back(
                {change == 0x01 ? "first word's low bits flipped" : "first word inverted", block,
                 -1});
        }
    }
    return blocks;
}

// Reads the three texts within the bound and returns a summary of them for the note. An empty text
// is accepted; a null or unterminated one is a finding, but the class goes on to its other stages.
std::string CheckTexts(PluginFilter& filter, const std::string& what, CheckReporter& report) {
    const std::pair<const char*, const char*> texts[] = {
        {"Description", filter.Description()},
        {"AuthorName", filter.AuthorName()},
        {"LegalNotice", filter.LegalNotice()},
    };
    std::string seen;
    for (const auto& [name, text] : texts) {
        std::string read;
        const TextState state = ReadText(text, TEXT_BOUND, read);
        if (state != TextState::Good && state != TextState::Empty) {
            report.Fail(what + " " + name, DescribeText(state, read, TEXT_BOUND),
                        "a text terminated within " + std::to_string(TEXT_BOUND) + " bytes");
        }
        seen += (seen.empty() ? "" : ", ") + DescribeText(state, read, TEXT_BOUND);
    }
    return seen + ", version " + Hex(filter.Version()) + ", capability " + Hex(filter.Capability());
}

void CheckClass(const PluginDescriptor& descriptor, int index, const std::string& what,
                CheckContext& context) {
    CheckReporter& report = context.report;
    SettingsProbe probe(descriptor, what, context);
    report.Step(what + " Create");
    std::unique_ptr<PluginFilter> filter = probe.Create();
    if (!filter) {
        report.Fail(what + " Create", "null", "an image filter");
        return;
    }
    report.Step(what + " identity texts");
    const std::string identity = CheckTexts(*filter, what, report);

    report.Step(what + " EvaluateConfigure");
    const DWORD length = filter->EvaluateConfigure();
    const std::unique_ptr<PluginFilter> other = probe.Create();
    // The length is asked twice more of the same filter and once of a second one, so it may depend
    // neither on earlier calls nor on the object. If the second filter is null, length stands in
    // and that comparison passes.
    const DWORD answers[] = {filter->EvaluateConfigure(), filter->EvaluateConfigure(),
                             other ? other->EvaluateConfigure() : length};
    for (const DWORD answer : answers) {
        if (answer != length) {
            report.Fail(what + " EvaluateConfigure",
                        std::to_string(length) + ", then " + std::to_string(answer),
                        "the same length every time");
            return;
        }
    }
    // Checked before the first save, which allocates a block of this length.
    if (length > LARGEST_BLOCK) {
        report.Fail(what + " EvaluateConfigure", std::to_string(length),
                    "at most " + std::to_string(LARGEST_BLOCK) + " bytes");
        return;
    }
    if (length == 0) {
        report.Note(what + ": " + identity + "; keeps no settings");
        return;
    }
    Block saved;
    if (!probe.Save(*filter, length, saved)) {
        return;
    }

    report.Step(what + " round trip");
    std::unique_ptr<PluginFilter> fresh = probe.Create();
    Block again;
    // A filter that could not be created is reported in the same words as a refusal.
    if (!fresh || !probe.Load(*fresh, saved, "its own saved block")) {
        report.Fail(what + " LoadConfigure of its own saved block", "refused", "taken");
        return;
    }
    if (!probe.Save(*fresh, length, again)) {
        return;
    }
    // Unlike the failures above, a difference here does not end the class: the hostile blocks
    // still run against saved.
    if (again != saved) {
        report.Fail(what + " saved block after a round trip",
                    "differs at byte " + std::to_string(FirstDifference(saved, again)),
                    "the block it loaded");
    }

    // Taking a hostile block is no finding in itself; both outcomes are only counted for the note.
    // What is judged is that a refusal leaves the settings as they were, and that the filter can
    // still save properly afterwards. Each run has a filter of its own, so a block taken in one
    // run cannot affect the next.
    int taken = 0;
    int refused = 0;
    const std::vector<HostileBlock> hostile = HostileBlocks(saved, context.seed);
    for (const CaseRun& run : CaseRuns(context, hostile.size(), index)) {
        const HostileBlock& block = hostile[run.index];
        const CaseMark mark = {block.seededCase, run.round};
        std::unique_ptr<PluginFilter> target = probe.Create();
        Block before;
        if (!target || !probe.Save(*target, length, before)) {
            return;
        }
        const std::string name = block.name + RoundText(context, run);
        const BOOL answer = probe.Load(*target, block.block, name, mark);
        Block after;
        // This save comes before the answer is looked at, so a filter that took the block must
        // also write its full length within the guards.
        if (!probe.Save(*target, length, after)) {
            return;
        }
        if (answer) {
            ++taken;
            continue;
        }
        ++refused;
        if (after != before) {
            report.Fail(
                what + " after refusing the " + block.name + " block" + RoundText(context, run),
                "settings changed at byte " + std::to_string(FirstDifference(before, after)),
                "the settings as they were", mark);
        }
    }
    report.Note(what + ": " + identity + "; EvaluateConfigure " + std::to_string(length) +
                ", stable; SaveConfigure writes exactly that; round trip exact; hostile blocks: " +
                std::to_string(refused) + " refused, " + std::to_string(taken) + " taken");
}

} // namespace

void SettingsCheck(CheckContext& context) {
    CheckEachClass(context, CheckClass);
}
