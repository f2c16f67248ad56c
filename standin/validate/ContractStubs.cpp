#include "validate/ContractStubs.h"

#include <cstring>
#include <windows.h>

#include "validate/ContractCalls.h"

namespace {

struct Stub {
    int function;
    void* real;
    bool fetched;
};

// push imm32 (the stub's number), jmp rel32 (the common part).
constexpr std::size_t STUB_BYTES = 10;
constexpr std::size_t STUB_PAGE = 4096;
constexpr std::size_t MOST_STUBS = STUB_PAGE / STUB_BYTES;
constexpr long MOST_CALLS = 4096;

Stub stubs[MOST_STUBS];
volatile LONG stubCount = 0;
unsigned char* code = nullptr;
CRITICAL_SECTION making;

ContractCall calls[MOST_CALLS];
volatile LONG callCount = 0;
LONG taken = 0;
volatile LONG currentStep = 0;
volatile LONG stepAllocations = 0;

} // namespace

// Called by every stub, on the module's thread, with the module's arguments still on the
// stack: it must not touch the last error, allocate, or take a lock the module might hold.
// Returns the function to go on to.
extern "C" __attribute__((used)) void* ContractCallMade(std::uint32_t stub,
                                                        std::uintptr_t returnAddress) {
    const Stub& made = stubs[stub];
    if (CONTRACT_FUNCTIONS[made.function].kind == ContractKind::Allocation &&
        InterlockedIncrement(&stepAllocations) > LISTED_ALLOCATIONS) {
        return made.real;
    }
    const LONG at = InterlockedIncrement(&callCount) - 1;
    if (at < MOST_CALLS) {
        calls[at] = {made.function, made.fetched, returnAddress, static_cast<int>(currentStep)};
    }
    return made.real;
}

// On entry the stub's number is on the stack, above the module's return address and its
// arguments. The registers a call may carry arguments in are kept, and the function the
// recorder names takes the number's place, for the return to jump to: the function then
// returns to the module itself.
asm(R"(
    .text
    .globl _ContractStubCommon
_ContractStubCommon:
    pushl %eax
    pushl %ecx
    pushl %edx
    pushl 16(%esp)
    pushl 16(%esp)
    call _ContractCallMade
    addl $8, %esp
    movl %eax, 12(%esp)
    popl %edx
    popl %ecx
    popl %eax
    ret
)");

extern "C" void ContractStubCommon();

bool PrepareContractStubs() {
    if (code != nullptr) {
        return true;
    }
    InitializeCriticalSection(&making);
    code = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, STUB_PAGE, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    return code != nullptr;
}

void* ContractStub(int function, void* real, bool fetched) {
    EnterCriticalSection(&making);
    void* stub = nullptr;
    for (LONG i = 0; i < stubCount && stub == nullptr; ++i) {
        if (stubs[i].function == function && stubs[i].real == real && stubs[i].fetched == fetched) {
            stub = code + i * STUB_BYTES;
        }
    }
    if (stub == nullptr && static_cast<std::size_t>(stubCount) < MOST_STUBS) {
        const LONG number = stubCount;
        stubs[number] = {function, real, fetched};
        unsigned char* at = code + number * STUB_BYTES;
        const std::int32_t jump =
            static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&ContractStubCommon) -
                                      reinterpret_cast<std::uintptr_t>(at + STUB_BYTES));
        at[0] = 0x68;
        std::memcpy(at + 1, &number, 4);
        at[5] = 0xE9;
        std::memcpy(at + 6, &jump, 4);
        FlushInstructionCache(GetCurrentProcess(), at, STUB_BYTES);
        stubCount = number + 1;
        stub = at;
    }
    LeaveCriticalSection(&making);
    return stub;
}

long SetContractStep(int step) {
    currentStep = step;
    return InterlockedExchange(&stepAllocations, 0);
}

std::vector<ContractCall> TakeContractCalls() {
    const LONG end = callCount < MOST_CALLS ? callCount : MOST_CALLS;
    std::vector<ContractCall> recorded(calls + taken, calls + end);
    taken = end;
    return recorded;
}

long ContractCallsDropped() {
    return callCount > MOST_CALLS ? callCount - MOST_CALLS : 0;
}
