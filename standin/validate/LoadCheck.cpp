/*
 * Takes a module through load, questions, unload and a second load, reporting each wrong answer as
 * a finding. Only a failed first load ends the check early; after other findings it carries on, so
 * one run can report several. The closing note is written only when there are no findings.
 */
#include "standin/WindowsError.h"
#include "validate/CheckList.h"
#include "validate/MemoryProbe.h"
#include "validate/ModuleUnderTest.h"

namespace {

void CheckDescription(const ModuleUnderTest& module, CheckReporter& report, std::string& text) {
    report.Step("LibDescription");
    const TextState state = ReadText(module.description(), LISTED_TEXT_BOUND, text);
    // An empty description is accepted; null, unreadable and unterminated ones fail.
    if (state != TextState::Good && state != TextState::Empty) {
        report.Fail("LibDescription", DescribeText(state, text, LISTED_TEXT_BOUND),
                    "a text terminated within " + std::to_string(LISTED_TEXT_BOUND) + " bytes");
    }
}

// Returns the count as the module gave it, even when out of range. The caller shows it only when
// there are no findings, and so only when it is in range.
int CheckClassTable(const ModuleUnderTest& module, CheckReporter& report) {
    report.Step("LibNumberClasses");
    const int count = module.numberClasses();
    if (count < 1 || count > MOST_CLASSES) {
        report.Fail("LibNumberClasses", std::to_string(count),
                    "1 to " + std::to_string(MOST_CLASSES));
    }
    // The second bound keeps an absurd count from causing as many calls: a count of 1000 asks for
    // 64 descriptors, a negative one for none.
    for (int i = 0; i < count && i < MOST_CLASSES; ++i) {
        report.Step("LibClassDesc(" + std::to_string(i) + ")");
        if (module.classDesc(i) == nullptr) {
            report.Fail("LibClassDesc(" + std::to_string(i) + ")", "null", "a descriptor");
        }
    }
    // Asks just past each end of the table: with 3 classes, indexes 3 and -1 must both give null.
    for (const int outside : {count, -1}) {
        // A count that is itself out of range marks no usable end of the table, so only -1 is
        // tried then. A count of 0 still has index 0 tried.
        if (outside == count && (count < 0 || count > MOST_CLASSES)) {
            continue;
        }
        const std::string call = "LibClassDesc(" + std::to_string(outside) + ")";
        report.Step(call);
        const ClassDescriptor* descriptor = module.classDesc(outside);
        if (descriptor != nullptr) {
            report.Fail(call, Hex(reinterpret_cast<unsigned long>(descriptor)),
                        "null, outside 0 to " + std::to_string(count - 1));
        }
    }
    return count;
}

} // namespace

void LoadCheck(CheckContext& context) {
    CheckReporter& report = context.report;
    report.Step("LoadLibrary");
    auto module = std::make_unique<ModuleUnderTest>(context.module);
    std::string problem;
    if (!module->Ready(problem)) {
        report.Fail("load", problem, "a module with the four exports");
        return;
    }
    report.Step("LibVersion");
    const std::uint32_t version = module->version();
    if (version != PLUGIN_INTERFACE_VERSION) {
        report.Fail("LibVersion", std::to_string(version),
                    std::to_string(PLUGIN_INTERFACE_VERSION));
    }
    std::string description;
    CheckDescription(*module, report, description);
    const int count = CheckClassTable(*module, report);

    report.Step("FreeLibrary");
    if (!module->Unload()) {
        // Read at once, before another call can replace the thread's last error.
        const DWORD error = GetLastError();
        report.Fail("FreeLibrary", "refused (" + WindowsErrorText(error, context.module) + ")",
                    "the module unloaded");
    } else if (GetModuleHandleA(context.module.c_str()) != nullptr) {
        // FreeLibrary also succeeds when it merely lowers the reference count, so its success
        // alone does not show that the module has left the process.
        report.Fail("after FreeLibrary", "the module still loaded", "the module unloaded");
    }
    report.Step("LoadLibrary again");
    // The new object is built before the assignment destroys the old one, so without the explicit
    // Unload above this would not test a fresh load.
    module = std::make_unique<ModuleUnderTest>(context.module);
    if (!module->Ready(problem)) {
        report.Fail("second load", problem, "the module loaded again");
    }
    if (report.Findings() == 0) {
        report.Note("loads and unloads; LibVersion " + std::to_string(version) + "; \"" +
                    description + "\"; " + std::to_string(count) +
                    (count == 1 ? " class" : " classes"));
    }
}
