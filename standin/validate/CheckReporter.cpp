#include "validate/CheckReporter.h"

#include <cstdio>

#include "standin/ProgramOutput.h"

CheckReporter::CheckReporter() = default;

void CheckReporter::WriteRaw(const char* line) {
    SayWithoutAllocating(Channel::Out, line);
}

void CheckReporter::Write(const char* kind, const std::string& text) {
    std::string line = std::string(kind) + " ";
    // One event per line, whatever a module's texts hold.
    for (char c : text) {
        line += c == '\n' || c == '\r' ? ' ' : c;
    }
    line += "\n";
    WriteRaw(line.c_str());
}

void CheckReporter::Step(const std::string& text) {
    ++sent.steps;
    Write("step", text);
}

void CheckReporter::Note(const std::string& text) {
    ++sent.notes;
    Write("note", text);
}

void CheckReporter::Fail(const std::string& text) {
    ++sent.fails;
    Write("fail", text);
}

void CheckReporter::Fail(const std::string& what, const std::string& seen,
                         const std::string& expected) {
    Fail(what + ": seen " + seen + ", expected " + expected);
}

void CheckReporter::Skip(const std::string& text) {
    ++sent.skips;
    Write("skip", text);
}

void CheckReporter::Done(const std::string& token) {
    WriteRaw((DoneLine(sent, token) + "\n").c_str());
}

std::string DoneLine(const LineTallies& sent, const std::string& token) {
    return "done step " + std::to_string(sent.steps) + " note " + std::to_string(sent.notes) +
           " fail " + std::to_string(sent.fails) + " skip " + std::to_string(sent.skips) +
           " token " + token;
}

std::string Hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}
