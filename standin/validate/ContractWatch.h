#pragma once

#include <string>
#include <vector>

// Watches the calls a module makes to the contract's functions (ContractCalls.h): as the
// loader maps the module, before its entry point runs, each entry of its import table that
// names one is redirected through a small stub that records the call and its caller, then
// jumps on to the function, arguments untouched. Its GetProcAddress is redirected too, so
// that a function it fetches by name at run time comes through a stub as well. One module per
// process: the check's child watches the module it checks.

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
