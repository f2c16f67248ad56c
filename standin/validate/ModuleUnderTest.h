#pragma once

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

#include "standin/PluginEntryPoints.h"
#include "standin/PluginObjects.h"

// The module a check works on, loaded as the host loads a plug-in; unloaded when it goes.
class ModuleUnderTest : public PluginEntryPoints {
public:
    explicit ModuleUnderTest(const std::string& path);
    ~ModuleUnderTest();
    ModuleUnderTest(const ModuleUnderTest&) = delete;
    ModuleUnderTest& operator=(const ModuleUnderTest&) = delete;

    // False, with the reason, when it does not load or lacks one of the four exports.
    bool Ready(std::string& problem) const;
    // Unloads now; false when FreeLibrary refused.
    bool Unload();
    HMODULE Handle() const { return module; }

private:
    std::string path;
    HMODULE module;
    DWORD loadError;
};

// The descriptors a loaded plug-in module offers, as the host collects them: the count, each
// index, nothing past what a sane module has. Null ones are kept, for the checks to report.
std::vector<PluginDescriptor> ModuleClasses(const ModuleUnderTest& module);

// The most classes a sane module offers.
constexpr int MOST_CLASSES = 64;

// The module a check needs, with its classes; false when the module cannot serve as a plug-in
// at all, which the load check reports: the check is then skipped, not failed again.
class CheckReporter;
bool LoadForCheck(ModuleUnderTest& module, std::vector<PluginDescriptor>& classes,
                  CheckReporter& report);

// Loads the check's module and runs the check on each class it offers: the class's index and
// its name in the report, "class N".
struct CheckContext;
using ClassCheck = void (*)(const PluginDescriptor& descriptor, int index, const std::string& what,
                            CheckContext& context);
void CheckEachClass(CheckContext& context, ClassCheck check);
