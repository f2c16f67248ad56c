/*
 * Creates and deletes filters over and over, first with the module loaded once and then with a
 * fresh load in each round, to see whether it stands repeated use. CreateAndDelete does one
 * filter's life in both phases and reports a null filter itself; on its false the whole check
 * stops. The first module is scoped so that it is unloaded before the load rounds begin. The
 * closing note is reached only when every round has passed.
 */
#include "validate/CheckList.h"
#include "validate/ModuleUnderTest.h"

namespace {

// Level 4 and above run ten times the rounds; with a repeat of 3, level 4 gives 3000 filters of
// each class.
int FilterRounds(int level) {
    return level >= 4 ? 1000 : 100;
}

int LoadRounds(int level) {
    return level >= 4 ? 100 : 10;
}

bool CreateAndDelete(const PluginDescriptor& descriptor, const std::string& what,
                     CheckContext& context) {
    std::unique_ptr<PluginFilter> filter;
    {
        // Its own scope, so that creating and deleting are watched as two calls, each under its
        // own name and limit.
        WatchedCall watched(context.watchdog, what + ": Create", CALL_LIMIT_MS);
        filter = descriptor.Create(FALSE);
    }
    if (!filter) {
        context.report.Fail(what + ": Create", "null", "an image filter");
        return false;
    }
    WatchedCall watched(context.watchdog, what + ": delete the filter", CALL_LIMIT_MS);
    // Deleted explicitly while watched still stands: left to the end of the function, the filter
    // would go after watched, outside the watched call.
    filter.reset();
    return true;
}

} // namespace

void LifetimeCheck(CheckContext& context) {
    CheckReporter& report = context.report;
    // Every round is alike, so --repeat makes more of them and --shuffle has nothing to change.
    const int filters = FilterRounds(context.level) * context.cases.repeat;
    const int loads = LoadRounds(context.level) * context.cases.repeat;
    {
        ModuleUnderTest module(context.module);
        std::vector<PluginDescriptor> classes;
        if (!LoadForCheck(module, classes, report)) {
            return;
        }
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const std::string what = "class " + std::to_string(i);
            report.Step(what + ": " + std::to_string(filters) + " filters created and deleted");
            // A null descriptor runs no rounds and is no failure here.
            for (int round = 0; round < filters && classes[i]; ++round) {
                if (!CreateAndDelete(classes[i], what + " filter " + std::to_string(round + 1),
                                     context)) {
                    return;
                }
            }
        }
    }
    for (int round = 1; round <= loads; ++round) {
        const std::string what = "load " + std::to_string(round);
        report.Step(what);
        ModuleUnderTest module(context.module);
        std::string problem;
        if (!module.Ready(problem)) {
            report.Fail(what, problem, "the module loaded as the first time");
            return;
        }
        std::vector<PluginDescriptor> classes = ModuleClasses(module);
        // Each load is used, as a host uses it, before it goes.
        if (!classes.empty() && classes[0] && !CreateAndDelete(classes[0], what, context)) {
            return;
        }
        report.Step(what + ": FreeLibrary");
        // Unloaded explicitly because the destructor would discard a refusal by FreeLibrary.
        if (!module.Unload()) {
            report.Fail(what + ": FreeLibrary", "refused", "the module unloaded");
            return;
        }
    }
    report.Note(std::to_string(filters) + " filters of each class created and deleted; " +
                std::to_string(loads) + " loads and unloads, each creating a filter");
}
