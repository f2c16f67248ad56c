#include "standin/CrashStack.h"

#include <cstdio>

#include "standin/CallBefore.h"
#include "standin/GuardedMemory.h"
#include "standin/LoadedModule.h"

namespace {

// A call into a function this far before a frame's code is taken to be a call into the
// function that code belongs to, or into one in the same module that jumps on to it.
constexpr std::uintptr_t LONGEST_FUNCTION = 0x10000;
// How far up the stack a frame's return address is looked for: a frame with more locals
// than this ends the walk.
constexpr std::uintptr_t SCAN_BYTES = 0x10000;
// Past the first value that follows a call, how far a value that fits better is still
// looked for: a local left unset, or a saved register, may hold an old return address.
constexpr std::uintptr_t PREFERENCE_BYTES = 64;

// How well a value on the stack serves as the return address of the function running at
// `inside`, best last: not after a call; after a call whose destination the bytes give, and
// not there (only a jump across modules would bring it there); after a call whose
// destination they do not give (through a register or a vtable); after a call into it.
enum class Fit { None, AfterCallElsewhere, AfterCall, AfterCallInto };

Fit FitOf(std::uintptr_t value, std::uintptr_t inside) {
    if (value < 0x10000 || ModuleHolding(value - 1) == nullptr ||
        !Executable(reinterpret_cast<const void*>(value - 1))) {
        return Fit::None;
    }
    const CallBefore call = ReadCallBefore(value);
    if (!call.found) {
        return Fit::None;
    }
    for (int i = 0; i < call.destinationCount; ++i) {
        if (call.destinations[i] <= inside && inside - call.destinations[i] < LONGEST_FUNCTION) {
            return Fit::AfterCallInto;
        }
    }
    return call.destinationCount == 0 ? Fit::AfterCall : Fit::AfterCallElsewhere;
}

// The stack of the crashed thread, checked readable as a whole, so its words are read plainly.
struct Stack {
    std::uintptr_t top;

    std::uintptr_t Word(std::uintptr_t at) const {
        return *reinterpret_cast<const std::uintptr_t*>(at);
    }
};

// Where the walk stands: the code of the frame last found (one before a return address, so
// that a call at a function's very end counts as that function's), and the stack and frame
// pointers the function running there has.
struct Position {
    std::uintptr_t inside;
    std::uintptr_t esp;
    std::uintptr_t ebp;
};

struct Step {
    std::uintptr_t returnAddress;
    FrameFound found;
    Position next;
};

// The caller of the function running at `at`; false when none is found. A frame pointer chain
// proves itself when its return address follows a call into the running function. Else the
// stack is scanned up from the stack pointer for the value that fits best, against the frame
// pointer's slot too: a function without a frame pointer leaves its caller's in place, so the
// slot beside it may belong to a frame further up.
bool NextFrame(const Stack& stack, const Position& at, Step& step) {
    const bool framed = at.ebp >= at.esp && at.ebp <= stack.top - 8 && at.ebp % 4 == 0;
    const Fit chained = framed ? FitOf(stack.Word(at.ebp + 4), at.inside) : Fit::None;
    std::uintptr_t best = framed ? at.ebp + 4 : 0;
    Fit bestFit = chained;
    if (chained != Fit::AfterCallInto) {
        const std::uintptr_t end =
            stack.top - at.esp < SCAN_BYTES ? stack.top : at.esp + SCAN_BYTES;
        std::uintptr_t first = 0;
        for (std::uintptr_t slot = at.esp; slot + 4 <= end; slot += 4) {
            if (first != 0 && slot - first > PREFERENCE_BYTES) {
                break;
            }
            const Fit fit = FitOf(stack.Word(slot), at.inside);
            if (fit != Fit::None && first == 0) {
                first = slot;
            }
            // Only a better fit replaces one: the earliest wins, and the frame pointer's slot
            // over a scanned one.
            if (fit > bestFit) {
                best = slot;
                bestFit = fit;
            }
        }
    }
    if (bestFit == Fit::None) {
        return false;
    }
    const std::uintptr_t returnAddress = stack.Word(best);
    // The slot beside the saved frame pointer: the caller runs with the frame pointer saved.
    if (framed && best == at.ebp + 4) {
        step = {returnAddress,
                FrameFound::FramePointer,
                {returnAddress - 1, best + 4, stack.Word(at.ebp)}};
    } else {
        step = {returnAddress, FrameFound::StackScan, {returnAddress - 1, best + 4, at.ebp}};
    }
    return true;
}

// The frame's module, offset and nearest export; lookup is the byte whose function it names.
void Locate(StackFrame& frame, std::uintptr_t lookup) {
    const HMODULE module = ModuleHolding(lookup);
    ModuleFileName(module, frame.module, sizeof frame.module);
    frame.offset = frame.address;
    frame.exportName[0] = '\0';
    frame.exportOffset = 0;
    if (frame.module[0] == '\0') {
        return;
    }
    frame.offset = frame.address - reinterpret_cast<std::uintptr_t>(module);
    const std::uintptr_t exported =
        NearestExport(module, lookup, frame.exportName, sizeof frame.exportName);
    frame.exportOffset = exported != 0 ? frame.address - exported : 0;
}

void Fill(StackFrame& frame, std::uintptr_t address, FrameFound found) {
    frame.found = found;
    frame.address = address;
    Locate(frame, found == FrameFound::Fault ? address : address - 1);
}

void Add(CrashStack& crash, std::uintptr_t address, FrameFound found) {
    Fill(crash.frames[crash.count++], address, found);
}

} // namespace

void WalkCrashStack(const CONTEXT& context, CrashStack& crash) {
    crash.count = 0;
    Add(crash, context.Eip, FrameFound::Fault);
    // The handler runs on the thread that crashed, so the stack is this thread's.
    ULONG_PTR lowest = 0;
    ULONG_PTR top = 0;
    GetCurrentThreadStackLimits(&lowest, &top);
    const Stack stack = {top};
    Position at = {context.Eip, context.Esp, context.Ebp};
    if (at.esp % 4 != 0 || at.esp >= stack.top ||
        !Readable(reinterpret_cast<const void*>(at.esp), stack.top - at.esp)) {
        return;
    }
    Step step = {};
    while (crash.count < CRASH_STACK_FRAMES && NextFrame(stack, at, step)) {
        Add(crash, step.returnAddress, step.found);
        at = step.next;
    }
}

void LocateReturnAddress(std::uintptr_t address, StackFrame& frame) {
    Fill(frame, address, FrameFound::StackScan);
}

void DescribeFrame(const StackFrame& frame, char* text, std::size_t size) {
    if (frame.module[0] == '\0') {
        std::snprintf(text, size, "0x%08lX", static_cast<unsigned long>(frame.address));
    } else if (frame.exportName[0] == '\0') {
        std::snprintf(text, size, "%s+0x%lX", frame.module,
                      static_cast<unsigned long>(frame.offset));
    } else {
        std::snprintf(text, size, "%s+0x%lX (%s+0x%lX)", frame.module,
                      static_cast<unsigned long>(frame.offset), frame.exportName,
                      static_cast<unsigned long>(frame.exportOffset));
    }
}
