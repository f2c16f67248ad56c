#include "standin/PluginCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "standin/PathText.h"
#include "standin/PluginCall.h"
#include "standin/PluginEntryPoints.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"

namespace {

// Unloads a module, whose DllMain runs meanwhile.
void Unload(const std::string& path, HMODULE handle) {
    CallPlugin(path, "FreeLibrary", [&] { return FreeLibrary(handle); });
}

bool HasPluginExtension(const std::string& name) {
    const char extension[] = ".flt";
    const std::size_t length = sizeof extension - 1;
    if (name.size() <= length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[name.size() - length + i]);
        if (std::tolower(c) != extension[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

PluginCatalog::PluginCatalog() = default;

PluginCatalog::~PluginCatalog() {
    for (auto module = modules.rbegin(); module != modules.rend(); ++module) {
        Unload((*module)->path, (*module)->handle);
    }
}

bool PluginCatalog::LoadModule(const std::string& path, std::string& problem) {
    HMODULE handle = nullptr;
    DWORD error = 0;
    {
        // The module's DllMain runs in the call.
        const PluginCall call(path, "LoadLibrary");
        handle = LoadLibraryW(WideFromUtf8(path).c_str());
        error = GetLastError();
    }
    if (handle == nullptr) {
        problem = path + ": does not load (" + FileErrorText(error, path) + ")";
        return false;
    }
    const PluginEntryPoints exports = PluginEntryPoints::Of(handle);
    if (const char* missing = exports.Missing()) {
        problem = path + ": not a plug-in module (no " + missing + " export)";
        Unload(path, handle);
        return false;
    }
    const std::uint32_t built = CallPlugin(path, "LibVersion", [&] { return exports.version(); });
    if (built != PLUGIN_INTERFACE_VERSION) {
        problem = path + ": built for plug-in interface version " + std::to_string(built) +
                  ", this host needs " + std::to_string(PLUGIN_INTERFACE_VERSION);
        Unload(path, handle);
        return false;
    }
    auto module = std::make_unique<PluginModule>();
    const int count = CallPlugin(path, "LibNumberClasses", [&] { return exports.numberClasses(); });
    for (int i = 0; i < count; ++i) {
        const PluginDescriptor descriptor(
            BridgeDescriptorOf(CallPlugin(path, "LibClassDesc(" + std::to_string(i) + ")",
                                          [&] { return exports.classDesc(i); })));
        if (!descriptor) {
            problem = path + ": reports " + std::to_string(count) + " classes but has none at " +
                      std::to_string(i);
            Unload(path, handle);
            return false;
        }
        module->classes.push_back(descriptor);
    }
    // Its text is read in the call too: the pointer is the module's.
    module->description = CallPlugin(path, "LibDescription", [&] {
        const char* text = exports.description();
        return std::string(text != nullptr ? text : "");
    });
    module->path = path;
    module->handle = handle;
    modules.push_back(std::move(module));
    return true;
}

int PluginCatalog::LoadFolder(const std::string& folder, std::vector<std::string>& problems) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // Every entry, filtered here: the pattern "*.flt" would also match longer extensions
    // through their short names.
    HANDLE search = FindFirstFileW(WideFromUtf8(JoinPath(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        problems.push_back(folder + ": cannot read the folder (" + FolderErrorText(error, folder) +
                           ")");
        return 0;
    }
    do {
        const std::string name = Utf8FromWide(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && HasPluginExtension(name)) {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());

    int loaded = 0;
    for (const std::string& name : names) {
        std::string problem;
        if (LoadModule(JoinPath(folder, name), problem)) {
            ++loaded;
        } else {
            problems.push_back(problem);
        }
    }
    return loaded;
}

int PluginCatalog::ModuleCount() const {
    return static_cast<int>(modules.size());
}

const PluginModule* PluginCatalog::Module(int index) const {
    if (index < 0 || index >= ModuleCount()) {
        return nullptr;
    }
    return modules[static_cast<std::size_t>(index)].get();
}

PluginClass PluginCatalog::FindClass(const std::string& name) const {
    for (const auto& module : modules) {
        for (std::size_t i = 0; i < module->classes.size(); ++i) {
            const bool named =
                CallPlugin(module->path, "ClassName of class " + std::to_string(i), [&] {
                    const char* className = module->classes[i].ClassName();
                    return className != nullptr && name == className;
                });
            if (named) {
                return {module.get(), module->classes[i]};
            }
        }
    }
    return {};
}
