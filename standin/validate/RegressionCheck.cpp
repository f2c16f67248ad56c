/*
 * Renders the regression set on each class of a module and either writes the results to the record
 * folder or holds them against a record already there. Both checks go through RenderSet, which
 * derives a case from a block of default settings and the case's number. RecordCheck stores that
 * block beside the renders, and CompareCheck renders from the stored block. ReadRegressionRecord
 * has to accept the index before any class is compared, because CompareClass relies on the case
 * counts checked there.
 */
#include "validate/RegressionCheck.h"

#include "validate/KeptRender.h"
#include "validate/ModuleUnderTest.h"
#include "validate/RecordFolder.h"
#include "validate/RegressionSet.h"
#include "validate/ValidatorIdentity.h"

namespace {

std::string ClassFile(const std::string& folder, const std::string& file) {
    return folder + "\\" + file;
}

// Names a case in steps and findings, in the form "class 2 case 0 (1 x 1, perspective, default
// settings)".
std::string CaseName(int classIndex, int number, const RenderCase& render) {
    return "class " + std::to_string(classIndex) + " case " + std::to_string(number) + " (" +
           render.name + ")";
}

// Totals for the closing note. One Tally runs through all classes of a check; RenderSet adds to it
// and does not reset it.
struct Tally {
    long long calls = 0;
    long long pixels = 0;
};

// The set rendered on one class, each case kept with its name; false once a finding was
// reported.
bool RenderSet(const PluginDescriptor& descriptor, int classIndex,
               const std::vector<unsigned char>& defaults, CheckContext& context,
               std::vector<KeptRender>& renders, std::vector<std::string>& names, Tally& tally) {
    // Both lists get their full size up front, so a case's number is its position and the
    // reference to its name stays valid through the loop.
    renders.assign(REGRESSION_CASES, KeptRender());
    names.assign(REGRESSION_CASES, std::string());
    for (int number = 0; number < REGRESSION_CASES; ++number) {
        const RenderCase render = RegressionCase(defaults, number);
        names[number] = CaseName(classIndex, number, render);
        const std::string& name = names[number];
        context.report.Step(name);
        std::string problem;
        // The first case that cannot be rendered ends the set. The entries after it keep their
        // empty values, so a caller must not use the lists after false.
        if (!RenderAndKeep(descriptor, render, name, context.watchdog, renders[number], problem)) {
            context.report.Fail(name, problem, "a render of the case");
            return false;
        }
        tally.calls += static_cast<long long>(renders[number].calls.size());
        tally.pixels += static_cast<long long>(renders[number].changed.size());
    }
    return true;
}

std::string Counted(long long count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// Past the end of the list the text says where the calls stopped: position 3 of three calls gives
// "none, after 3 calls".
std::string CallText(const std::vector<KeptCall>& calls, std::size_t at) {
    return at < calls.size()
               ? PutCallText(calls[at])
               : "none, after " + Counted(static_cast<long long>(calls.size()), "call");
}

// A finding for a case that now renders otherwise than recorded; nothing when it renders the
// same.
void CompareCase(const std::string& name, const KeptRender& seen, const KeptRender& recorded,
                 CheckReporter& report) {
    // Ends at the first position where the two lists part, or at the length of the shorter one.
    // With 3 calls seen, 5 recorded and the first 3 alike, first is 3, still below 5, so the calls
    // differ. For equal lists it reaches both sizes.
    std::size_t first = 0;
    while (first < seen.calls.size() && first < recorded.calls.size() &&
           SameCall(seen.calls[first], recorded.calls[first])) {
        ++first;
    }
    const bool callsDiffer = first < seen.calls.size() || first < recorded.calls.size();
    const long long pixels = PixelsDiffering(seen, recorded);
    if (!callsDiffer && pixels == 0 && seen.returned == recorded.returned) {
        return;
    }
    // The pixel count is given even when it is 0, the other differences only where there is one. A
    // case that differs in its return value alone reads "0 pixels changed, Render returned 0".
    std::string seenText = Counted(pixels, "pixel") + " changed";
    std::string expectedText;
    if (seen.returned != recorded.returned) {
        seenText += ", Render returned " + std::to_string(seen.returned);
        expectedText = "Render returning " + std::to_string(recorded.returned);
    }
    if (callsDiffer) {
        seenText += ", call " + std::to_string(first) + " " + CallText(seen.calls, first);
        expectedText += (expectedText.empty() ? "" : ", ") + std::string("call ") +
                        std::to_string(first) + " " + CallText(recorded.calls, first);
    }
    report.Fail(name, seenText, expectedText + " as recorded");
}

void CompareClass(const PluginDescriptor& descriptor, const RecordedClass& recorded,
                  const std::string& folder, CheckContext& context, Tally& tally) {
    const std::string what = "class " + std::to_string(recorded.index);
    const std::string name = descriptor.ClassName() != nullptr ? descriptor.ClassName() : "";
    // Another name, or other defaults further down, is a finding of its own and does not end the
    // comparison. An unreadable class file or a failed render does.
    if (name != recorded.name) {
        context.report.Fail(what + " name", "\"" + name + "\"",
                            "\"" + recorded.name + "\" as recorded");
    }
    context.report.Step(what + " default settings");
    std::vector<unsigned char> defaults;
    {
        // The watch is destroyed at the end of this inner block, so it spans the one call and not
        // the reading and rendering that follow.
        WatchedCall watched(context.watchdog, what + " default settings", CALL_LIMIT_MS);
        defaults = DefaultBlock(descriptor);
    }
    if (defaults != recorded.defaults) {
        // The finding shows sizes only. Two blocks of 40 bytes with different contents give 40 on
        // both sides, which is why the text adds that the match is byte for byte.
        context.report.Fail(what + " default settings", Counted(defaults.size(), "byte"),
                            Counted(recorded.defaults.size(), "byte") + " as recorded, " +
                                "byte for byte");
    }
    std::vector<KeptRender> expected;
    std::string problem;
    // A successful read gives exactly recorded.cases entries, and SetMismatch has already held
    // that number to REGRESSION_CASES, so the last loop can index both lists by case number.
    if (!ReadClassRenders(ClassFile(folder, recorded.file), recorded.cases, expected, problem)) {
        context.report.Fail(what + " record", problem,
                            "the renders of " + Counted(recorded.cases, "case"));
        return;
    }
    std::vector<KeptRender> seen;
    std::vector<std::string> names;
    // The recorded defaults: the same set, even where the module's own defaults moved.
    if (!RenderSet(descriptor, recorded.index, recorded.defaults, context, seen, names, tally)) {
        return;
    }
    for (int number = 0; number < REGRESSION_CASES; ++number) {
        CompareCase(names[number], seen[number], expected[number], context.report);
    }
}

std::string SetText(std::size_t classes) {
    return std::string(REGRESSION_SET_NAME) + ", " + std::to_string(REGRESSION_CASES) +
           " cases of each of " + Counted(static_cast<long long>(classes), "class");
}

// Why a record is not one of the set this validator renders; empty when it is.
std::string SetMismatch(const RecordIndex& index) {
    if (index.set != REGRESSION_SET_NAME || index.casesPerClass != REGRESSION_CASES) {
        return "holds a record of \"" + index.set + "\" (" + std::to_string(index.casesPerClass) +
               " cases a class), not of \"" + REGRESSION_SET_NAME + "\" (" +
               std::to_string(REGRESSION_CASES) + ")";
    }
    // The index states the count once for the set and again for each class. Both are checked,
    // since CompareClass reads the class file by the class's own count but walks it by
    // REGRESSION_CASES.
    for (const RecordedClass& recorded : index.classes) {
        if (recorded.cases != REGRESSION_CASES) {
            return "holds " + std::to_string(recorded.cases) + " cases of class " +
                   std::to_string(recorded.index) + ", not " + std::to_string(REGRESSION_CASES);
        }
    }
    return "";
}

} // namespace

// A reason starts with a verb, as in "holds a record of", so that the caller can put the folder in
// front of it. On success problem is empty.
bool ReadRegressionRecord(const std::string& folder, RecordIndex& index, std::string& problem) {
    if (!ReadRecordIndex(folder, index, problem)) {
        return false;
    }
    problem = SetMismatch(index);
    return problem.empty();
}

void RecordCheck(CheckContext& context) {
    const std::string& folder = context.recordFolder;
    std::string problem;
    // From here until WriteRecordIndex the folder has no index. An early return in between leaves
    // a folder that ReadRecordIndex refuses, not an old index beside new class files.
    if (!RemoveRecordIndex(folder, problem)) {
        context.report.Fail(problem);
        return;
    }
    // Declared before the descriptors, so it is destroyed after them.
    ModuleUnderTest module(context.module);
    std::vector<PluginDescriptor> classes;
    if (!LoadForCheck(module, classes, context.report)) {
        return;
    }
    RecordIndex index;
    index.validator = std::string(VALIDATOR_NAME) + " " + VALIDATOR_VERSION;
    index.module = ReadModuleFacts(context.module);
    index.set = REGRESSION_SET_NAME;
    index.casesPerClass = REGRESSION_CASES;
    Tally tally;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // An empty descriptor is skipped but keeps its position: with classes at 0 and 2 the files
        // are class-0.txt and class-2.txt, and CompareCheck looks for the classes at those same
        // positions.
        if (!classes[i]) {
            continue;
        }
        RecordedClass recorded;
        recorded.index = static_cast<int>(i);
        recorded.name = classes[i].ClassName() != nullptr ? classes[i].ClassName() : "";
        recorded.file = "class-" + std::to_string(i) + ".txt";
        recorded.cases = REGRESSION_CASES;
        const std::string step = "class " + std::to_string(i) + " default settings";
        context.report.Step(step);
        {
            WatchedCall watched(context.watchdog, step, CALL_LIMIT_MS);
            recorded.defaults = DefaultBlock(classes[i]);
        }
        std::vector<KeptRender> renders;
        std::vector<std::string> names;
        if (!RenderSet(classes[i], recorded.index, recorded.defaults, context, renders, names,
                       tally)) {
            return;
        }
        if (!WriteClassRenders(ClassFile(folder, recorded.file), renders, problem)) {
            context.report.Fail(problem);
            return;
        }
        // Added only once its renders are written, so the index does not list a class without its
        // file.
        index.classes.push_back(recorded);
    }
    if (!WriteRecordIndex(folder, index, problem)) {
        context.report.Fail(problem);
        return;
    }
    context.report.Note(SetText(index.classes.size()) + " recorded in " + folder + " (" +
                        Counted(tally.calls, "PutPixels call") + ", " +
                        Counted(tally.pixels, "pixel") + " drawn)");
}

void CompareCheck(CheckContext& context) {
    const std::string& folder = context.recordFolder;
    RecordIndex index;
    std::string problem;
    if (!ReadRegressionRecord(folder, index, problem)) {
        context.report.Fail(folder + " " + problem);
        return;
    }
    ModuleUnderTest module(context.module);
    std::vector<PluginDescriptor> classes;
    if (!LoadForCheck(module, classes, context.report)) {
        return;
    }
    std::size_t present = 0;
    for (const PluginDescriptor& descriptor : classes) {
        present += static_cast<bool>(descriptor);
    }
    // The loop below walks the recorded classes and would not notice one the module has gained.
    // With 2 recorded and 3 present, this count is what reports it.
    if (present != index.classes.size()) {
        context.report.Fail("classes", Counted(static_cast<long long>(present), "class"),
                            Counted(static_cast<long long>(index.classes.size()), "class") +
                                " as recorded");
    }
    Tally tally;
    for (const RecordedClass& recorded : index.classes) {
        // A negative index from the file becomes a very large number here, so the one upper bound
        // rejects it as well.
        const std::size_t at = static_cast<std::size_t>(recorded.index);
        if (at >= classes.size() || !classes[at]) {
            context.report.Fail("class " + std::to_string(recorded.index), "no such class",
                                "\"" + recorded.name + "\" as recorded");
            continue;
        }
        CompareClass(classes[at], recorded, folder, context, tally);
    }
    // The note speaks for the whole set, so it needs a run without findings. Its path and SHA-256
    // are those of the module that was recorded, not of the one just rendered.
    if (context.report.Findings() == 0) {
        context.report.Note(SetText(index.classes.size()) + " rendered as recorded from " +
                            index.module.path + " (SHA-256 " + index.module.sha256 +
                            "): " + Counted(tally.calls, "PutPixels call") + ", " +
                            Counted(tally.pixels, "pixel") + " drawn");
    }
}
