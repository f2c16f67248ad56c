#pragma once

#include <cstdint>
#include <vector>

// The stubs that stand in a watched module's import entries for the contract's functions:
// each records the call, then jumps on to the function it stands for. ContractWatch makes
// them; the record they keep is read step by step.

struct ContractCall {
    int function;                 // index in CONTRACT_FUNCTIONS
    bool fetched;                 // through GetProcAddress, not the import table
    std::uintptr_t returnAddress; // just after the module's call
    int step;                     // the step it came in, as SetContractStep named it
};

// Makes the memory the stubs are written into; false when there is none.
bool PrepareContractStubs();
// The stub for the function at its real address, made on first use; null when no more fit.
// One fetched through GetProcAddress gets a stub of its own, so that its calls say so.
void* ContractStub(int function, void* real, bool fetched);

// The step that calls now belong to, 0 for none; returns how many allocations the step that
// ends made, whether or not each was recorded.
long SetContractStep(int step);
// The calls recorded since the last time, in the order made; an allocation is recorded only
// among the first few of its step.
std::vector<ContractCall> TakeContractCalls();
// Calls that did not fit in the record, since the start.
long ContractCallsDropped();

// How many of a step's allocations are recorded one by one; the rest are only counted.
constexpr long LISTED_ALLOCATIONS = 8;
