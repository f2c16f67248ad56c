#pragma once

#include <cstddef>

// The system functions a filter module may not call while the host calls it (threads, timers,
// locks), and those it had better not call in a render (allocation), by the library that
// exports them.

enum class ContractKind { Thread, Timer, Lock, Allocation };

enum class ContractLibrary { Kernel, User, Multimedia, CRuntime };

struct ContractFunction {
    ContractLibrary library;
    const char* name; // as exported
    ContractKind kind;
};

// Every watched function, once each.
extern const ContractFunction CONTRACT_FUNCTIONS[];
extern const std::size_t CONTRACT_FUNCTION_COUNT;

// Which library an imported library's file name ("KERNEL32.dll", "msvcr90.dll") is, ignoring
// case; false for one with none of the functions.
bool ContractLibraryOf(const char* fileName, ContractLibrary& library);
// The index of the function of that name among those of the library; -1 for none.
int ContractFunctionIndex(ContractLibrary library, const char* name);
