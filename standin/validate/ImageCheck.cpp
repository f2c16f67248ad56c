#include <algorithm>
#include <cctype>
#include <set>

#include "validate/CheckList.h"
#include "validate/FilterVtableComparison.h"
#include "validate/MsvcNames.h"
#include "validate/PeFile.h"
#include "validate/ProgramPath.h"

namespace {

const char* const HOST_LIBRARIES[] = {"core.dll", "geom.dll", "util.dll", "bmm.dll", "flt.dll"};
const char* const PLUGIN_EXPORTS[] = {"LibDescription", "LibNumberClasses", "LibClassDesc",
                                      "LibVersion"};
// Enough to see what is wrong; the rest is counted.
constexpr int MISSING_SHOWN = 20;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsHostLibrary(const std::string& name) {
    const std::string lower = Lower(name);
    return std::any_of(std::begin(HOST_LIBRARIES), std::end(HOST_LIBRARIES),
                       [&](const char* library) { return lower == library; });
}

bool CheckHeaders(const PeFile& file, CheckReporter& report) {
    bool good = true;
    if (file.machine != IMAGE_FILE_MACHINE_I386) {
        report.Fail("machine", Hex(file.machine), Hex(IMAGE_FILE_MACHINE_I386) + " (i386)");
        good = false;
    }
    if (file.optionalMagic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        report.Fail("optional header", Hex(file.optionalMagic),
                    Hex(IMAGE_NT_OPTIONAL_HDR32_MAGIC) + " (PE32)");
        good = false;
    }
    if ((file.characteristics & IMAGE_FILE_DLL) == 0) {
        report.Fail("file characteristics", Hex(file.characteristics),
                    "the DLL flag " + Hex(IMAGE_FILE_DLL));
        good = false;
    }
    return good;
}

bool CheckExports(const PeFile& file, CheckReporter& report) {
    std::string missing;
    for (const char* name : PLUGIN_EXPORTS) {
        if (std::find(file.exportNames.begin(), file.exportNames.end(), name) ==
            file.exportNames.end()) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    if (missing.empty()) {
        return true;
    }
    report.Fail("exports by name",
                file.exportNames.empty()
                    ? "none"
                    : std::to_string(file.exportNames.size()) + " without " + missing,
                "LibDescription, LibNumberClasses, LibClassDesc and LibVersion");
    return false;
}

struct HostLibrary {
    bool read = false;
    std::string problem;
    std::set<std::string> names;
    std::uint32_t ordinalBase = 0;
    std::uint32_t functionCount = 0;
};

bool Offers(const HostLibrary& library, const PeImport& import) {
    if (import.ordinal >= 0) {
        const auto ordinal = static_cast<std::uint32_t>(import.ordinal);
        return ordinal >= library.ordinalBase &&
               ordinal - library.ordinalBase < library.functionCount;
    }
    return library.names.count(import.name) != 0;
}

// A folder holding the host's five libraries: ours, beside the program, or a host's own.
struct LibraryFolder {
    std::string path;
    std::string whose; // "our" or "the host's"
    std::string where; // how the report places the folder
};

// Each function the module takes from the host's libraries must be in the folder's, or the
// loader refuses the module.
bool CheckImports(const PeFile& file, const LibraryFolder& folder, CheckReporter& report,
                  int& fromHost) {
    std::vector<std::pair<std::string, HostLibrary>> libraries;
    for (const char* name : HOST_LIBRARIES) {
        HostLibrary library;
        PeFile read;
        report.Step("read " + folder.whose + " " + name);
        if (ReadPeFile(folder.path + "\\" + name, read, library.problem)) {
            library.read = true;
            library.names.insert(read.exportNames.begin(), read.exportNames.end());
            library.ordinalBase = read.ordinalBase;
            library.functionCount = read.functionCount;
        }
        libraries.emplace_back(name, library);
    }
    int missing = 0;
    fromHost = 0;
    for (const PeImport& import : file.imports) {
        if (!IsHostLibrary(import.library)) {
            continue;
        }
        ++fromHost;
        const std::string lower = Lower(import.library);
        const auto library = std::find_if(libraries.begin(), libraries.end(),
                                          [&](const auto& entry) { return entry.first == lower; });
        if (!library->second.read) {
            report.Fail(folder.whose + " " + lower + folder.where + " cannot be read (" +
                        library->second.problem + "), so " + DescribeImport(import) +
                        " cannot be checked");
            ++missing;
            continue;
        }
        if (Offers(library->second, import)) {
            continue;
        }
        if (++missing <= MISSING_SHOWN) {
            report.Fail("import from " + lower, DescribeImport(import),
                        "a function " + folder.whose + " " + lower + " exports");
        }
    }
    if (missing > MISSING_SHOWN) {
        report.Fail(std::to_string(missing - MISSING_SHOWN) + " more imports missing");
    }
    return missing == 0;
}

} // namespace

void ImageCheck(CheckContext& context) {
    CheckReporter& report = context.report;
    report.Step("read the file");
    PeFile file;
    std::string problem;
    if (!ReadPeFile(context.module, file, problem)) {
        report.Fail("file", problem, "a PE32 i386 DLL");
        return;
    }
    if (!CheckHeaders(file, report)) {
        return;
    }
    const bool exports = CheckExports(file, report);
    int fromHost = 0;
    const bool imports = CheckImports(file, {RunningProgramFolder(), "our", " beside the program"},
                                      report, fromHost);
    if (exports && imports) {
        report.Note("PE32 i386 DLL; the four exports by name; " + std::to_string(fromHost) +
                    " functions imported from the host's libraries, all in ours");
    }
    if (context.hostFolder.empty()) {
        return;
    }
    const std::string& host = context.hostFolder;
    if (CheckImports(file, {host, "the host's", " in " + host}, report, fromHost)) {
        report.Note("all exported by the host's libraries in " + host + " too");
    }
    if (exports) {
        CompareFilterVtables(file, context);
    }
}
