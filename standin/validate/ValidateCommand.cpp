#include "validate/ValidateCommand.h"

#include <fstream>
#include <windows.h>

#include "standin/ExitCodes.h"
#include "standin/ProgramOutput.h"
#include "standin/WideText.h"
#include "validate/ChildRun.h"
#include "validate/ReportLines.h"
#include "validate/ValidateOptions.h"

namespace {

std::string FullPath(const std::string& path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(WideFromUtf8(path).c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? Utf8FromWide(full, length) : path;
}

class Report {
public:
    explicit Report(std::ofstream* log) : log(log) {}

    void Line(const std::string& text) {
        SayText(Channel::Out, text + "\n");
        if (log != nullptr) {
            *log << text << "\n";
            log->flush();
        }
    }

private:
    std::ofstream* log;
};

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
    std::ofstream log;
    if (!options.log.empty()) {
        log.open(WideFromUtf8(options.log).c_str(), std::ios::binary | std::ios::trunc);
        if (!log) {
            Say(Channel::Err, "validate: cannot write the log %s\n", options.log.c_str());
            return EXIT_USAGE;
        }
    }
    const std::uint64_t seed = options.seedGiven ? options.seed : ClockSeed();
    const std::string module = FullPath(options.module);
    Report report(log.is_open() ? &log : nullptr);
    report.Line("validate " + module + ": level " + std::to_string(options.level) + ", seed " +
                std::to_string(seed));
    const ULONGLONG start = GetTickCount64();
    int passed = 0, failed = 0, skipped = 0, notRun = 0;
    for (const CheckDefinition& check : CheckList()) {
        if (check.firstLevel > options.level) {
            ++notRun;
            report.Line("[ -- ] " + std::to_string(check.number) + " " + check.name +
                        ": from level " + std::to_string(check.firstLevel));
            continue;
        }
        const ChildOutcome outcome = RunCheckInChild(check, module, options.level, seed);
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
