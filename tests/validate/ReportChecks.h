#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StrictXml.h"
#include "ValidateRun.h"

// What a test asks of a run of validate; the arguments are made from it, and the reports are
// held against it.
struct AskedRun {
    std::string module;
    int level = 3;
    std::uint64_t seed = 1;
    int repeat = 1;
    bool shuffle = false;
    bool warningsFail = false;
    std::vector<std::string> only; // as the reports name them: the checks' names
    std::vector<std::string> skip;
    std::string log;           // the --log file, if any
    std::string hostDir;       // the --host-dir folder, if any
    long long seededCase = -1; // --case, if given
    std::string artefacts;     // the --artefacts folder, if any
};

// A run with its text report and its JSON and JUnit reports read back.
struct ReportedRun {
    ValidateRun run;
    nlohmann::json json;
    XmlElement junit;
};

// A path in full, as the validator names a module or a folder.
std::string FullPath(const std::string& path);

// Runs validate as asked, with --json and --junit into the folder, and reads both back; a
// report that is missing or does not parse is a test failure.
ReportedRun RunWithReports(const AskedRun& asked, const std::string& folder);

// Holds every field of both reports against the text report, the module's file (its full
// path, its size, the SHA-256 that the build worked out), what was asked, the check table and
// the exit code: the three reports are one run's results.
void ExpectReportsHoldTheRun(const ReportedRun& reported, const AskedRun& asked);

// The JSON object of the check numbered; an empty object, and a test failure, when the report
// has none.
const nlohmann::json& CheckJson(const ReportedRun& reported, int number);
// The check numbers in the order the JSON report gives them.
std::vector<int> CheckOrder(const ReportedRun& reported);
