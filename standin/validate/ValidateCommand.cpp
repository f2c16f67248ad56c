#include "validate/ValidateCommand.h"

#include <windows.h>

#include "standin/ExitCodes.h"
#include "standin/ProgramOutput.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"
#include "validate/ChildRun.h"
#include "validate/ReportLines.h"
#include "validate/ValidateOptions.h"

namespace {

std::string FullPath(const std::string& path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(WideFromUtf8(path).c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? Utf8FromWide(full, length) : path;
}

// The report on the output and, with --log, in the log file as well, each line at once.
class Report {
public:
    Report() = default;
    ~Report() {
        if (log != INVALID_HANDLE_VALUE) {
            CloseHandle(log);
        }
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // False, with the reason, when the log cannot be written.
    bool OpenLog(const std::string& path, std::string& problem) {
        log = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            problem = "cannot write the log " + path + " (" + FileErrorText(error, path) + ")";
            return false;
        }
        return true;
    }
    void Line(const std::string& text) {
        const std::string line = text + "\n";
        SayText(Channel::Out, line);
        DWORD written = 0;
        if (log != INVALID_HANDLE_VALUE) {
            WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        }
    }

private:
    HANDLE log = INVALID_HANDLE_VALUE;
};

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::uint64_t ClockSeed() {
    return (GetTickCount64() * 2654435761u) % 1000000000u ^ GetCurrentProcessId();
}

} // namespace

int ValidateCommand(const std::vector<std::string>& arguments) {
    ValidateOptions options;
    std::string problem;
    if (!ReadValidateOptions(arguments, options, problem)) {
        Say(Channel::Err, "validate: %s\n", problem.c_str());
        PrintValidateUsage(Channel::Err);
        return EXIT_USAGE;
    }
    if (options.help) {
        PrintValidateUsage(Channel::Out);
        return EXIT_DONE;
    }
    Report report;
    if (!options.log.empty() && !report.OpenLog(options.log, problem)) {
        Say(Channel::Err, "validate: %s\n", problem.c_str());
        return EXIT_USAGE;
    }
    const std::uint64_t seed = options.seedGiven ? options.seed : ClockSeed();
    const std::string module = FullPath(options.module);
    std::string hostFolder = options.hostDir.empty() ? "" : FullPath(options.hostDir);
    while (hostFolder.size() > 3 && (hostFolder.back() == '\\' || hostFolder.back() == '/')) {
        hostFolder.pop_back();
    }
    if (!hostFolder.empty() && !IsFolder(hostFolder)) {
        Say(Channel::Err, "validate: --host-dir %s is no folder\n", options.hostDir.c_str());
        return EXIT_USAGE;
    }
    report.Line("validate " + module + ": level " + std::to_string(options.level) + ", seed " +
                std::to_string(seed) + (hostFolder.empty() ? "" : ", host " + hostFolder));
    const ULONGLONG start = GetTickCount64();
    int passed = 0, failed = 0, skipped = 0, notRun = 0;
    for (const CheckDefinition& check : CheckList()) {
        if (check.firstLevel > options.level) {
            ++notRun;
            report.Line("[ -- ] " + std::to_string(check.number) + " " + check.name +
                        ": from level " + std::to_string(check.firstLevel));
            continue;
        }
        const ChildOutcome outcome =
            RunCheckInChild(check, module, options.level, seed, hostFolder);
        for (const std::string& line : ReportLines(check, outcome)) {
            report.Line(line);
        }
        Skipped(outcome) ? ++skipped : Passed(outcome) ? ++passed : ++failed;
    }
    const std::string time = Seconds((GetTickCount64() - start) / 1000.0);
    report.Line("result: " + std::string(failed == 0 ? "safe to load" : "NOT safe to load") +
                " - " + std::to_string(passed) + " passed, " + std::to_string(failed) +
                " failed, " + std::to_string(skipped) + " skipped, " + std::to_string(notRun) +
                " not run at this level (" + time + ")");
    return failed == 0 ? EXIT_DONE : EXIT_FAILED;
}
