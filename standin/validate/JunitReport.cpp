/*
 * Builds the whole report as one string: the two opening elements, the properties, then a TestCase
 * for each check in the run's order, and the closing tags. Values that go into attributes pass
 * through XmlText in Attribute, and element content does so in TestCase, so the other functions
 * hand texts over raw. The detail lines come from CheckLines, which keeps the wording the same as
 * in the text report. No state is kept between calls.
 */
#include "validate/JunitReport.h"

#include <cstdio>

#include "standin/PathText.h"
#include "validate/TextReport.h"
#include "validate/ValidatorIdentity.h"
#include "validate/XmlText.h"

namespace {

// The result starts with a space, so attributes can be chained directly after an element's name or
// after each other.
std::string Attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + XmlText(value, XmlPlace::Attribute) + "\"";
}

// Three decimals, rounded: 1.23456 gives "1.235".
std::string Time(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// JUnit's schema takes its timestamp without a zone; the run's is in UTC.
std::string TimestampWithoutZone(const std::string& utc) {
    // "10:15:00Z" becomes "10:15:00"; a text without the Z is returned as it came. The empty test
    // must come first, since back() needs at least one character.
    return !utc.empty() && utc.back() == 'Z' ? utc.substr(0, utc.size() - 1) : utc;
}

std::string Property(const std::string& name, const std::string& value) {
    return "      <property" + Attribute("name", name) + Attribute("value", value) + "/>\n";
}

// The check's lines of the text report after its first: a crash's stack, findings and render
// times.
std::string Details(const CheckResult& check) {
    const std::vector<std::string> lines = CheckLines(check);
    std::string details;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Drops the indentation of the text report. A line must hold something other than a space,
        // as substr throws when given npos.
        details += lines[i].substr(lines[i].find_first_not_of(' ')) + "\n";
    }
    return details;
}

std::string TestCase(const CheckResult& check, const std::string& suite) {
    // A check that did not run gets time 0.000, whatever its seconds hold.
    std::string xml = "    <testcase" +
                      Attribute("name", std::to_string(check.number) + " " + check.name) +
                      Attribute("classname", suite) +
                      Attribute("time", Time(check.ran ? check.seconds : 0.0)) + ">\n";
    const std::string details = Details(check);
    const std::string type = Attribute("type", StatusName(check.status));
    // The grouping of statuses here must match the sums in JunitReport: if a status moves to
    // another element, the failures, errors and skipped counts have to move with it.
    switch (check.status) {
    case CheckStatus::Fail:
        xml += "      <failure" + Attribute("message", check.summary) + type + ">" +
               XmlText(details, XmlPlace::Content) + "</failure>\n";
        break;
    case CheckStatus::Crash:
    case CheckStatus::Hang:
        xml += "      <error" + Attribute("message", check.summary) + type + ">" +
               XmlText(details, XmlPlace::Content) + "</error>\n";
        break;
    case CheckStatus::Skip:
    case CheckStatus::NotRun:
        xml += "      <skipped" + Attribute("message", check.reason) + "/>\n";
        break;
    // Neither adds a result element, so a warning counts as a passed test and shows only in the
    // output below.
    case CheckStatus::Pass:
    case CheckStatus::Warn:
        break;
    }
    xml += "      <system-out>" +
           XmlText(StatusMark(check.status) + " " + check.summary + "\n" + details,
                   XmlPlace::Content) +
           "</system-out>\n";
    return xml + "    </testcase>\n";
}

} // namespace

std::string JunitReport(const ValidationRun& run) {
    const std::string suite = FileNameOf(run.module.path);
    const int tests = static_cast<int>(run.checks.size());
    // Built once for both elements, since the single suite holds all the tests. With 10 checks, of
    // which 1 failed, 1 crashed, 1 hung and 2 were skipped, this gives tests 10, failures 1,
    // errors 2, skipped 2.
    const std::string counts =
        Attribute("tests", std::to_string(tests)) +
        Attribute("failures", std::to_string(run.Count(CheckStatus::Fail))) +
        Attribute("errors",
                  std::to_string(run.Count(CheckStatus::Crash) + run.Count(CheckStatus::Hang))) +
        Attribute("skipped",
                  std::to_string(run.Count(CheckStatus::Skip) + run.Count(CheckStatus::NotRun))) +
        Attribute("time", Time(run.seconds));
    const ModuleFacts& module = run.module;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites" + Attribute("name", std::string(VALIDATOR_NAME)) + counts + ">\n";
    xml += "  <testsuite" + Attribute("name", suite) + counts +
           Attribute("timestamp", TimestampWithoutZone(run.started)) + ">\n";
    xml += "    <properties>\n";
    xml += Property("validator.version", VALIDATOR_VERSION);
    xml += Property("module.path", module.path);
    // Left empty for a file that could not be read, so that it is not taken for one of size 0.
    xml += Property("module.size", module.read ? std::to_string(module.size) : "");
    xml += Property("module.sha256", module.read ? module.sha256 : "");
    xml += Property("level", std::to_string(run.level));
    xml += Property("seed", std::to_string(run.seed));
    xml += Property("repeat", std::to_string(run.cases.repeat));
    xml += Property("shuffle", run.cases.shuffle ? "true" : "false");
    xml += Property("warnings-fail", run.warningsFail ? "true" : "false");
    xml += Property("host-dir", run.hostFolder);
    xml += Property("verdict", Verdict(run));
    xml += "    </properties>\n";
    for (const CheckResult& check : run.checks) {
        xml += TestCase(check, suite);
    }
    return xml + "  </testsuite>\n</testsuites>\n";
}
