#include "validate/CrashFrames.h"

#include <cstdio>
#include <cstring>

#include "validate/CheckReporter.h"

namespace {

struct FoundName {
    FrameFound found;
    const char* word;  // in a frame line
    const char* words; // in the report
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

} // namespace

void ReportCrashStack(const CONTEXT& context) {
    // Static: the stack may be nearly used up, and the process ends after this crash.
    static CrashStack stack;
    static char line[sizeof(StackFrame) + 64];
    WalkCrashStack(context, stack);
    for (int i = 0; i < stack.count; ++i) {
        const StackFrame& frame = stack.frames[i];
        std::snprintf(line, sizeof line, "frame %s 0x%08lX 0x%08lX %s|%s\n",
                      NameOf(frame.found).word, static_cast<unsigned long>(frame.offset),
                      static_cast<unsigned long>(frame.exportOffset), frame.module,
                      frame.exportName);
        CheckReporter::WriteRaw(line);
    }
}

bool ReadFrameLine(const std::string& text, StackFrame& frame) {
    char found[16] = {};
    unsigned long offset = 0;
    unsigned long exportOffset = 0;
    int end = 0;
    if (std::sscanf(text.c_str(), "%15s 0x%lx 0x%lx%n", found, &offset, &exportOffset, &end) != 3 ||
        end == 0 || text.compare(static_cast<std::size_t>(end), 1, " ") != 0) {
        return false;
    }
    const std::size_t names = static_cast<std::size_t>(end) + 1;
    const std::size_t bar = text.find('|', names);
    if (bar == std::string::npos) {
        return false;
    }
    const std::string module = text.substr(names, bar - names);
    const std::string exportName = text.substr(bar + 1);
    if (module.size() >= sizeof frame.module || exportName.size() >= sizeof frame.exportName) {
        return false;
    }
    bool known = false;
    for (const FoundName& name : FOUND_NAMES) {
        if (std::strcmp(found, name.word) == 0) {
            frame.found = name.found;
            known = true;
        }
    }
    frame.offset = offset;
    // Outside every module the offset is the address; inside one, the child's addresses mean
    // nothing here.
    frame.address = module.empty() ? offset : 0;
    frame.exportOffset = exportOffset;
    std::snprintf(frame.module, sizeof frame.module, "%s", module.c_str());
    std::snprintf(frame.exportName, sizeof frame.exportName, "%s", exportName.c_str());
    return known;
}

std::vector<std::string> StackReportLines(const std::vector<StackFrame>& stack) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        char described[sizeof(StackFrame) + 64];
        DescribeFrame(stack[i], described, sizeof described);
        lines.push_back("       #" + std::to_string(i) + " " + described +
                        NameOf(stack[i].found).words);
    }
    return lines;
}
