#include "validate/CheckList.h"
#include "validate/ContractSteps.h"
#include "validate/ContractStubs.h"
#include "validate/ContractWatch.h"
#include "validate/DialogDriver.h"
#include "validate/GuardedBlock.h"
#include "validate/GuardedFrame.h"
#include "validate/ModuleUnderTest.h"
#include "validate/PoseScene.h"
#include "validate/RenderCases.h"

namespace {

std::vector<unsigned char> SavedSettings(PluginFilter& filter, const std::string& what,
                                         ContractSteps& steps) {
    const DWORD length =
        steps.Run(what + " EvaluateConfigure", [&] { return filter.EvaluateConfigure(); });
    if (length == 0 || length > LARGEST_BLOCK) {
        return {};
    }
    GuardedBlock block(length, 0);
    const BOOL saved =
        steps.Run(what + " SaveConfigure", [&] { return filter.SaveConfigure(block.Data()); });
    return saved ? block.Contents() : std::vector<unsigned char>();
}

void Render(PluginFilter& filter, const RenderCase& render, const std::string& what,
            ContractSteps& steps) {
    if (render.loadsBlock) {
        PageEndBlock block(render.block);
        steps.Run(what + " LoadConfigure for " + render.name,
                  [&] { return filter.LoadConfigure(block.Data()); });
    }
    RenderInfo info = render.info;
    GuardedFrame frame(render.width, render.height, &info);
    if (!frame.Ready()) {
        return;
    }
    HostBitmap bitmap(&frame);
    PoseScene scene;
    scene.node.pose = render.pose;
    const std::string step = what + " Render of " + SizedName(render);
    steps.Run(
        step,
        [&] {
            ScopedHostInterface host(scene);
            filter.SetSource(&bitmap);
            const BOOL drawn = filter.Render(nullptr);
            filter.SetSource(nullptr);
            return drawn;
        },
        true);
}

// The control dialog alone: under Wine each dialog takes two seconds to open and end, and the
// about box is for reading, with no settings behind it.
void ControlDialog(PluginFilter& filter, const std::string& what, ContractSteps& steps) {
    const OwnerWindow owner;
    steps.Run(
        what + " ShowControl, ended by Esc",
        [&] {
            DialogDriver driver(DialogDriver::Press::Escape);
            return driver.Run([&]() -> INT_PTR { return filter.ShowControl(owner.Window()); });
        },
        false, DIALOG_LIMIT_MS);
}

// Every call the host makes of a filter, in the order it makes them.
void DriveClass(const PluginDescriptor& descriptor, const std::string& what, bool dialogs,
                CheckContext& context, ContractSteps& steps) {
    steps.Run(what + " ClassName", [&] { return descriptor.ClassName(); });
    steps.Run(what + " Category", [&] { return descriptor.Category(); });
    steps.Run(what + " SuperClass", [&] { return descriptor.SuperClass(); });
    steps.Run(what + " ClassID", [&] { return descriptor.ClassID(); });
    steps.Run(what + " IsPublic", [&] { return descriptor.IsPublic(); });
    std::unique_ptr<PluginFilter> loading =
        steps.Run(what + " Create(TRUE)", [&] { return descriptor.Create(TRUE); });
    steps.Run(what + " delete the filter Create(TRUE) made", [&] {
        loading.reset();
        return true;
    });
    std::unique_ptr<PluginFilter> filter =
        steps.Run(what + " Create(FALSE)", [&] { return descriptor.Create(FALSE); });
    if (!filter) {
        context.report.Fail(what + " Create(FALSE)", "null", "an image filter");
        return;
    }
    steps.Run(what + " Description", [&] { return filter->Description(); });
    steps.Run(what + " AuthorName", [&] { return filter->AuthorName(); });
    steps.Run(what + " LegalNotice", [&] { return filter->LegalNotice(); });
    steps.Run(what + " Version", [&] { return filter->Version(); });
    steps.Run(what + " Capability", [&] { return filter->Capability(); });
    steps.Run(what + " ChannelsRequired", [&] { return filter->ChannelsRequired(); });
    const std::vector<unsigned char> saved = SavedSettings(*filter, what, steps);
    std::vector<RenderCase> cases = {CentredCase("defaults", 64, 48),
                                     CentredCase("defaults", 1, 1)};
    if (!saved.empty()) {
        RenderCase varied = CentredCase("varied settings", 64, 48);
        varied.loadsBlock = true;
        varied.block = MutatedBlock(saved, context.seed, 0);
        cases.push_back(varied);
        RenderCase restored = CentredCase("the saved settings", 64, 48);
        restored.loadsBlock = true;
        restored.block = saved;
        cases.push_back(restored);
    }
    for (const RenderCase& render : cases) {
        Render(*filter, render, what, steps);
    }
    if (dialogs) {
        ControlDialog(*filter, what, steps);
    }
    steps.Run(what + " delete the filter", [&] {
        filter.reset();
        return true;
    });
}

std::string Listed(const std::vector<std::string>& names) {
    std::string listed;
    for (const std::string& name : names) {
        listed += (listed.empty() ? "" : ", ") + name;
    }
    return listed.empty() ? "none" : listed;
}

} // namespace

void ContractCheck(CheckContext& context) {
    CheckReporter& report = context.report;
    report.Step("watch the module's imports");
    std::string problem;
    if (!StartContractWatch(context.module, problem)) {
        report.Fail("watching the module's calls", problem,
                    "the loader's notification of the module, before its DllMain");
        return;
    }
    ContractSteps steps(context);
    std::unique_ptr<ModuleUnderTest> module = steps.Run(
        "DllMain at load", [&] { return std::make_unique<ModuleUnderTest>(context.module); });
    StopContractWatch();
    const RedirectedImports imports = ContractRedirection();
    if (!module->Ready(problem)) {
        report.Skip("the module does not load as a plug-in (" + problem +
                    "), which check 2 reports");
        return;
    }
    if (!imports.seen || !imports.problem.empty()) {
        report.Fail("DllMain at load",
                    imports.seen ? imports.problem : "no loader notification of the module",
                    "its imports redirected before its DllMain ran");
        return;
    }
    const std::uint32_t version = steps.Run("LibVersion", [&] { return module->version(); });
    if (version != PLUGIN_INTERFACE_VERSION) {
        report.Skip("the host refuses a module of LibVersion " + std::to_string(version) +
                    ", which check 2 reports");
        return;
    }
    steps.Run("LibDescription", [&] { return module->description(); });
    const int count = steps.Run("LibNumberClasses", [&] { return module->numberClasses(); });
    std::vector<PluginDescriptor> classes;
    for (int i = 0; i < count && i < MOST_CLASSES; ++i) {
        classes.push_back(steps.Run("LibClassDesc(" + std::to_string(i) + ")", [&] {
            return PluginDescriptor(BridgeDescriptorOf(module->classDesc(i)));
        }));
    }
    const bool dialogs = DialogsCanOpen();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i]) {
            DriveClass(classes[i], "class " + std::to_string(i), dialogs, context, steps);
        }
    }
    steps.Run("DllMain at unload", [&] { return module->Unload(); });
    if (ContractCallsDropped() > 0) {
        report.Note(std::to_string(ContractCallsDropped()) + " calls not recorded, past the " +
                    "record's end");
    }
    if (report.Findings() == 0) {
        report.Note(std::to_string(steps.Calls()) +
                    " calls into the module, from DllMain at load to " +
                    "DllMain at unload, with " + std::to_string(steps.Renders()) + " renders" +
                    (dialogs ? " and ShowControl" : "; without a display, no ShowControl") +
                    ": no thread, timer or lock; " +
                    (steps.AllocatingRenders() == 0
                         ? std::string("no allocation in a render")
                         : std::to_string(steps.AllocatingRenders()) + " renders allocated") +
                    " (watched imports: " + Listed(imports.names) + ")");
    }
}
