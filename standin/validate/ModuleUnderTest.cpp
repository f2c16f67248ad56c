/*
 * Loads a module, binds its entry points and hands its classes to the checks. LoadForCheck applies
 * the tests in order (loaded, exports present, version, classes), each making the next call
 * possible, and turns a failure into a skip. CheckEachClass keeps the module loaded while the
 * class checks run.
 */
#include "validate/ModuleUnderTest.h"

#include "standin/WideText.h"
#include "standin/WindowsError.h"
#include "validate/CheckContext.h"
#include "validate/CheckReporter.h"

// loadError must stay declared after module: members are initialised in that order, and
// GetLastError has to follow LoadLibraryW.
ModuleUnderTest::ModuleUnderTest(const std::string& path)
    : path(path), module(LoadLibraryW(WideFromUtf8(path).c_str())), loadError(GetLastError()) {
    static_cast<PluginEntryPoints&>(*this) = PluginEntryPoints::Of(module);
}

ModuleUnderTest::~ModuleUnderTest() {
    Unload();
}

bool ModuleUnderTest::Unload() {
    if (module == nullptr) {
        return true;
    }
    const bool freed = FreeLibrary(module) != FALSE;
    // Cleared even when FreeLibrary refused, so the destructor does not try again. The entry
    // points are not cleared and must not be called after this.
    module = nullptr;
    return freed;
}

bool ModuleUnderTest::Ready(std::string& problem) const {
    if (module == nullptr) {
        problem = "LoadLibrary failed (" + FileErrorText(loadError, path) + ")";
        return false;
    }
    if (const char* missing = Missing()) {
        problem = std::string("no export ") + missing;
        return false;
    }
    return true;
}

std::vector<PluginDescriptor> ModuleClasses(const ModuleUnderTest& module) {
    std::vector<PluginDescriptor> classes;
    const int count = module.numberClasses();
    // A count of 100 gives 64 entries, a negative one none.
    for (int i = 0; i < count && i < MOST_CLASSES; ++i) {
        classes.emplace_back(BridgeDescriptorOf(module.classDesc(i)));
    }
    return classes;
}

bool LoadForCheck(ModuleUnderTest& module, std::vector<PluginDescriptor>& classes,
                  CheckReporter& report) {
    report.Step("load the module");
    std::string problem;
    if (!module.Ready(problem)) {
        report.Skip("the module does not load as a plug-in (" + problem + "), as check 2 says");
        return false;
    }
    // Checked before the classes are collected, since descriptors of another interface version
    // cannot be relied on to have the expected layout.
    if (module.version() != PLUGIN_INTERFACE_VERSION) {
        report.Skip("the host refuses a module of LibVersion " + std::to_string(module.version()) +
                    ", as check 2 says");
        return false;
    }
    report.Step("collect the classes");
    classes = ModuleClasses(module);
    if (classes.empty()) {
        report.Skip("the module offers no class to check, as check 2 says");
        return false;
    }
    return true;
}

void CheckEachClass(CheckContext& context, ClassCheck check) {
    ModuleUnderTest module(context.module);
    std::vector<PluginDescriptor> classes;
    if (!LoadForCheck(module, classes, context.report)) {
        return;
    }
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // Null descriptors are passed over, yet the numbering stays the module's own: if class 0
        // is null, the next is still "class 1".
        if (classes[i]) {
            check(classes[i], static_cast<int>(i), "class " + std::to_string(i), context);
        }
    }
}
