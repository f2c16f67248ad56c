#pragma once

#include <cstddef>
#include <cstdint>
#include <windows.h>

// The chain of return addresses at a crash, innermost first, found without allocating and
// with every read of the stack and of code guarded, for a crash handler.

constexpr int CRASH_STACK_FRAMES = 16;

// How a frame's address was found: the fault's own, read from the saved frame pointer's
// neighbour, or found by scanning the stack for a value just after a call instruction.
enum class FrameFound { Fault, FramePointer, StackScan };

struct StackFrame {
    FrameFound found = FrameFound::Fault;
    std::uintptr_t address = 0;      // where it faulted, then each return address
    std::uintptr_t offset = 0;       // from the module's base; the address outside every module
    char module[MAX_PATH * 3] = "";  // the module's file name in UTF-8; empty outside every one
    char exportName[256] = "";       // the nearest exported name at or below; empty for none
    std::uintptr_t exportOffset = 0; // the address's distance from that export
};

struct CrashStack {
    int count = 0;
    StackFrame frames[CRASH_STACK_FRAMES];
};

// The stack of the current thread at the fault that context describes, up to
// CRASH_STACK_FRAMES frames: the frame pointer chain where the code keeps it, and else a scan
// of the stack for return addresses (a value in a module's code just after a call, preferably
// a call into the function the frame below runs in).
void WalkCrashStack(const CONTEXT& context, CrashStack& stack);

// The frame of a return address found anywhere else (the caller of a function, say): its
// module, offset and the export nearest the call before it, as a crash's frames have them.
void LocateReturnAddress(std::uintptr_t address, StackFrame& frame);

// "X.flt+0x1168 (RenderFrame+0x8)", "X.flt+0x1168", or "0x00401000" outside every module.
void DescribeFrame(const StackFrame& frame, char* text, std::size_t size);
