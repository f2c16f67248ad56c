#pragma once

#include <memory>
#include <string>
#include <windows.h>

#include "standin/PluginEntryPoints.h"
#include "standin/PluginObjects.h"
#include "tests/support/TestFiles.h"

// The TRNL.FLT the suite runs on: the shipped build beside the test program, or the build
// named by TARNEL_MODULE (relative to the test program's folder), such as the trapped build.
inline std::string TarnelModulePath() {
    const std::string named = ModuleUnderTestSetting();
    return TestProgramFolder() + "\\" + (named.empty() ? "TRNL.FLT" : named);
}

// The folder that holds that TRNL.FLT, for the host program's --plugins.
inline std::string TarnelModuleFolder() {
    const std::string path = TarnelModulePath();
    return path.substr(0, path.find_last_of("\\/"));
}

// TRNL.FLT loaded as the host loads a plug-in, with its four exports.
class TarnelModule : public PluginEntryPoints {
public:
    TarnelModule() : module(LoadLibraryA(TarnelModulePath().c_str())) {
        static_cast<PluginEntryPoints&>(*this) = PluginEntryPoints::Of(module);
    }
    ~TarnelModule() {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    TarnelModule(const TarnelModule&) = delete;
    TarnelModule& operator=(const TarnelModule&) = delete;

    bool Loaded() const { return module != nullptr && Missing() == nullptr; }
    FARPROC Export(const char* name) const { return GetProcAddress(module, name); }
    FARPROC Export(int ordinal) const { return GetProcAddress(module, MAKEINTRESOURCEA(ordinal)); }

    PluginDescriptor Descriptor() const {
        return PluginDescriptor(BridgeDescriptorOf(classDesc(0)));
    }
    // A filter made by the descriptor, as the host makes them.
    std::unique_ptr<PluginFilter> CreateFilter() const { return Descriptor().Create(FALSE); }

    HMODULE module;
};
