#include "validate/CrashFrames.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "validate/CheckReporter.h"

namespace {

struct FoundName {
    FrameFound found;
    const char* word;  // in a frame line and the JSON report
    const char* words; // in the text report
};

const FoundName FOUND_NAMES[] = {
    {FrameFound::Fault, "fault", ""},
    {FrameFound::FramePointer, "frame-pointer", ", found through the frame pointer"},
    {FrameFound::StackScan, "scan", ", found by scanning the stack"},
};

const FoundName& NameOf(FrameFound found) {
    for (const FoundName& name : FOUND_NAMES) {
        if (name.found == found) {
            return name;
        }
    }
    return FOUND_NAMES[0];
}

// A name as one field: a tab or line end in it (none in a Windows file name, nor in an export
// name as the walk reads it) would split the line.
void AsField(const char* name, char* field, std::size_t size) {
    std::size_t i = 0;
    for (; name[i] != '\0' && i + 1 < size; ++i) {
        field[i] = name[i] == '\t' || name[i] == '\n' || name[i] == '\r' ? ' ' : name[i];
    }
    field[i] = '\0';
}

bool ReadHex(const std::string& text, std::uintptr_t& value) {
    if (text.size() < 3 || text.size() > 10 || text.compare(0, 2, "0x") != 0 ||
        std::isxdigit(static_cast<unsigned char>(text[2])) == 0) {
        return false;
    }
    char* end = nullptr;
    value = static_cast<std::uintptr_t>(std::strtoul(text.c_str() + 2, &end, 16));
    return *end == '\0';
}

} // namespace

void ReportCrashStack(const CONTEXT& context) {
    // Static: the stack may be nearly used up, and the process ends after this crash.
    static CrashStack stack;
    static char module[sizeof stack.frames[0].module];
    static char exportName[sizeof stack.frames[0].exportName];
    static char line[sizeof(StackFrame) + 64];
    WalkCrashStack(context, stack);
    for (int i = 0; i < stack.count; ++i) {
        const StackFrame& frame = stack.frames[i];
        AsField(frame.module, module, sizeof module);
        AsField(frame.exportName, exportName, sizeof exportName);
        std::snprintf(line, sizeof line, "frame %s\t0x%08lX\t0x%08lX\t%s\t%s\n",
                      NameOf(frame.found).word, static_cast<unsigned long>(frame.offset),
                      static_cast<unsigned long>(frame.exportOffset), module, exportName);
        CheckReporter::WriteRaw(line);
    }
}

bool ReadFrameLine(const std::string& text, StackFrame& frame) {
    const std::vector<std::string> fields = ReportFields(text);
    if (fields.size() != 5 || fields[3].size() >= sizeof frame.module ||
        fields[4].size() >= sizeof frame.exportName || !ReadHex(fields[1], frame.offset) ||
        !ReadHex(fields[2], frame.exportOffset)) {
        return false;
    }
    const std::string& module = fields[3];
    // Outside every module the offset is the address; inside one, the child's addresses mean
    // nothing here.
    frame.address = module.empty() ? frame.offset : 0;
    std::snprintf(frame.module, sizeof frame.module, "%s", module.c_str());
    std::snprintf(frame.exportName, sizeof frame.exportName, "%s", fields[4].c_str());
    for (const FoundName& name : FOUND_NAMES) {
        if (fields[0] == name.word) {
            frame.found = name.found;
            return true;
        }
    }
    return false;
}

const char* FrameFoundName(FrameFound found) {
    return NameOf(found).word;
}

std::string FrameText(const StackFrame& frame) {
    char described[sizeof(StackFrame) + 64];
    DescribeFrame(frame, described, sizeof described);
    return described;
}

std::vector<std::string> StackReportLines(const std::vector<StackFrame>& stack) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        lines.push_back("       #" + std::to_string(i) + " " + FrameText(stack[i]) +
                        NameOf(stack[i].found).words);
    }
    return lines;
}
