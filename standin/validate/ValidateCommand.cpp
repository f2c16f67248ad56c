/*
 * Carries out the validate command from its arguments to its exit code. Options, folders and
 * output files are settled first, so that a usage error comes before any check has run. The
 * settings and results then gather in one ValidationRun, which the text report follows line by
 * line and the JSON and JUnit reports receive whole at the end. A check runs in a child process,
 * and its result joins the run before the next one starts. Recording or comparing a regression set
 * takes the place of the checks.
 */
#include "validate/ValidateCommand.h"

#include <cstdio>
#include <cstring>
#include <windows.h>

#include "standin/ExitCodes.h"
#include "standin/OutputFiles.h"
#include "standin/ProgramOutput.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"
#include "validate/CaseArtefacts.h"
#include "validate/CheckDependencies.h"
#include "validate/CheckVerdict.h"
#include "validate/ChildRun.h"
#include "validate/DialogDriver.h"
#include "validate/JsonReport.h"
#include "validate/JunitReport.h"
#include "validate/RegressionCheck.h"
#include "validate/RegressionSet.h"
#include "validate/TextReport.h"
#include "validate/ValidateOptions.h"

namespace {

std::string FullPath(const std::string& path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(WideFromUtf8(path).c_str(), MAX_PATH, full, nullptr);
    // When the buffer is too small, GetFullPathNameW returns the size it needs, and on failure 0.
    // In both cases the path is given back as it came.
    return length > 0 && length < MAX_PATH ? Utf8FromWide(full, length) : path;
}

// The text report on the output and, with --log, in the log file as well, each line at once.
class TextOutput {
public:
    TextOutput() = default;
    ~TextOutput() {
        if (log != INVALID_HANDLE_VALUE) {
            CloseHandle(log);
        }
    }
    // The object owns the log's handle, and a copy would close it a second time.
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // False, with the reason, when the log cannot be written.
    bool OpenLog(const std::string& path, std::string& problem) {
        // An existing log is emptied. Others may read the file while the run is still writing it.
        log = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE) {
            // Read at once, because the calls that build the message could replace the thread's
            // last error.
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
    void Lines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            Line(line);
        }
    }

private:
    HANDLE log = INVALID_HANDLE_VALUE;
};

// A report file of the run, opened before the checks run so that a path that cannot be
// written is a usage error at once, and written whole when the run ends.
class ReportFile {
public:
    bool Open(const std::string& path, std::string& problem) {
        // An empty path means that the report was not asked for; Open and Write then succeed
        // without touching the file.
        wanted = !path.empty();
        return !wanted || file.Open(path, problem);
    }
    bool Write(const std::string& text, std::string& problem) {
        // Commit is reached only after the whole text was written, so a failed write is never
        // committed.
        return !wanted || (file.Write(text.data(), text.size(), problem) && file.Commit(problem));
    }
    bool Wanted() const { return wanted; }

private:
    bool wanted = false;
    PartialFile file;
};

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    // The value for a failed call has all its bits set, the folder bit included, so it must be
    // ruled out before that bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// --host-dir's folder in full, without a trailing separator (a drive's root keeps its own);
// false when it names no folder.
bool HostFolder(const std::string& given, std::string& folder) {
    folder = given.empty() ? "" : FullPath(given);
    // "C:\work\" becomes "C:\work", while "C:\" has just three characters and stays. An empty
    // folder skips the loop and counts as valid, since the option may be left out.
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder.empty() || IsFolder(folder);
}

std::uint64_t ClockSeed() {
    // The exclusive or comes last, because % binds tighter than ^. Two runs that start at the same
    // tick thus still get different seeds from their process ids.
    return (GetTickCount64() * 2654435761u) % 1000000000u ^ GetCurrentProcessId();
}

std::string UtcNow() {
    SYSTEMTIME now = {};
    GetSystemTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02uZ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// Why the machine cannot give the check what it declares it needs; empty when it can.
std::string MissingNeed(const CheckDefinition& check) {
    if (check.needs.display) {
        // Asked at the first check that needs a display and kept for the rest of the process.
        static const bool display = DialogsCanOpen();
        if (!display) {
            return "needs a display, and no dialog can open here";
        }
    }
    return "";
}

// Looks for a reason not to run the check before starting a child for it: the selection, then
// earlier failures, then the machine. The first two give the status NotRun, the last gives Skip.
// Earlier failures are looked up in run.checks, so a check that others wait on has to come before
// them in the order.
CheckResult RunCheck(const CheckDefinition& check, const ValidateOptions& options,
                     const ValidationRun& run) {
    const std::string leftOut = LeftOutBecause(check, options.selection);
    if (!leftOut.empty()) {
        return CheckNotRun(check, CheckStatus::NotRun, leftOut);
    }
    const std::string waiting = WaitedOnFailure(check, run.checks);
    if (!waiting.empty()) {
        return CheckNotRun(check, CheckStatus::NotRun, waiting);
    }
    const std::string missing = MissingNeed(check);
    if (!missing.empty()) {
        return CheckNotRun(check, CheckStatus::Skip, missing);
    }
    const ChildOutcome outcome = RunCheckInChild(check, run.module.path, run.level, run.seed,
                                                 run.cases, run.hostFolder, run.request);
    CheckResult result =
        CheckResultOf(check, outcome, run.warningsFail, CheckTimeLimitMs(check, run.cases));
    // --case runs the render check's seeded cases only; the settings check numbers its random
    // blocks from the seed as well, and those it does not run.
    const bool replayable = std::strcmp(check.name, RENDER_CHECK_NAME) == 0;
    for (Finding& finding : result.findings) {
        // Warnings, and failures outside a seeded case, have no single case to run again and keep
        // an empty replay.
        if (replayable && finding.kind == Finding::Kind::Failure && finding.mark.seededCase >= 0) {
            finding.replay = ReplayCommand(run.module.path, finding.mark.seededCase, run.seed,
                                           run.level, run.cases.repeat);
        }
    }
    return result;
}

// Also used when a report cannot be written at the end, so that ends with the usage code as well.
int UsageProblem(const std::string& problem) {
    Say(Channel::Err, "validate: %s\n", problem.c_str());
    return EXIT_USAGE;
}

// The step gets an empty host folder and an empty case request, so those two options have no
// effect on it.
CheckResult RunRegression(const ValidationRun& run) {
    const CheckDefinition& step = run.regression.mode == "record" ? RecordStep() : CompareStep();
    const ChildOutcome outcome =
        RunCheckInChild(step, run.module.path, run.level, run.seed, run.cases, "", CaseRequest{},
                        run.regression.folder);
    return CheckResultOf(step, outcome, run.warningsFail, CheckTimeLimitMs(step, run.cases));
}

// --record's folder, made if missing, or --compare's, which must hold a record of the set;
// false, with the problem, otherwise.
bool PrepareRegression(const ValidateOptions& options, RegressionRun& regression,
                       std::string& problem) {
    const bool record = !options.record.empty();
    regression.mode = record ? "record" : "compare";
    regression.folder = FullPath(record ? options.record : options.compare);
    regression.set = REGRESSION_SET_NAME;
    regression.casesPerClass = REGRESSION_CASES;
    // Recording needs nothing read beforehand, so the recorded module's facts stay empty; only a
    // comparison fills them in.
    if (record) {
        return MakeFolders(regression.folder, problem);
    }
    RecordIndex index;
    if (!IsFolder(regression.folder)) {
        problem = "--compare " + regression.folder + " is no folder";
        return false;
    }
    if (!ReadRegressionRecord(regression.folder, index, problem)) {
        problem = "--compare " + regression.folder + " " + problem;
        return false;
    }
    regression.recorded = index.module;
    regression.recordedBy = index.validator;
    return true;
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
    if (options.list) {
        PrintCheckList(Channel::Out);
        return EXIT_DONE;
    }
    std::string hostFolder;
    if (!HostFolder(options.hostDir, hostFolder)) {
        return UsageProblem("--host-dir " + options.hostDir + " is no folder");
    }
    std::string artefacts;
    if (!options.request.artefacts.empty()) {
        artefacts = FullPath(options.request.artefacts);
        if (!MakeFolders(artefacts, problem)) {
            return UsageProblem("--artefacts: " + problem);
        }
    }
    RegressionRun regression;
    // Folders are made before the log and reports are opened, so these files may lie in a folder
    // that this run creates.
    if ((!options.record.empty() || !options.compare.empty()) &&
        !PrepareRegression(options, regression, problem)) {
        return UsageProblem(problem);
    }
    TextOutput text;
    ReportFile json;
    ReportFile junit;
    // Stops at the first file that cannot be opened, and problem then holds the reason for that
    // one.
    if ((!options.log.empty() && !text.OpenLog(options.log, problem)) ||
        !json.Open(options.json, problem) || !junit.Open(options.junit, problem)) {
        return UsageProblem(problem);
    }
    ValidationRun run;
    run.started = UtcNow();
    run.level = options.selection.level;
    // Whether a seed was given is kept apart from its value, so a seed of 0 can be asked for. A
    // seed from the clock appears in the header, from where the run can be repeated.
    run.seed = options.seedGiven ? options.seed : ClockSeed();
    run.cases = options.cases;
    run.warningsFail = options.warningsFail;
    run.only = CheckNames(options.selection.only);
    run.skip = CheckNames(options.selection.skip);
    // A module that cannot be read does not end the run here; the header gives the reason and the
    // checks follow.
    run.module = ReadModuleFacts(FullPath(options.module));
    run.hostFolder = hostFolder;
    run.request = {options.request.seededCase, artefacts};
    run.regression = regression;
    text.Lines(HeaderLines(run));
    const ULONGLONG start = GetTickCount64();
    if (!regression.mode.empty()) {
        run.checks.push_back(RunRegression(run));
        text.Lines(CheckLines(run.checks.back()));
    }
    const std::vector<CheckDefinition>& checks = CheckList();
    // --record and --compare run instead of the checks.
    const std::vector<std::size_t> order = regression.mode.empty()
                                               ? CheckRunOrder(checks, run.cases.shuffle, run.seed)
                                               : std::vector<std::size_t>{};
    for (const std::size_t at : order) {
        // The check sees the results of those before it, and its own is added once it has ended.
        // Its lines are then printed at once, so the report shows how far a long run has come.
        run.checks.push_back(RunCheck(checks[at], options, run));
        text.Lines(CheckLines(run.checks.back()));
    }
    // Set before the result line and the reports, which show it. A difference of 9400 ticks is 9.4
    // seconds.
    run.seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
    text.Line(ResultLine(run));
    // If the JSON report fails, the JUnit report is not written. Either failure decides the exit
    // code in place of the checks' results.
    if (!json.Write(JsonReport(run), problem) || !junit.Write(JunitReport(run), problem)) {
        return UsageProblem(problem);
    }
    return run.ExitCode();
}
