#include "validate/CaseOrder.h"
#include "validate/CheckList.h"
#include "validate/DialogDriver.h"
#include "validate/GuardedBlock.h"
#include "validate/ModuleUnderTest.h"

namespace {

std::vector<unsigned char> Saved(PluginFilter& filter) {
    const DWORD length = filter.EvaluateConfigure();
    if (length == 0 || length > LARGEST_BLOCK) {
        return {};
    }
    GuardedBlock block(length, 0);
    filter.SaveConfigure(block.Data());
    return block.Contents();
}

struct DialogCase {
    bool about; // the about box, else the control dialog
    DialogDriver::Press press;
};

const std::vector<DialogCase> DIALOG_CASES = {
    {false, DialogDriver::Press::Escape},
    {false, DialogDriver::Press::CancelButton},
    {true, DialogDriver::Press::Escape},
};

// Opens one dialog of the filter, ended by the given press; false once a finding is reported.
bool Drive(PluginFilter& filter, const DialogCase& dialog, const CaseRun& run, HWND owner,
           const std::string& what, CheckContext& context, bool settingsExpected) {
    const bool about = dialog.about;
    const DialogDriver::Press press = dialog.press;
    const std::string call =
        what + (about ? " ShowAbout" : " ShowControl") +
        (press == DialogDriver::Press::Escape ? ", ended by Esc" : ", ended by Cancel") +
        RoundText(context, run);
    context.report.Step(call, {-1, run.round});
    // Taken anew for each case, because one filter goes through all of its class's cases.
    const std::vector<unsigned char> before = Saved(filter);
    DialogDriver driver(press);
    INT_PTR result;
    {
        // The driver moves to EndDialog a little over four seconds after its press, well inside
        // this limit, so the watchdog is left for a call that still does not return.
        WatchedCall watched(context.watchdog, call, DIALOG_LIMIT_MS);
        result = driver.Run([&]() -> INT_PTR {
            return about ? filter.ShowAbout(owner) : filter.ShowControl(owner);
        });
    }
    const std::string pressed = press == DialogDriver::Press::Escape ? "Esc" : "Cancel";
    switch (driver.HowItEnded()) {
    case DialogDriver::Ending::NeverOpened:
        // A filter without settings may do without a control dialog, and its other cases go on. An
        // about box that does not open is a failure either way.
        if (!about && !settingsExpected) {
            context.report.Note(what + ": no control dialog, and no settings to set");
            return true;
        }
        context.report.Fail(call, "returned " + std::to_string(result) + " without a dialog",
                            "a dialog");
        return false;
    case DialogDriver::Ending::ByCancelCommand:
        context.report.Fail(call, pressed + " left the dialog open; IDCANCEL ended it",
                            "the dialog ended on " + pressed);
        return false;
    case DialogDriver::Ending::Forced:
        context.report.Fail(call, "the dialog still open after " + pressed + " and IDCANCEL",
                            "the dialog ended on " + pressed);
        return false;
    case DialogDriver::Ending::ByPress:
        break;
    }
    if (!about && result != FALSE) {
        // The settings are still compared after this finding.
        context.report.Fail(call, "returned " + std::to_string(result), "FALSE, as cancelled");
    }
    // This holds for the about box too, which has no business changing settings.
    if (Saved(filter) != before) {
        context.report.Fail(call, "the settings block changed", "the block as it was");
        return false;
    }
    return true;
}

} // namespace

void DialogCheck(CheckContext& context) {
    ModuleUnderTest module(context.module);
    std::vector<PluginDescriptor> classes;
    if (!LoadForCheck(module, classes, context.report)) {
        return;
    }
    const OwnerWindow owner;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string what = "class " + std::to_string(i);
        context.report.Step(what + " Create");
        std::unique_ptr<PluginFilter> filter = classes[i] ? classes[i].Create(FALSE) : nullptr;
        if (!filter) {
            context.report.Fail(what + " Create", "null", "an image filter");
            continue;
        }
        const bool settings = filter->EvaluateConfigure() != 0;
        bool ended = true;
        for (const CaseRun& run : CaseRuns(context, DIALOG_CASES.size(), static_cast<int>(i))) {
            const DialogCase& dialog = DIALOG_CASES[run.index];
            if (!Drive(*filter, dialog, run, owner.Window(), what, context, settings)) {
                ended = false;
                break;
            }
        }
        if (ended && context.report.Findings() == 0) {
            context.report.Note(what + ": the control dialog and the about box open and end " +
                                "on Esc; Cancel leaves the settings as they were");
        }
    }
}
