/*
 * Loads plug-in modules, checks that each fits this host, and finds their classes by name or by
 * id. LoadFolder lists and sorts the candidates and hands them one by one to LoadModule, which
 * adds a module to the shared list only after all checks have passed. The searches walk that list
 * in load order, so the first match wins. Calls into a module's exports go through CallPlugin with
 * the module's path and the operation's name. The modules stay loaded until the catalog is
 * destroyed.
 */
#include "standin/PluginCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "standin/PathText.h"
#include "standin/PluginCall.h"
#include "standin/PluginEntryPoints.h"
#include "standin/QuotedText.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"

namespace {

// Unloads a module, whose DllMain runs meanwhile.
void Unload(const std::string& path, HMODULE handle) {
    CallPlugin(path, "FreeLibrary", [&] { return FreeLibrary(handle); });
}

// The name needs something before the extension, and case does not matter: "Blur.FLT" passes,
// ".flt" alone does not.
bool HasPluginExtension(const std::string& name) {
    const char extension[] = ".flt";
    const std::size_t length = sizeof extension - 1;
    if (name.size() <= length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // std::tolower is undefined for negative values, which a plain char from a non-ASCII name
        // can have.
        const unsigned char c = static_cast<unsigned char>(name[name.size() - length + i]);
        if (std::tolower(c) != extension[i]) {
            return false;
        }
    }
    return true;
}

// Windows' file systems list a folder in this order, and a host that loads what they list
// loads in it.
bool ListedBefore(const std::wstring& a, const std::wstring& b) {
    const int length = static_cast<int>(a.size());
    const int otherLength = static_cast<int>(b.size());
    const int ignoringCase = CompareStringOrdinal(a.c_str(), length, b.c_str(), otherLength, TRUE);
    if (ignoringCase != CSTR_EQUAL) {
        return ignoringCase == CSTR_LESS_THAN;
    }
    // Names that differ only in case still need a fixed order, or the sort could leave them either
    // way round.
    return a < b;
}

std::string ClassIdText(ClassId id) {
    // Two numbers of ten characters, a space and the terminator take 22 of the 32. Parts 0x1A2B
    // and 7 read "0x00001A2B 0x00000007".
    char text[32];
    std::snprintf(text, sizeof text, "0x%08X 0x%08X", static_cast<unsigned>(id.PartA()),
                  static_cast<unsigned>(id.PartB()));
    return text;
}

std::string ClassNameText(const PluginDescriptor& descriptor) {
    const char* name = descriptor.ClassName();
    return QuotedText(name != nullptr ? name : "");
}

} // namespace

PluginCatalog::PluginCatalog() = default;

PluginCatalog::~PluginCatalog() {
    // The last module loaded is unloaded first.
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
        // Read directly after the load, before the end of the block runs more code that could
        // change the thread's error.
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
    // The version is settled before any class is asked for, so a module built for another
    // interface gets no further than this call.
    const std::uint32_t built = CallPlugin(path, "LibVersion", [&] { return exports.version(); });
    if (built != PLUGIN_INTERFACE_VERSION) {
        problem = path + ": built for plug-in interface version " + std::to_string(built) +
                  ", this host needs " + std::to_string(PLUGIN_INTERFACE_VERSION);
        Unload(path, handle);
        return false;
    }
    auto module = std::make_unique<PluginModule>();
    const int count = CallPlugin(path, "LibNumberClasses", [&] { return exports.numberClasses(); });
    // A count of zero skips the loop, and the module is kept without classes.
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
        // Identifiers are how the host tells classes apart, in saved scenes too: a second
        // module offering one would take the first one's place silently.
        const PluginClass taken = FindClassId(descriptor.ClassID());
        // The search covers only the modules already kept, as this one joins the list at the end.
        if (taken.descriptor) {
            problem = path + ": class " + ClassNameText(descriptor) + " has class id " +
                      ClassIdText(descriptor.ClassID()) + ", the id of class " +
                      ClassNameText(taken.descriptor) + " in " + taken.module->path +
                      ", which loaded first and is kept";
            // The same text is returned as the problem and also kept, so that a caller can report
            // id clashes apart from other load failures, as AboutCommand does.
            takenClassIds.push_back(problem);
            FreeLibrary(handle);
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
    // Only here does the module become visible to the searches; a return before this point leaves
    // the list as it was.
    modules.push_back(std::move(module));
    return true;
}

// Returns how many modules loaded. Zero can mean an unreadable folder or one without plug-ins;
// only the first adds a problem for the folder itself.
int PluginCatalog::LoadFolder(const std::string& folder, std::vector<std::string>& problems) {
    std::vector<std::wstring> names;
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
    // FindFirstFileW has already delivered the first entry, so it is examined before the next one
    // is asked for.
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            HasPluginExtension(Utf8FromWide(found.cFileName))) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Wine lists in the order of the Unix folder, which is no order at all.
    std::sort(names.begin(), names.end(), ListedBefore);

    int loaded = 0;
    // A module that fails is noted and the rest still load. The order matters beyond looks: of two
    // modules that offer the same class id, the one sorted first is kept.
    for (const std::wstring& name : names) {
        std::string problem;
        if (LoadModule(JoinPath(folder, Utf8FromWide(name)), problem)) {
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

// The modules are held by pointer, so a result stays valid while more are loaded, until the
// catalog is destroyed.
const PluginModule* PluginCatalog::Module(int index) const {
    if (index < 0 || index >= ModuleCount()) {
        return nullptr;
    }
    return modules[static_cast<std::size_t>(index)].get();
}

// Both halves of the id must match. Without a match the result is an empty PluginClass, which
// callers recognise by its descriptor testing false.
PluginClass PluginCatalog::FindClassId(ClassId id) const {
    for (const auto& module : modules) {
        for (const PluginDescriptor& descriptor : module->classes) {
            const ClassId other = descriptor.ClassID();
            if (other.PartA() == id.PartA() && other.PartB() == id.PartB()) {
                return {module.get(), descriptor};
            }
        }
    }
    return {};
}

const std::vector<std::string>& PluginCatalog::TakenClassIds() const {
    return takenClassIds;
}

PluginClass PluginCatalog::FindClass(const std::string& name) const {
    for (const auto& module : modules) {
        for (std::size_t i = 0; i < module->classes.size(); ++i) {
            const bool named =
                CallPlugin(module->path, "ClassName of class " + std::to_string(i), [&] {
                    // The comparison happens inside the call too, since the text belongs to the
                    // module. It is exact, case included, and a class without a name matches
                    // nothing.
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
