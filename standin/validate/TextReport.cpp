/*
 * Turns a validation run into the lines of its text report. HeaderLines is built from the settings
 * before a check has run, CheckLines from one finished result, and ResultLine from the whole run
 * once its seconds are set. The functions return text and print nothing, so the caller decides
 * where and when the lines go. StatusMark, Seconds and Duration give them a common form for
 * statuses and times.
 */
#include "validate/TextReport.h"

#include <cctype>
#include <cstdio>

#include "validate/CrashFrames.h"
#include "validate/ValidatorIdentity.h"

namespace {

// Works on its own copy, so the caller's text stays as it was. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF, which a plain char can hold.
std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string TimeLine(const RenderTime& time) {
    // A size of 0 by 0 marks a time taken over the seeded cases, so the line says that in place of
    // a frame size.
    const bool seeded = time.width == 0 && time.height == 0;
    return "time of class " + std::to_string(time.classIndex) +
           (seeded ? " over seeded cases" : " at " + RenderTimeFrames(time)) + ": median " +
           Duration(time.medianSeconds) + ", slowest " + Duration(time.slowestSeconds) +
           (time.slowestCase >= 0 ? " (seeded case " + std::to_string(time.slowestCase) + ")"
                                  : "") +
           ", " + std::to_string(time.renders) + (time.renders == 1 ? " render" : " renders");
}

} // namespace

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string Duration(double seconds) {
    char text[32];
    // The unit is chosen before rounding: 0.001 gives "1.00 ms", while 0.00099999 is still below
    // the limit and gives "1000.0" microseconds. The micro sign is spelled as its two UTF-8 bytes,
    // so it does not depend on the encoding of the source.
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.1f \xC2\xB5s", seconds * 1e6);
    } else if (seconds < 1.0) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    }
    return text;
}

std::string StatusMark(CheckStatus status) {
    const std::string name = StatusName(status);
    return "[" + (Fails(status) ? Upper(name) : name) + "]";
}

std::vector<std::string> HeaderLines(const ValidationRun& run) {
    std::string how = "level " + std::to_string(run.level) + ", seed " + std::to_string(run.seed);
    if (run.cases.shuffle) {
        how += ", checks and cases shuffled";
    }
    if (run.cases.repeat > 1) {
        how += ", each case " + std::to_string(run.cases.repeat) + " times";
    }
    if (run.warningsFail) {
        how += ", warnings fail";
    }
    // Case 0 is a real case, so a negative number stands for no single case asked for.
    if (run.request.seededCase >= 0) {
        how += ", seeded case " + std::to_string(run.request.seededCase) + " alone";
    }
    if (!run.request.artefacts.empty()) {
        how += ", artefacts in " + run.request.artefacts;
    }
    if (!run.hostFolder.empty()) {
        how += ", host " + run.hostFolder;
    }
    const RegressionRun& regression = run.regression;
    if (!regression.mode.empty()) {
        how += (regression.mode == "record" ? ", record into " : ", compare with ") +
               regression.folder;
    }
    const ModuleFacts& module = run.module;
    std::vector<std::string> lines = {
        "validate " + module.path + ": " + how,
        "module: " +
            (module.read ? std::to_string(module.size) + " bytes, SHA-256 " + module.sha256
                         : "cannot be read (" + module.problem + ")") +
            "; validator: " + VALIDATOR_NAME + " " + VALIDATOR_VERSION};
    // Only a comparison has the facts of an earlier module to show, so other runs have two header
    // lines and this one has three.
    if (regression.mode == "compare") {
        const ModuleFacts& recorded = regression.recorded;
        lines.push_back("recorded: " + recorded.path + ", " + std::to_string(recorded.size) +
                        " bytes, SHA-256 " + recorded.sha256 +
                        "; validator: " + regression.recordedBy);
    }
    return lines;
}

std::vector<std::string> CheckLines(const CheckResult& result) {
    std::string line = StatusMark(result.status) + " " + std::to_string(result.number) + " " +
                       result.name + ": " + result.summary;
    if (result.ran) {
        line += " (" + Seconds(result.seconds) + ")";
    }
    std::vector<std::string> lines = {line};
    // The frames go directly below the check's line, as StackReportLines gives them, with no
    // indent added here.
    for (const std::string& frame : StackReportLines(result.stack)) {
        lines.push_back(frame);
    }
    for (const Finding& finding : result.findings) {
        lines.push_back(std::string("       ") +
                        (finding.kind == Finding::Kind::Warning ? "warning: " : "") +
                        FindingText(finding));
        if (!finding.replay.empty()) {
            lines.push_back("       replay: " + finding.replay);
        }
    }
    for (const RenderTime& time : result.renderTimes) {
        lines.push_back("       " + TimeLine(time));
    }
    return lines;
}

std::string ResultLine(const ValidationRun& run) {
    std::string counts;
    // A status that no check has is listed too, with a count of 0.
    for (const CheckStatus status : ALL_STATUSES) {
        counts += (counts.empty() ? "" : ", ") + std::to_string(run.Count(status)) + " " +
                  StatusName(status);
    }
    return "result: " + Verdict(run) + " - " + counts + " (" + Seconds(run.seconds) + ")";
}
