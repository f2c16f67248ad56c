#include "validate/JsonReport.h"

#include <nlohmann/json.hpp>

#include "validate/CrashFrames.h"
#include "validate/ValidatorIdentity.h"

namespace {

using Json = nlohmann::ordered_json;

// A case's number and its seed for a seeded case, and its round of --repeat; null outside.
void PutMark(Json& object, const CaseMark& mark, std::uint64_t seed) {
    object["case"] = mark.seededCase >= 0 ? Json(mark.seededCase) : Json(nullptr);
    object["seed"] = mark.seededCase >= 0 ? Json(seed) : Json(nullptr);
    object["round"] = mark.round > 0 ? Json(mark.round) : Json(nullptr);
}

Json TextOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

Json FindingJson(const Finding& finding, std::uint64_t seed) {
    const bool detailed = !finding.seen.empty() || !finding.expected.empty();
    Json json;
    json["kind"] = finding.kind == Finding::Kind::Warning ? "warn" : "fail";
    json["text"] = FindingText(finding);
    json["what"] = finding.what;
    json["seen"] = detailed ? Json(finding.seen) : Json(nullptr);
    json["expected"] = detailed ? Json(finding.expected) : Json(nullptr);
    PutMark(json, finding.mark, seed);
    json["replay"] = TextOrNull(finding.replay);
    return json;
}

Json RenderTimeJson(const RenderTime& time, std::uint64_t seed) {
    const bool seeded = time.width == 0 && time.height == 0;
    Json json;
    json["class"] = time.classIndex;
    json["frames"] = RenderTimeFrames(time);
    json["width"] = seeded ? Json(nullptr) : Json(time.width);
    json["height"] = seeded ? Json(nullptr) : Json(time.height);
    json["renders"] = time.renders;
    json["medianSeconds"] = time.medianSeconds;
    json["slowestSeconds"] = time.slowestSeconds;
    json["slowestCase"] = time.slowestCase >= 0 ? Json(time.slowestCase) : Json(nullptr);
    json["slowestCaseSeed"] = time.slowestCase >= 0 ? Json(seed) : Json(nullptr);
    return json;
}

// A frame of a crash's stack: how it was found, its module and offset there (outside every
// module, none and the address), and the nearest export below it with the distance from it.
Json FrameJson(const StackFrame& frame) {
    const bool inModule = frame.module[0] != '\0';
    const bool named = inModule && frame.exportName[0] != '\0';
    Json json;
    json["text"] = FrameText(frame);
    json["found"] = FrameFoundName(frame.found);
    json["module"] = inModule ? Json(frame.module) : Json(nullptr);
    json["offset"] = frame.offset;
    json["export"] = named ? Json(frame.exportName) : Json(nullptr);
    json["distance"] = named ? Json(frame.exportOffset) : Json(nullptr);
    return json;
}

Json CheckJson(const CheckResult& check, std::uint64_t seed) {
    Json json;
    json["number"] = check.number;
    json["name"] = check.name;
    json["level"] = check.level;
    json["status"] = StatusName(check.status);
    json["seconds"] = check.ran ? Json(check.seconds) : Json(nullptr);
    json["summary"] = check.summary;
    json["reason"] = TextOrNull(check.reason);
    json["exitCode"] = check.ran ? Json(check.exitCode) : Json(nullptr);
    if (check.ran && !check.step.empty()) {
        Json step;
        step["text"] = check.step;
        PutMark(step, check.stepMark, seed);
        json["lastStep"] = step;
    } else {
        json["lastStep"] = nullptr;
    }
    json["notes"] = check.notes;
    json["findings"] = Json::array();
    for (const Finding& finding : check.findings) {
        json["findings"].push_back(FindingJson(finding, seed));
    }
    json["renderTimes"] = Json::array();
    for (const RenderTime& time : check.renderTimes) {
        json["renderTimes"].push_back(RenderTimeJson(time, seed));
    }
    json["stack"] = Json::array();
    for (const StackFrame& frame : check.stack) {
        json["stack"].push_back(FrameJson(frame));
    }
    return json;
}

// What --record or --compare was asked, and for a compare the module the record was made of;
// null for a run of the checks.
Json RegressionJson(const RegressionRun& regression) {
    if (regression.mode.empty()) {
        return nullptr;
    }
    Json json;
    json["mode"] = regression.mode;
    json["folder"] = regression.folder;
    json["set"] = {{"name", regression.set}, {"casesPerClass", regression.casesPerClass}};
    if (regression.mode == "compare") {
        const ModuleFacts& recorded = regression.recorded;
        json["recorded"] = {{"path", recorded.path},
                            {"size", recorded.size},
                            {"sha256", recorded.sha256},
                            {"validator", regression.recordedBy}};
    } else {
        json["recorded"] = nullptr;
    }
    return json;
}

} // namespace

std::string JsonReport(const ValidationRun& run) {
    Json json;
    json["validator"] = {{"name", VALIDATOR_NAME}, {"version", VALIDATOR_VERSION}};
    const ModuleFacts& module = run.module;
    json["module"] = {{"path", module.path},
                      {"size", module.read ? Json(module.size) : Json(nullptr)},
                      {"sha256", module.read ? Json(module.sha256) : Json(nullptr)},
                      {"problem", TextOrNull(module.problem)}};
    json["hostFolder"] = TextOrNull(run.hostFolder);
    json["case"] = run.request.seededCase >= 0 ? Json(run.request.seededCase) : Json(nullptr);
    json["artefacts"] = TextOrNull(run.request.artefacts);
    json["regression"] = RegressionJson(run.regression);
    json["started"] = run.started;
    json["level"] = run.level;
    json["seed"] = run.seed;
    json["repeat"] = run.cases.repeat;
    json["shuffle"] = run.cases.shuffle;
    json["warningsFail"] = run.warningsFail;
    json["only"] = run.only;
    json["skip"] = run.skip;
    json["checks"] = Json::array();
    for (const CheckResult& check : run.checks) {
        json["checks"].push_back(CheckJson(check, run.seed));
    }
    Json counts;
    for (const CheckStatus status : ALL_STATUSES) {
        counts[StatusName(status)] = run.Count(status);
    }
    json["result"] = {{"verdict", Verdict(run)},
                      {"safe", run.Safe()},
                      {"exitCode", run.ExitCode()},
                      {"counts", counts}};
    json["seconds"] = run.seconds;
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
