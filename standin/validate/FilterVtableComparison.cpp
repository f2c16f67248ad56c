#include "validate/FilterVtableComparison.h"

#include <cstring>

#include "ClassDescriptor.h"
#include "validate/MemoryProbe.h"
#include "validate/ModuleUnderTest.h"
#include "validate/MsvcNames.h"

namespace {

constexpr char HOST_LIBRARY[] = "flt.dll";
constexpr char HOST_VTABLE[] = "??_7ImageFilter@@6B@";
// An incremental link puts a jump of its own before each function; longer chains are no link.
constexpr int JUMPS_FOLLOWED = 4;

bool FromHostLibrary(const PeImport& import) {
    return _stricmp(import.library.c_str(), HOST_LIBRARY) == 0;
}

// The import of flt.dll that the code at address jumps through (jmp [slot], the linker's
// thunk for a function imported into a vtable), or null when it is no such jump.
const PeImport* ThunkImport(const PeFile& module, HMODULE base, const void* address) {
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
    for (int jump = 0; jump <= JUMPS_FOLLOWED; ++jump) {
        const auto* code = reinterpret_cast<const unsigned char*>(at);
        if (Readable(code, 5) && code[0] == 0xE9) {
            std::int32_t distance = 0;
            std::memcpy(&distance, code + 1, sizeof distance);
            at += 5 + static_cast<std::uintptr_t>(distance);
            continue;
        }
        if (!Readable(code, 6) || code[0] != 0xFF || code[1] != 0x25) {
            return nullptr;
        }
        std::uint32_t slot = 0;
        std::memcpy(&slot, code + 2, sizeof slot);
        const std::uint32_t relative =
            slot - static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(base));
        for (const PeImport& import : module.imports) {
            if (import.slot == relative && FromHostLibrary(import)) {
                return &import;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// What the host's vtable holds in a slot, by every name exported at that address.
std::string HostFunction(const PeFile& host, std::uint32_t word) {
    const std::vector<std::string> names = word >= host.imageBase
                                               ? NamesExportedAt(host, word - host.imageBase)
                                               : std::vector<std::string>();
    if (names.empty()) {
        return "the host's function at " + Hex(word) + ", which its flt.dll exports by no name";
    }
    std::string text = "the host's " + DecoratedAndReadable(names[0]);
    for (std::size_t i = 1; i < names.size(); ++i) {
        text += (i == 1 ? ", folded with " : " and ") + DecoratedAndReadable(names[i]);
    }
    return text;
}

struct HostVtable {
    const PeFile& flt;
    std::uint32_t address;
};

// Compares the slots that the filter of one class keeps from the host; how many it keeps.
int CompareClass(const PluginDescriptor& descriptor, const std::string& what, const PeFile& module,
                 HMODULE base, const HostVtable& host, CheckContext& context) {
    CheckReporter& report = context.report;
    const std::string create = what + " Create(FALSE)";
    report.Step(create);
    std::unique_ptr<PluginFilter> filter;
    {
        WatchedCall watched(context.watchdog, create, CALL_LIMIT_MS);
        filter = descriptor.Create(FALSE);
    }
    if (!filter) {
        report.Fail(create, "null", "a filter, whose vtable is compared with the host's");
        return 0;
    }
    if (!VtableLooksSane(filter->Handle(), IMAGE_FILTER_SLOTS, create + "'s filter", report)) {
        // Deleting it would run whatever the slot points at.
        static_cast<void>(filter.release());
        return 0;
    }
    report.Step(what + " compare the filter's vtable with the host's");
    void* const* slots = *reinterpret_cast<void* const* const*>(filter->Handle());
    int kept = 0;
    for (int slot = 0; slot < IMAGE_FILTER_SLOTS; ++slot) {
        const PeImport* import = ThunkImport(module, base, slots[slot]);
        if (import == nullptr) {
            continue;
        }
        ++kept;
        const std::string where = what + " ImageFilter vtable slot " + std::to_string(slot);
        const std::string expected =
            DescribeImport(*import) + ", which the filter imports for that slot";
        std::uint32_t word = 0;
        if (!ReadImageWord(host.flt, host.address + 4 * slot, word)) {
            report.Fail(where, "no such slot in the host's vtable, which ends with its file",
                        expected);
            continue;
        }
        const std::uint32_t imported = ExportAddress(host.flt, *import);
        if (imported == 0 || word < host.flt.imageBase || word - host.flt.imageBase != imported) {
            report.Fail(where, HostFunction(host.flt, word), expected);
        }
    }
    report.Step(what + " delete the filter");
    WatchedCall watched(context.watchdog, what + " delete the filter", CALL_LIMIT_MS);
    filter.reset();
    return kept;
}

} // namespace

void CompareFilterVtables(const PeFile& module, CheckContext& context) {
    CheckReporter& report = context.report;
    bool imports = false;
    for (const PeImport& import : module.imports) {
        imports = imports || FromHostLibrary(import);
    }
    if (!imports) {
        report.Note("nothing imported from flt.dll, so no slot of ImageFilter's vtable to compare");
        return;
    }
    report.Step("read the host's flt.dll");
    PeFile flt;
    std::string problem;
    if (!ReadPeFile(context.hostFolder + "\\" + HOST_LIBRARY, flt, problem)) {
        return; // the import check has said so
    }
    const std::uint32_t vtable = ExportAddress(flt, PeImport{HOST_LIBRARY, HOST_VTABLE});
    if (vtable == 0) {
        report.Note("the host's flt.dll exports no ImageFilter vtable to compare slots with");
        return;
    }
    report.Step("load the module");
    ModuleUnderTest loaded(context.module);
    if (!loaded.Ready(problem)) {
        report.Fail("ImageFilter vtable slots kept from the host", problem,
                    "the module loaded, to create its filters");
        return;
    }
    report.Step("collect the classes");
    const std::vector<PluginDescriptor> classes = ModuleClasses(loaded);
    const int findings = report.Findings();
    int kept = 0;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string what = "class " + std::to_string(i);
        report.Step(what + " SuperClass");
        if (classes[i] && classes[i].SuperClass() == IMAGE_FILTER_SUPER_CLASS) {
            kept += CompareClass(classes[i], what, module, loaded.Handle(), {flt, vtable}, context);
        }
    }
    if (report.Findings() == findings) {
        report.Note("the host's ImageFilter vtable agrees at the " + std::to_string(kept) +
                    " slots the filters keep from the host");
    }
}
