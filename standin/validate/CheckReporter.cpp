/*
 * Turns each event of a check into one line of text on the standard output and counts it by kind;
 * Done closes the stream with those counts. The public methods add to the tally and pass their
 * fields to Write, which joins them and sends the line through WriteRaw. JoinedFields and
 * ReportFields are the two directions of the field format, so a change to one needs the same
 * change in the other.
 */
#include "validate/CheckReporter.h"

#include <cstdio>

#include "standin/ProgramOutput.h"

namespace {

// The case and round go last, and also when they are the defaults, so a step line has three fields
// and a warn or fail line five, whatever the mark.
std::vector<std::string> MarkFields(std::vector<std::string> fields, const CaseMark& mark) {
    fields.push_back(std::to_string(mark.seededCase));
    fields.push_back(std::to_string(mark.round));
    return fields;
}

// Nine significant digits: a third of a second is written 0.333333333.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace

std::string JoinedFields(const std::vector<std::string>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            joined += '\t';
        }
        for (char c : fields[i]) {
            // The fields "a<tab>b" and "c" become "a b<tab>c", which splits into two fields again
            // and not three.
            joined += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
    }
    return joined;
}

std::vector<std::string> ReportFields(const std::string& text) {
    // Starts with one field, so an empty text gives one empty field, and two tabs in a row keep
    // the empty field between them.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

CheckReporter::CheckReporter() = default;

void CheckReporter::WriteRaw(const char* line) {
    SayWithoutAllocating(Channel::Out, line);
}

void CheckReporter::Write(const char* kind, const std::vector<std::string>& fields) {
    // The line is put together with its line feed first and written in one call. This allocates,
    // so code that must not allocate calls WriteRaw directly with a finished line.
    WriteRaw((std::string(kind) + " " + JoinedFields(fields) + "\n").c_str());
}

void CheckReporter::Step(const std::string& text, const CaseMark& mark) {
    ++sent.steps;
    Write("step", MarkFields({text}, mark));
}

void CheckReporter::Note(const std::string& text) {
    ++sent.notes;
    Write("note", {text});
}

void CheckReporter::Fail(const std::string& text) {
    // Goes through the longer form, which does the counting. The empty seen and expected still
    // take their places in the line and mark the finding as one text.
    Fail(text, "", "");
}

void CheckReporter::Fail(const std::string& what, const std::string& seen,
                         const std::string& expected, const CaseMark& mark) {
    ++sent.fails;
    Write("fail", MarkFields({what, seen, expected}, mark));
}

void CheckReporter::Warn(const std::string& what, const std::string& seen,
                         const std::string& expected, const CaseMark& mark) {
    ++sent.warns;
    Write("warn", MarkFields({what, seen, expected}, mark));
}

void CheckReporter::Skip(const std::string& text) {
    ++sent.skips;
    Write("skip", {text});
}

void CheckReporter::Time(const RenderTime& time) {
    ++sent.times;
    Write("time",
          {std::to_string(time.classIndex), std::to_string(time.width), std::to_string(time.height),
           std::to_string(time.renders), Number(time.medianSeconds), Number(time.slowestSeconds),
           std::to_string(time.slowestCase)});
}

void CheckReporter::Done(const std::string& token) {
    // The done line is not tallied itself. Anything reported after it would make its counts too
    // low.
    WriteRaw((DoneLine(sent, token) + "\n").c_str());
}

std::string DoneLine(const LineTallies& sent, const std::string& token) {
    // The order and the words are part of the format, with the token at the very end.
    return "done step " + std::to_string(sent.steps) + " note " + std::to_string(sent.notes) +
           " warn " + std::to_string(sent.warns) + " fail " + std::to_string(sent.fails) +
           " skip " + std::to_string(sent.skips) + " time " + std::to_string(sent.times) +
           " crash " + std::to_string(sent.crashes) + " frame " + std::to_string(sent.frames) +
           " hang " + std::to_string(sent.hangs) + " token " + token;
}

std::string Hex(unsigned long value) {
    char text[16];
    // Pads to eight digits: 0x1F is written 0x0000001F.
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}
