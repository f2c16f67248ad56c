/*
 * Runs the validator once with chosen options and checks that its three outputs, the text on its
 * output, the JSON report and the JUnit XML, tell the same story. RunWithReports turns an AskedRun
 * into arguments, starts the run and parses both report files into a ReportedRun.
 * ExpectReportsHoldTheRun then takes the JSON as the pivot: it compares it with what was asked,
 * rebuilds each text line from its fields, and hands the parsed XML to ExpectJunit for the same
 * treatment. The helpers in the unnamed namespace each cover one level of that, from the whole
 * check down to a stack frame or a render time. CheckJson and CheckOrder let a test look at single
 * checks of the parsed JSON.
 */
#include "ReportChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <fstream>
#include <regex>
#include <sstream>

#include "standin/WideText.h"
#include "validate/CheckList.h"
#include "validate/ValidatorIdentity.h"

namespace {

using Json = nlohmann::json;

// The current time in the form the reports use for "started". The fields have a fixed width and
// run from year to second, so comparing two such strings as text compares the times;
// RunWithReports relies on that.
std::string UtcNow() {
    SYSTEMTIME now = {};
    GetSystemTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02uZ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The size in bytes, or -1 when the file's attributes can't be read.
long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data)) {
        return -1;
    }
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined;
    // the shift binds tighter than the |, so the low half is joined last.
    return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// The hash the build worked out for the module (validate-fixtures/module-sha256.txt, one
// "HASH PATH" line per module, the path from the build folder): the longest path that ends
// the module's own.
std::string BuildSha256(const std::string& module) {
    // The path starts from the test program's own folder, so the current folder doesn't matter. If
    // the file can't be opened the loop below doesn't run and the result is empty.
    std::ifstream sums(TestProgramFolder() + "\\..\\validate-fixtures\\module-sha256.txt");
    std::string hash, path, found;
    std::size_t longest = 0;
    while (sums >> hash >> path) {
        // The list may use forward slashes, while the module path compared with it has
        // backslashes.
        std::replace(path.begin(), path.end(), '/', '\\');
        // The leading backslash makes the match begin at a folder or file name: "a.dll" matches
        // "C:\out\a.dll" but not "C:\out\ba.dll".
        const std::string ending = "\\" + path;
        // The size test comes first because the subtraction in compare would wrap around for an
        // ending longer than the module's path. Of two endings that fit, "a.dll" and "sub\a.dll",
        // the longer wins whatever their order in the list.
        if (module.size() >= ending.size() && ending.size() > longest &&
            module.compare(module.size() - ending.size(), ending.size(), ending) == 0) {
            longest = ending.size();
            found = hash;
        }
    }
    return found;
}

// The statuses that the text report writes in capitals and that turn the verdict. A warning isn't
// among them: under --warnings-fail the check's status is already "fail".
bool Failing(const std::string& status) {
    return status == "fail" || status == "crash" || status == "hang";
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for a negative char, which a byte above 0x7F can be, hence the cast
        // to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string OneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string ThreeDecimals(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// A check's lines in the text report: its own line and the indented ones below it.
std::vector<std::string> TextOfCheck(const ValidateRun& run, int number) {
    std::vector<std::string> lines;
    // The whole line is compared, not just the number, so the block starts at exactly the line
    // CheckLine gives. When no line equals it the result is empty, and ExpectCheck stops on that.
    const std::string own = CheckLine(run, number);
    bool inside = false;
    for (const std::string& line : run.lines) {
        if (line == own) {
            inside = true;
            lines.push_back(line);
        } else if (inside && line.rfind("       ", 0) == 0) {
            // Seven spaces mark a line that belongs to the check above it. The first line without
            // them ends the block, so the indented lines of the next check aren't taken in.
            lines.push_back(line);
        } else {
            inside = false;
        }
    }
    return lines;
}

// The seconds a duration such as "1.8 µs" or "12.40 ms" stands for, and half its last digit.
bool ReadDuration(const std::string& text, double& seconds, double& tolerance) {
    double value = 0;
    char unit[8] = {};
    // The width 7 leaves room for the terminating zero in unit. Text after the unit is ignored, so
    // a caller can pass the rest of a whole line.
    if (std::sscanf(text.c_str(), "%lf %7s", &value, unit) != 2) {
        return false;
    }
    std::string u = unit;
    // %s reads up to the next space, so in "12.40 ms, 3 renders" the unit arrives as "ms,".
    if (!u.empty() && u.back() == ',') {
        u.pop_back();
    }
    // The micro sign is two bytes in UTF-8. An unknown unit gets scale 0, which makes the function
    // return false at the end, with both results set to 0.
    const double scale = u == "\xC2\xB5s" ? 1e-6 : u == "ms" ? 1e-3 : u == "s" ? 1.0 : 0.0;
    const std::size_t point = text.find('.');
    // Counts the digits between the point and the first space, so the text must begin with the
    // number. "12.40 ms" has its point at 2 and its space at 5, which gives 2 digits.
    const std::size_t digits = point == std::string::npos ? 0 : text.find(' ') - point - 1;
    seconds = value * scale;
    // A printed value is off by at most half a unit of its last digit. For "12.40 ms" that is 0.5
    // * 0.01 * 0.001 = 0.000005 s; the factor 1.001 leaves a little room for floating-point error
    // right at the edge.
    tolerance = 0.5 * std::pow(10.0, -static_cast<double>(digits)) * scale * 1.001;
    return scale != 0.0;
}

// The number after "seeded case " or "random " in a text; -1 without one.
long long CaseNumberIn(const std::string& text) {
    std::smatch match;
    // Static, so the expression is built once and not for every text. The digits can't carry a
    // sign, which keeps -1 free to mean that there is no number.
    static const std::regex number("(?:seeded case |random )([0-9]+)");
    return std::regex_search(text, match, number) ? std::stoll(match[1]) : -1;
}

// What JSON holds of a text of the text report: bytes that are not UTF-8 (a module's texts in
// its code page) become U+FFFD.
std::string AsJsonHolds(const std::string& text) {
    // Writes the text as JSON and reads it back. The replace handler is what puts U+FFFD in; the
    // default one would throw on such bytes. Valid UTF-8 comes back unchanged, so the function can
    // be applied to any line before comparing it with JSON fields.
    return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace))
        .get<std::string>();
}

// What XML can hold of a JSON text: a control character JSON escaped becomes U+FFFD.
std::string AsXmlHolds(const std::string& text) {
    std::string held;
    for (const char c : text) {
        // Going byte by byte is enough for UTF-8, because the bytes of a longer character are all
        // 0x80 or above. Tab, line feed and carriage return are the control characters below 0x20
        // that XML 1.0 allows.
        const auto byte = static_cast<unsigned char>(c);
        held += byte < 0x20 && c != '\t' && c != '\n' && c != '\r' ? std::string("\xEF\xBF\xBD")
                                                                   : std::string(1, c);
    }
    return held;
}

// Checks the "case", "seed" and "round" fields of a finding or a last step against its wording.
// The number in the text decides whether case and seed must be set or null; the two always go
// together.
void ExpectMark(const Json& object, const std::string& text, const AskedRun& asked) {
    const long long number = CaseNumberIn(text);
    if (number >= 0) {
        EXPECT_EQ(object.at("case"), number) << text;
        EXPECT_EQ(object.at("seed"), asked.seed) << text;
    } else {
        EXPECT_TRUE(object.at("case").is_null()) << text;
        EXPECT_TRUE(object.at("seed").is_null()) << text;
    }
    if (object.at("round").is_null()) {
        // No round means the text came from outside a list of cases, so it may not name a seeded
        // case either, and there is nothing more to compare.
        EXPECT_EQ(number, -1) << "a seeded case outside a list of cases: " << text;
        return;
    }
    const int round = object.at("round");
    EXPECT_GE(round, 1) << text;
    EXPECT_LE(round, asked.repeat) << text;
    // With --repeat a case's name says its round.
    const bool named = text.find(", round " + std::to_string(round)) != std::string::npos;
    // Both directions count: with repeat 3 and round 2 the text must contain ", round 2", and with
    // repeat 1 it must not contain ", round 1".
    EXPECT_EQ(named, asked.repeat > 1) << text;
}

// Compares one entry of "renderTimes" with its line in the text report. A failed ASSERT leaves
// this function but not ExpectCheck, which has already moved past the line and so stays in step
// for the next entry.
void ExpectRenderTimeLine(const Json& time, const std::string& line, const AskedRun& asked) {
    // A null width marks a time taken over seeded cases, which have no single frame size. Such an
    // entry names its slowest case and seed instead, and an entry with a size must leave those two
    // null.
    const bool seeded = time.at("width").is_null();
    const std::string frames = time.at("frames");
    if (seeded) {
        EXPECT_EQ(frames, "seeded cases");
        EXPECT_TRUE(time.at("height").is_null());
        EXPECT_GE(time.at("slowestCase").get<long long>(), 0);
        EXPECT_EQ(time.at("slowestCaseSeed"), asked.seed);
    } else {
        EXPECT_EQ(frames, std::to_string(time.at("width").get<int>()) + " x " +
                              std::to_string(time.at("height").get<int>()));
        EXPECT_TRUE(time.at("slowestCase").is_null());
        EXPECT_TRUE(time.at("slowestCaseSeed").is_null());
    }
    const double median = time.at("medianSeconds");
    const double slowest = time.at("slowestSeconds");
    const int renders = time.at("renders");
    EXPECT_GT(renders, 0);
    EXPECT_GT(median, 0.0);
    EXPECT_LE(median, slowest);
    // For an entry of class 2 at 640 x 480 the line has to start with "       time of class 2 at
    // 640 x 480: median ". What follows this lead is the median, ", slowest ", the slowest time
    // and, at the very end, the number of renders.
    const std::string lead = "       time of class " + std::to_string(time.at("class").get<int>()) +
                             (seeded ? " over seeded cases" : " at " + frames) + ": median ";
    ASSERT_EQ(line.rfind(lead, 0), 0u) << line;
    const std::string rest = line.substr(lead.size());
    const std::size_t slowestAt = rest.find(", slowest ");
    ASSERT_NE(slowestAt, std::string::npos) << line;
    double seen = 0, tolerance = 0;
    ASSERT_TRUE(ReadDuration(rest.substr(0, slowestAt), seen, tolerance)) << line;
    // The JSON holds more digits than the text shows, so the two are compared within the rounding
    // of the printed value, not for equality.
    EXPECT_NEAR(seen, median, tolerance) << line;
    // 10 is the length of ", slowest ".
    ASSERT_TRUE(ReadDuration(rest.substr(slowestAt + 10), seen, tolerance)) << line;
    EXPECT_NEAR(seen, slowest, tolerance) << line;
    const std::string ending =
        ", " + std::to_string(renders) + (renders == 1 ? " render" : " renders");
    EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
    if (seeded) {
        EXPECT_TRUE(Contains(
            line, "(seeded case " + std::to_string(time.at("slowestCase").get<long long>()) + ")"));
    }
}

// A frame of a crash's stack: its text is its fields, as the text report's line below the
// check's is.
void ExpectFrame(const Json& frame, std::size_t index, const std::string& line) {
    const std::string found = frame.at("found");
    // What the text line adds after a frame for each way it was found. The JSON has this in
    // "found" alone; its "text" stays without the addition.
    const std::map<std::string, std::string> howFound = {
        {"fault", ""},
        {"frame-pointer", ", found through the frame pointer"},
        {"scan", ", found by scanning the stack"}};
    // Has to stop here for an unknown value, since howFound.at at the end would throw.
    ASSERT_EQ(howFound.count(found), 1u) << found;
    // Six fields: module, offset, export, distance, text and found. A new field in the report
    // makes this fail until it is checked here too.
    EXPECT_EQ(frame.size(), 6u);
    const std::uint32_t offset = frame.at("offset");
    char text[600];
    // Three forms, by what is known about the address: "0x00401000" without a module,
    // "a.dll+0x1234" with a module alone, and "a.dll+0x1234 (Run+0x10)" when an export is known as
    // well, with the distance from it.
    if (frame.at("module").is_null()) {
        EXPECT_TRUE(frame.at("export").is_null());
        std::snprintf(text, sizeof text, "0x%08X", offset);
    } else if (frame.at("export").is_null()) {
        std::snprintf(text, sizeof text, "%s+0x%X", frame.at("module").get<std::string>().c_str(),
                      offset);
    } else {
        std::snprintf(text, sizeof text, "%s+0x%X (%s+0x%X)",
                      frame.at("module").get<std::string>().c_str(), offset,
                      frame.at("export").get<std::string>().c_str(),
                      frame.at("distance").get<std::uint32_t>());
    }
    EXPECT_EQ(frame.at("distance").is_null(), frame.at("export").is_null());
    EXPECT_EQ(frame.at("text"), text);
    EXPECT_EQ(AsJsonHolds(line),
              "       #" + std::to_string(index) + " " + text + howFound.at(found));
}

// Checks one entry of "checks" against the check list, its lines in the text report and the
// options asked for. The text lines are consumed in a fixed order (own line, stack, findings with
// their replay lines, render times), so a line that is missing, extra or out of place shows up as
// a mismatch.
void ExpectCheck(const Json& check, const ValidateRun& run, const AskedRun& asked) {
    const int number = check.at("number");
    const CheckDefinition* numbered = nullptr;
    for (const CheckDefinition& listed : CheckList()) {
        // Keeps the match and runs on through the list; a number that isn't in the list leaves the
        // null pointer that the next line catches before it is used.
        numbered = listed.number == number ? &listed : numbered;
    }
    ASSERT_NE(numbered, nullptr) << "no check " << number;
    const CheckDefinition& definition = *numbered;
    EXPECT_EQ(check.at("name"), definition.name);
    EXPECT_EQ(check.at("level"), definition.firstLevel);
    const std::string status = check.at("status");
    const std::string summary = check.at("summary");
    // Null seconds mean that no process ran for this check. A skip can be of either kind, so its
    // status alone doesn't tell.
    const bool ran = !check.at("seconds").is_null();
    // The text report's line is the JSON's fields.
    const std::vector<std::string> text = TextOfCheck(run, number);
    ASSERT_FALSE(text.empty()) << "check " << number << " is not in the text report";
    // Gives, for a crash of check 4 named "render" that took 1.3 seconds, "[CRASH] 4 render:
    // SUMMARY (1.3 s)" with the summary in its place. A check that passed keeps "[pass]" in small
    // letters, and one that didn't run has no time at the end.
    std::string expected = "[" + (Failing(status) ? Upper(status) : status) + "] " +
                           std::to_string(number) + " " + definition.name + ": " + summary;
    if (ran) {
        EXPECT_GE(check.at("seconds").get<double>(), 0.0);
        expected += " (" + OneDecimal(check.at("seconds")) + ")";
    }
    EXPECT_EQ(AsJsonHolds(text[0]), expected);

    const bool didNotRun = status == "not run" || (status == "skip" && !ran);
    // The exit code and the last step come from the check's process, so they are there exactly
    // when it ran.
    EXPECT_EQ(check.at("exitCode").is_null(), !ran) << text[0];
    EXPECT_EQ(check.at("lastStep").is_null(), !ran) << text[0];
    if (status == "skip" || status == "not run") {
        // For these two statuses the summary is the reason, so both fields must hold the same
        // text.
        EXPECT_EQ(check.at("reason"), summary) << text[0];
    } else {
        EXPECT_TRUE(check.at("reason").is_null()) << text[0];
    }
    if (status == "not run") {
        EXPECT_FALSE(ran);
    }
    if (ran) {
        const Json& step = check.at("lastStep");
        ExpectMark(step, step.at("text"), asked);
    }

    // The notes joined as the summary has them, "a; b" for two notes "a" and "b". The status
    // checks further down compare the summary with this.
    std::string notes;
    for (const Json& note : check.at("notes")) {
        notes += (notes.empty() ? "" : "; ") + note.get<std::string>();
    }
    // A crash's stack right under its line, at most 16 frames; no other check has one.
    std::size_t line = 1;
    const Json& stack = check.at("stack");
    EXPECT_LE(stack.size(), 16u);
    // Only the absence is required: a crash may come with an empty stack.
    if (status != "crash") {
        EXPECT_TRUE(stack.empty()) << text[0];
    }
    for (std::size_t i = 0; i < stack.size(); ++i) {
        ASSERT_LT(line, text.size()) << "frame not in the text report: " << stack[i];
        ExpectFrame(stack[i], i, text[line++]);
    }
    int failures = 0, warnings = 0;
    for (const Json& finding : check.at("findings")) {
        const std::string kind = finding.at("kind");
        ASSERT_TRUE(kind == "fail" || kind == "warn") << kind;
        (kind == "fail" ? failures : warnings)++;
        const std::string what = finding.at("what");
        // A finding without measured values is its "what" alone; otherwise "seen" and "expected"
        // follow it. They have to be null together, or the text would hold half a comparison.
        const std::string full = finding.at("seen").is_null()
                                     ? what
                                     : what + ": seen " + finding.at("seen").get<std::string>() +
                                           ", expected " +
                                           finding.at("expected").get<std::string>();
        EXPECT_EQ(finding.at("seen").is_null(), finding.at("expected").is_null());
        EXPECT_EQ(finding.at("text"), full);
        ASSERT_LT(line, text.size()) << "finding not in the text report: " << full;
        EXPECT_EQ(AsJsonHolds(text[line++]),
                  "       " + std::string(kind == "warn" ? "warning: " : "") + full);
        // Passes "what" and not the full text, so a number inside the seen or expected value can't
        // be taken for a case number.
        ExpectMark(finding, what, asked);
        // A failing seeded case of the render check comes with the one command that runs it
        // alone; --case runs no other check's cases.
        if (kind == "fail" && finding.at("case").is_number() && check.at("name") == "render") {
            // Rebuilt from the options of this run, with --repeat left out when it is 1. The same
            // command must be in the JSON field and on a line of its own right below the finding,
            // which is why the line count moves on a second time.
            const std::string replay =
                "standin-host validate \"" + FullPath(asked.module) + "\" --case " +
                std::to_string(finding.at("case").get<long long>()) + " --seed " +
                std::to_string(asked.seed) + " --level " + std::to_string(asked.level) +
                (asked.repeat > 1 ? " --repeat " + std::to_string(asked.repeat) : "");
            EXPECT_EQ(finding.at("replay"), replay);
            ASSERT_LT(line, text.size()) << "no replay line under: " << full;
            EXPECT_EQ(text[line++], "       replay: " + replay);
        } else {
            EXPECT_TRUE(finding.at("replay").is_null()) << full;
        }
    }
    for (const Json& time : check.at("renderTimes")) {
        ASSERT_LT(line, text.size()) << "render time not in the text report";
        ExpectRenderTimeLine(time, text[line++], asked);
    }
    // Catches text lines that no field of the JSON accounts for.
    EXPECT_EQ(line, text.size()) << "the text report has more below " << text[0];
    if (!check.at("renderTimes").empty()) {
        // Compares the function the check list runs, so this holds even if the check's name
        // changes.
        EXPECT_EQ(definition.run, &RenderCheck) << "render times from another check";
    }

    // How the status follows from what the check's process said.
    if (status == "pass") {
        EXPECT_EQ(failures + warnings, 0);
        EXPECT_EQ(summary, notes);
    } else if (status == "warn") {
        EXPECT_EQ(failures, 0);
        EXPECT_GT(warnings, 0);
        EXPECT_FALSE(asked.warningsFail);
        // The summary of a check with warnings starts with the notes and may go on after them, so
        // only its beginning is compared.
        EXPECT_EQ(summary.rfind(notes, 0), 0u) << summary;
    } else if (status == "fail" && failures == 0 && warnings > 0) {
        EXPECT_TRUE(asked.warningsFail) << "a warning failed the check without --warnings-fail";
    }
    // A skip decided by the process itself is a normal end as well, with exit code 0.
    if (ran && (status == "pass" || status == "warn" || status == "skip")) {
        EXPECT_EQ(check.at("exitCode"), 0);
    }
    // Exit code 1 is demanded only where the summary speaks of findings; a check that failed in
    // another way may have another code.
    if (ran && status == "fail" && failures > 0 && Contains(summary, "finding")) {
        EXPECT_EQ(check.at("exitCode"), 1);
    }
    if (didNotRun) {
        EXPECT_TRUE(check.at("findings").empty());
        EXPECT_TRUE(check.at("notes").empty());
    }
}

// Reports a missing attribute and returns an empty string, so that the caller's comparison fails
// too instead of reading through a null pointer. The fatal ASSERT macros can't be used here, as
// they need a function that returns void.
std::string ExpectedAttribute(const XmlElement& element, const std::string& name) {
    const std::string* value = element.Attribute(name);
    EXPECT_NE(value, nullptr) << "<" << element.name << "> has no " << name;
    return value != nullptr ? *value : "";
}

// Used for the root and for its one suite, which must show the same totals. JUnit has fewer kinds
// of result than the validator: one crash and two hangs become 3 errors, and skips are added to
// the checks that were not run.
void ExpectCounts(const XmlElement& element, const Json& json) {
    const Json& counts = json.at("result").at("counts");
    EXPECT_EQ(ExpectedAttribute(element, "tests"), std::to_string(json.at("checks").size()));
    EXPECT_EQ(ExpectedAttribute(element, "failures"), std::to_string(counts.at("fail").get<int>()));
    EXPECT_EQ(ExpectedAttribute(element, "errors"),
              std::to_string(counts.at("crash").get<int>() + counts.at("hang").get<int>()));
    EXPECT_EQ(ExpectedAttribute(element, "skipped"),
              std::to_string(counts.at("skip").get<int>() + counts.at("not run").get<int>()));
    EXPECT_EQ(ExpectedAttribute(element, "time"), ThreeDecimals(json.at("seconds")));
}

// Checks one "testcase" against the JSON's check. The status decides which element must be present
// besides "system-out": "failure" for a fail, "error" for a crash or hang, "skipped" for a skip or
// a check not run, and none for a pass or a warning.
void ExpectTestCase(const XmlElement& testCase, const Json& check, const std::string& suite,
                    const ValidateRun& run) {
    const int number = check.at("number");
    const std::string status = check.at("status");
    const std::string summary = AsXmlHolds(check.at("summary"));
    EXPECT_EQ(ExpectedAttribute(testCase, "name"),
              std::to_string(number) + " " + check.at("name").get<std::string>());
    EXPECT_EQ(ExpectedAttribute(testCase, "classname"), suite);
    // XML has no null here: a check that didn't run shows 0.000.
    EXPECT_EQ(
        ExpectedAttribute(testCase, "time"),
        ThreeDecimals(check.at("seconds").is_null() ? 0.0 : check.at("seconds").get<double>()));
    // Findings and render times, as the text report has them below the check's line.
    std::string details;
    const std::vector<std::string> text = TextOfCheck(run, number);
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Drops the seven spaces by which TextOfCheck recognised the line.
        details += text[i].substr(7) + "\n";
    }
    // The order matters: the text is first brought to what the JSON holds, then to what XML can
    // hold of that, since control characters survive the first step.
    details = AsXmlHolds(AsJsonHolds(details));
    const std::vector<const XmlElement*> failures = testCase.Children("failure");
    const std::vector<const XmlElement*> errors = testCase.Children("error");
    const std::vector<const XmlElement*> skipped = testCase.Children("skipped");
    const std::vector<const XmlElement*> output = testCase.Children("system-out");
    EXPECT_EQ(failures.size(), status == "fail" ? 1u : 0u) << number;
    EXPECT_EQ(errors.size(), status == "crash" || status == "hang" ? 1u : 0u) << number;
    EXPECT_EQ(skipped.size(), status == "skip" || status == "not run" ? 1u : 0u) << number;
    ASSERT_EQ(output.size(), 1u);
    // The condition counts as 1 when true, so a pass or warning has one child element and every
    // other status has two.
    EXPECT_EQ(testCase.children.size(), 2u - (status == "pass" || status == "warn")) << number;
    // At most one of the two lists has an element here, as checked above. "type" holds the status
    // itself and so tells a crash from a hang, which are both errors.
    for (const XmlElement* problem : failures.empty() ? errors : failures) {
        EXPECT_EQ(ExpectedAttribute(*problem, "message"), summary);
        EXPECT_EQ(ExpectedAttribute(*problem, "type"), status);
        EXPECT_EQ(problem->text, details);
    }
    for (const XmlElement* skip : skipped) {
        EXPECT_EQ(ExpectedAttribute(*skip, "message"), AsXmlHolds(check.at("reason")));
        EXPECT_TRUE(skip->text.empty());
    }
    const std::string mark = "[" + (Failing(status) ? Upper(status) : status) + "] ";
    EXPECT_EQ(output[0]->text, AsXmlHolds(mark) + summary + "\n" + details);
}

// Walks the XML from the root down: totals, the single suite, its properties, then its test cases.
// The ASSERTs guard the indexing and the reading of children that follow them.
void ExpectJunit(const XmlElement& root, const Json& json, const ValidateRun& run) {
    ASSERT_EQ(root.name, "testsuites");
    EXPECT_EQ(ExpectedAttribute(root, "name"), VALIDATOR_NAME);
    ExpectCounts(root, json);
    ASSERT_EQ(root.children.size(), 1u) << "one test suite per module";
    const XmlElement& suite = root.children[0];
    ASSERT_EQ(suite.name, "testsuite");
    const std::string path = json.at("module").at("path");
    // Without a backslash find_last_of gives npos, and npos + 1 is 0, so the whole path is the
    // name.
    const std::string file = path.substr(path.find_last_of('\\') + 1);
    EXPECT_EQ(ExpectedAttribute(suite, "name"), file);
    ExpectCounts(suite, json);
    const std::string started = json.at("started");
    // The suite's timestamp is the JSON's start time without the "Z" at its end.
    EXPECT_EQ(ExpectedAttribute(suite, "timestamp"), started.substr(0, started.size() - 1));
    ASSERT_FALSE(suite.children.empty());
    const XmlElement& properties = suite.children[0];
    ASSERT_EQ(properties.name, "properties");
    const Json& module = json.at("module");
    // The names and values in the order they must appear. Null fields of the JSON become empty
    // values, as a property can't be null.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"validator.version", json.at("validator").at("version").get<std::string>()},
        {"module.path", path},
        {"module.size",
         module.at("size").is_null() ? "" : std::to_string(module.at("size").get<long long>())},
        {"module.sha256",
         module.at("sha256").is_null() ? "" : module.at("sha256").get<std::string>()},
        {"level", std::to_string(json.at("level").get<int>())},
        {"seed", std::to_string(json.at("seed").get<std::uint64_t>())},
        {"repeat", std::to_string(json.at("repeat").get<int>())},
        {"shuffle", json.at("shuffle").get<bool>() ? "true" : "false"},
        {"warnings-fail", json.at("warningsFail").get<bool>() ? "true" : "false"},
        {"host-dir",
         json.at("hostFolder").is_null() ? "" : json.at("hostFolder").get<std::string>()},
        {"verdict", json.at("result").at("verdict").get<std::string>()},
    };
    std::vector<std::pair<std::string, std::string>> seen;
    for (const XmlElement& property : properties.children) {
        EXPECT_EQ(property.name, "property");
        EXPECT_TRUE(property.children.empty());
        seen.emplace_back(ExpectedAttribute(property, "name"),
                          ExpectedAttribute(property, "value"));
    }
    // Comparing the whole lists also catches a property that is missing, doubled, added or out of
    // order.
    EXPECT_EQ(seen, expected);
    // The properties come first, so check i of the JSON is child i + 1. The count is made sure of
    // before the loop reads that far.
    ASSERT_EQ(suite.children.size(), 1 + json.at("checks").size());
    for (std::size_t i = 0; i < json.at("checks").size(); ++i) {
        EXPECT_EQ(suite.children[i + 1].name, "testcase");
        ExpectTestCase(suite.children[i + 1], json.at("checks")[i], file, run);
    }
}

} // namespace

// Resolves a relative path against the current folder of the test program; the file doesn't have
// to exist. The reports hold full paths, so what was asked has to go through here before it is
// compared with them.
std::string FullPath(const std::string& path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(WideFromUtf8(path).c_str(), MAX_PATH, full, nullptr);
    return Utf8FromWide(full, length);
}

ReportedRun RunWithReports(const AskedRun& asked, const std::string& folder) {
    const std::string json = folder + "\\report.json";
    const std::string junit = folder + "\\report.xml";
    // Reports left in the folder by an earlier run would otherwise be read as this run's if the
    // validator wrote none.
    DeleteFileA(json.c_str());
    DeleteFileA(junit.c_str());
    // Some options are passed as "--name value" and some as "--name=value", so the run depends on
    // the validator taking both forms.
    std::vector<std::string> arguments = {asked.module,
                                          "--level",
                                          std::to_string(asked.level),
                                          "--seed=" + std::to_string(asked.seed),
                                          "--json",
                                          json,
                                          "--junit=" + junit};
    // A repeat of 1 is left to the validator's default. ExpectReportsHoldTheRun still expects 1 in
    // the JSON, so that default has to stay 1.
    if (asked.repeat != 1) {
        arguments.insert(arguments.end(), {"--repeat", std::to_string(asked.repeat)});
    }
    const auto joined = [](const std::vector<std::string>& names) {
        std::string list;
        for (const std::string& name : names) {
            list += (list.empty() ? "" : ",") + name;
        }
        return list;
    };
    if (!asked.only.empty()) {
        arguments.insert(arguments.end(), {"--only", joined(asked.only)});
    }
    if (!asked.skip.empty()) {
        arguments.push_back("--skip=" + joined(asked.skip));
    }
    if (asked.shuffle) {
        arguments.push_back("--shuffle");
    }
    if (asked.warningsFail) {
        arguments.push_back("--warnings-fail");
    }
    if (!asked.log.empty()) {
        arguments.insert(arguments.end(), {"--log", asked.log});
    }
    if (!asked.hostDir.empty()) {
        arguments.insert(arguments.end(), {"--host-dir", asked.hostDir});
    }
    // Case 0 is a real case; a negative number means that none was asked for.
    if (asked.seededCase >= 0) {
        arguments.insert(arguments.end(), {"--case", std::to_string(asked.seededCase)});
    }
    if (!asked.artefacts.empty()) {
        arguments.push_back("--artefacts=" + asked.artefacts);
    }
    ReportedRun reported;
    // Taken right before and after the run, so the start time in the JSON must lie between them.
    // The times are whole seconds and may well be equal, hence the comparisons with "less or
    // equal".
    const std::string before = UtcNow();
    reported.run = RunValidate(arguments, folder);
    const std::string after = UtcNow();
    try {
        reported.json = Json::parse(ReadFile(json));
    } catch (const std::exception& error) {
        // A report that can't be parsed is a test failure, not an exception, and the validator's
        // error output is shown with it. The function goes on and still returns the run.
        ADD_FAILURE() << "the JSON report " << json << " does not parse: " << error.what() << "\n"
                      << reported.run.err;
    }
    std::string problem;
    if (!ReadXml(ReadFile(junit), reported.junit, problem)) {
        ADD_FAILURE() << "the JUnit report " << junit << " does not parse: " << problem;
    }
    // Falls back to an empty string when no JSON object was read, which then fails the pattern
    // below as well.
    const std::string started = reported.json.is_object() && reported.json.at("started").is_string()
                                    ? reported.json.at("started").get<std::string>()
                                    : "";
    EXPECT_TRUE(std::regex_match(started, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ")))
        << started;
    EXPECT_LE(before, started);
    EXPECT_LE(started, after);
    return reported;
}

// Checks the whole of a run that RunWithReports returned, given the same AskedRun. It expects a
// module that could be loaded for reading: one with a size, a hash and no "problem".
void ExpectReportsHoldTheRun(const ReportedRun& reported, const AskedRun& asked) {
    const Json& json = reported.json;
    const ValidateRun& run = reported.run;
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.at("validator"),
              Json({{"name", VALIDATOR_NAME}, {"version", VALIDATOR_VERSION}}));
    const std::string path = FullPath(asked.module);
    const Json& module = json.at("module");
    EXPECT_EQ(module.at("path"), path);
    EXPECT_EQ(module.at("size"), FileSize(path));
    EXPECT_EQ(module.at("sha256"), BuildSha256(path));
    // Path, size, sha256 and problem.
    EXPECT_EQ(module.size(), 4u);
    EXPECT_TRUE(module.at("problem").is_null());
    EXPECT_EQ(json.at("level"), asked.level);
    EXPECT_EQ(json.at("seed"), asked.seed);
    EXPECT_EQ(json.at("repeat"), asked.repeat);
    EXPECT_EQ(json.at("shuffle"), asked.shuffle);
    EXPECT_EQ(json.at("warningsFail"), asked.warningsFail);
    // An empty list is expected as an empty array, unlike the folders and the case below, which
    // are null when not asked for.
    EXPECT_EQ(json.at("only"), Json(asked.only));
    EXPECT_EQ(json.at("skip"), Json(asked.skip));
    const std::string host = asked.hostDir.empty() ? "" : FullPath(asked.hostDir);
    EXPECT_EQ(json.at("hostFolder"), host.empty() ? Json(nullptr) : Json(host));
    EXPECT_EQ(json.at("case"), asked.seededCase >= 0 ? Json(asked.seededCase) : Json(nullptr));
    const std::string artefacts = asked.artefacts.empty() ? "" : FullPath(asked.artefacts);
    EXPECT_EQ(json.at("artefacts"), artefacts.empty() ? Json(nullptr) : Json(artefacts));
    // Without a case this reads ", seeded case -1 alone", which the header must not contain; the
    // next comparison covers both situations.
    const std::string alone = ", seeded case " + std::to_string(asked.seededCase) + " alone";
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(Contains(run.lines[0], alone), asked.seededCase >= 0) << run.lines[0];
    EXPECT_EQ(Contains(run.lines[0], ", artefacts in " + artefacts), !artefacts.empty())
        << run.lines[0];

    // The text report's header says the same.
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].rfind("validate " + path + ": level " + std::to_string(asked.level) +
                                     ", seed " + std::to_string(asked.seed),
                                 0),
              0u)
        << run.lines[0];
    // Last, since a folder's name may hold a comma.
    const std::string hosted = ", host " + host;
    if (host.empty()) {
        EXPECT_FALSE(Contains(run.lines[0], ", host ")) << run.lines[0];
    } else {
        // Requires the host folder to be the end of the line: its last occurrence must start
        // exactly its own length before the end.
        EXPECT_EQ(run.lines[0].rfind(hosted), run.lines[0].size() - hosted.size()) << run.lines[0];
    }
    EXPECT_EQ(run.lines[1], "module: " + std::to_string(FileSize(path)) + " bytes, SHA-256 " +
                                BuildSha256(path) + "; validator: " + VALIDATOR_NAME + " " +
                                VALIDATOR_VERSION);

    // Every check once, in the text report's order; the table's order unless shuffled.
    std::vector<int> textOrder;
    for (const std::string& line : run.lines) {
        int number = 0;
        const std::size_t close = line.find(']');
        // A check's own line is "[status] number name: ...", so the number is read from behind the
        // first closing bracket. "[not run] 7 ..." gives 7 although the status holds a space.
        if (line.rfind("[", 0) == 0 && close != std::string::npos &&
            std::sscanf(line.c_str() + close + 1, " %d", &number) == 1) {
            textOrder.push_back(number);
        }
    }
    const std::vector<int> order = CheckOrder(reported);
    EXPECT_EQ(order, textOrder);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> table;
    for (const CheckDefinition& check : CheckList()) {
        table.push_back(check.number);
    }
    // Equal lists mean that each check appears exactly once, also those left out by --only or
    // --skip. The list from CheckList isn't sorted here, so its numbers must be in ascending order
    // for this to hold.
    EXPECT_EQ(sorted, table);
    if (!asked.shuffle) {
        EXPECT_EQ(order, table);
    }
    std::map<std::string, int> counts;
    double longest = 0.0;
    for (const Json& check : json.at("checks")) {
        ExpectCheck(check, run, asked);
        ++counts[check.at("status").get<std::string>()];
        if (!check.at("seconds").is_null()) {
            longest = std::max(longest, check.at("seconds").get<double>());
        }
    }
    const Json& result = json.at("result");
    // Starts true and is turned by any check that failed, crashed or hung; warnings, skips and
    // checks not run leave it alone. The JSON's flag, the exit code and the verdict must all
    // follow from it.
    bool safe = true;
    for (const char* status : {"pass", "warn", "fail", "skip", "crash", "hang", "not run"}) {
        // A status that no check had is created in the map with 0 by this access, so all seven can
        // be compared.
        EXPECT_EQ(result.at("counts").at(status), counts[status]) << status;
        safe = safe && !(Failing(status) && counts[status] > 0);
    }
    EXPECT_EQ(result.at("counts").size(), 7u);
    EXPECT_EQ(result.at("safe"), safe);
    EXPECT_EQ(result.at("exitCode"), run.exitCode);
    EXPECT_EQ(run.exitCode, safe ? 0 : 1);
    const std::string verdict = !safe                   ? "NOT safe to load"
                                : counts.at("warn") > 0 ? "safe to load, with warnings"
                                                        : "safe to load";
    EXPECT_EQ(result.at("verdict"), verdict);
    // The run as a whole can't be shorter than its longest check. The sum of the checks' times
    // isn't compared.
    EXPECT_GE(json.at("seconds").get<double>(), longest);
    std::string tally;
    for (const char* status : {"pass", "warn", "fail", "skip", "crash", "hang", "not run"}) {
        // Lists every status, those with 0 too: "3 pass, 0 warn, 1 fail" and so on, in the order
        // of the array above.
        tally += (tally.empty() ? "" : ", ") + std::to_string(counts[status]) + " " + status;
    }
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(),
              "result: " + verdict + " - " + tally + " (" + OneDecimal(json.at("seconds")) + ")");

    ExpectJunit(reported.junit, json, run);
}

const nlohmann::json& CheckJson(const ReportedRun& reported, int number) {
    // The function returns a reference, so the empty object for a check that isn't found must
    // outlive the call. A found check is a reference into the caller's ReportedRun and is valid as
    // long as that is.
    static const Json none = Json::object();
    if (reported.json.is_object() && reported.json.contains("checks")) {
        for (const Json& check : reported.json.at("checks")) {
            if (check.at("number") == number) {
                return check;
            }
        }
    }
    ADD_FAILURE() << "check " << number << " is not in the JSON report";
    return none;
}

// The check numbers in the order the JSON lists them, which under --shuffle is not the order of
// the table. Empty when no JSON object was read.
std::vector<int> CheckOrder(const ReportedRun& reported) {
    std::vector<int> order;
    if (reported.json.is_object() && reported.json.at("checks").is_array()) {
        for (const Json& check : reported.json.at("checks")) {
            order.push_back(check.at("number"));
        }
    }
    return order;
}
