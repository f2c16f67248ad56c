#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Watches the calls a module makes to the contract's functions (ContractCalls.h): as the
// loader maps the module, before its entry point runs, each entry of its import table that
// names one is redirected through a small stub that records the call and its caller, then
// jumps on to the function, arguments untouched. Its GetProcAddress is redirected too, so
// that a function it fetches by name at run time comes through a stub as well. One module per
// process: the check's child watches the module it checks.

struct ContractCall {
    int function;                 // index in CONTRACT_FUNCTIONS
    bool fetched;                 // through GetProcAddress, not the import table
    std::uintptr_t returnAddress; // just after the module's call
    int step;                     // the step it came in, as SetContractStep named it
};

// Starts watching for the module's file to be loaded; false, with the reason, when the loader
// offers no notification.
bool StartContractWatch(const std::string& modulePath, std::string& problem);
// Stops watching loads; the module keeps its redirected entries until it is unloaded.
void StopContractWatch();

// Whether the module was seen loading and its imports redirected before its entry point ran;
// what, if anything, kept them from it otherwise.
struct RedirectedImports {
    bool seen = false;
    std::string problem;
    std::vector<std::string> names; // the watched functions it imports, as imported
};
RedirectedImports ContractRedirection();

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
