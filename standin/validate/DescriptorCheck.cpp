#include <map>
#include <set>
#include <utility>

#include "ClassDescriptor.h"
#include "validate/CheckList.h"
#include "validate/MemoryProbe.h"
#include "validate/ModuleUnderTest.h"

namespace {

// The operations ClassDescriptor declares.
constexpr int DESCRIPTOR_SLOTS = 15;

bool CheckName(const char* text, const std::string& what, CheckReporter& report,
               std::string& read) {
    const TextState state = ReadText(text, LISTED_TEXT_BOUND, read);
    if (state != TextState::Good) {
        report.Fail(what, DescribeText(state, read, LISTED_TEXT_BOUND),
                    "a non-empty text terminated within " + std::to_string(LISTED_TEXT_BOUND) +
                        " bytes");
        return false;
    }
    return true;
}

void CheckCreate(const PluginDescriptor& descriptor, BOOL loading, const std::string& what,
                 CheckContext& context) {
    const std::string call = what + " Create(" + (loading ? "TRUE" : "FALSE") + ")";
    context.report.Step(call);
    std::unique_ptr<PluginFilter> filter;
    {
        // The block ends the watch as soon as Create returns, so the tests of the filter do not
        // count against the call's limit.
        WatchedCall watched(context.watchdog, call, CALL_LIMIT_MS);
        filter = descriptor.Create(loading);
    }
    if (!filter) {
        context.report.Fail(call, "null", "an image filter");
        return;
    }
    if (!VtableLooksSane(filter->Handle(), IMAGE_FILTER_SLOTS, call + "'s filter",
                         context.report)) {
        // Deleting it would run whatever the slot points at.
        static_cast<void>(filter.release());
        return;
    }
    context.report.Step(what + " delete the filter");
    WatchedCall watched(context.watchdog, what + " delete the filter", CALL_LIMIT_MS);
    // Deleted explicitly while watched is alive. Left to its destructor, the filter would go after
    // watched, which was declared later and so is destroyed first, and a hang in the deletion
    // would go unwatched.
    filter.reset();
}

// The host tells classes apart by their identifiers, so two of one name are legal; but its
// lists show only the name, and a scene names its filters by class name, so a user cannot
// choose between them.
void WarnOfTwin(std::map<std::string, std::size_t>& named, const std::string& name,
                std::size_t index, CheckReporter& report) {
    // emplace leaves an existing entry alone, so first keeps pointing to the earliest class. If
    // classes 0, 2 and 5 share a name, the warnings for 2 and 5 both name class 0.
    const auto [first, added] = named.emplace(name, index);
    if (!added) {
        report.Warn("class " + std::to_string(index) + " ClassName",
                    "\"" + name + "\", the name of class " + std::to_string(first->second) +
                        " as well",
                    "a name no other class of the module has");
    }
}

} // namespace

void DescriptorCheck(CheckContext& context) {
    CheckReporter& report = context.report;
    ModuleUnderTest module(context.module);
    std::vector<PluginDescriptor> classes;
    if (!LoadForCheck(module, classes, report)) {
        return;
    }
    std::set<std::pair<DWORD, DWORD>> identifiers;
    std::map<std::string, std::size_t> named; // each class name and the first class with it
    std::string summary;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const PluginDescriptor& descriptor = classes[i];
        const std::string what = "class " + std::to_string(i);
        report.Step(what + " descriptor");
        if (!descriptor) {
            report.Fail(what, "no descriptor", "a descriptor");
            continue;
        }
        if (!VtableLooksSane(descriptor.Handle(), DESCRIPTOR_SLOTS, what + " descriptor", report)) {
            // Every later test calls through this table, so the rest of the class is passed over.
            continue;
        }
        report.Step(what + " ClassName");
        std::string name;
        if (CheckName(descriptor.ClassName(), what + " ClassName", report, name)) {
            WarnOfTwin(named, name, i, report);
        }
        report.Step(what + " Category");
        std::string category;
        CheckName(descriptor.Category(), what + " Category", report, category);
        report.Step(what + " SuperClass");
        const DWORD superClass = descriptor.SuperClass();
        if (superClass != IMAGE_FILTER_SUPER_CLASS) {
            report.Fail(what + " SuperClass", Hex(superClass),
                        Hex(IMAGE_FILTER_SUPER_CLASS) + " (image filter)");
            // Create's result is handled as an image filter, so a class of another kind is not
            // created.
            continue;
        }
        report.Step(what + " ClassID");
        const ClassId id = descriptor.ClassID();
        const auto words = std::make_pair(DWORD{id.PartA()}, DWORD{id.PartB()});
        if (words.first == 0 && words.second == 0) {
            // A zero identifier is not put in the set, so two classes with zero are each reported
            // for that and not as a repeat.
            report.Fail(what + " ClassID", "0x00000000 0x00000000", "a non-zero identifier");
        } else if (!identifiers.insert(words).second) {
            report.Fail(what + " ClassID", Hex(words.first) + " " + Hex(words.second),
                        "an identifier no other class of the module has");
        }
        // Both values of the argument are tried, and CheckCreate is done with the first filter
        // before the second is made.
        CheckCreate(descriptor, FALSE, what, context);
        CheckCreate(descriptor, TRUE, what, context);
        summary +=
            (summary.empty() ? "" : "; ") + ("\"" + name + "\" (" + category + ", " +
                                             Hex(words.first) + " " + Hex(words.second) + ")");
    }
    // Findings are counted for the whole check, so one in any class withholds the note for all of
    // them.
    if (report.Findings() == 0) {
        report.Note(summary + ": well-formed, and each creates a filter");
    }
}
