#include "validate/ContractCalls.h"

#include <cstring>
#include <windows.h>

namespace {

using L = ContractLibrary;
using K = ContractKind;

bool StartsWith(const char* text, const char* start) {
    return _strnicmp(text, start, std::strlen(start)) == 0;
}

} // namespace

const ContractFunction CONTRACT_FUNCTIONS[] = {
    // Threads, and work queued for a thread of the system's pool.
    {L::Kernel, "CreateThread", K::Thread},
    {L::Kernel, "CreateRemoteThread", K::Thread},
    {L::Kernel, "QueueUserWorkItem", K::Thread},
    {L::Kernel, "QueueUserAPC", K::Thread},
    {L::Kernel, "CreateThreadpoolWork", K::Thread},
    {L::Kernel, "TrySubmitThreadpoolCallback", K::Thread},
    {L::CRuntime, "_beginthread", K::Thread},
    {L::CRuntime, "_beginthreadex", K::Thread},
    // Timers.
    {L::Kernel, "CreateTimerQueueTimer", K::Timer},
    {L::Kernel, "ChangeTimerQueueTimer", K::Timer},
    {L::Kernel, "CreateWaitableTimerA", K::Timer},
    {L::Kernel, "CreateWaitableTimerW", K::Timer},
    {L::Kernel, "CreateWaitableTimerExA", K::Timer},
    {L::Kernel, "CreateWaitableTimerExW", K::Timer},
    {L::Kernel, "SetWaitableTimer", K::Timer},
    {L::Kernel, "CreateThreadpoolTimer", K::Timer},
    {L::User, "SetTimer", K::Timer},
    {L::User, "SetCoalescableTimer", K::Timer},
    {L::Multimedia, "timeSetEvent", K::Timer},
    // Locks taken, and waits on an object.
    {L::Kernel, "EnterCriticalSection", K::Lock},
    {L::Kernel, "TryEnterCriticalSection", K::Lock},
    {L::Kernel, "AcquireSRWLockExclusive", K::Lock},
    {L::Kernel, "AcquireSRWLockShared", K::Lock},
    {L::Kernel, "TryAcquireSRWLockExclusive", K::Lock},
    {L::Kernel, "TryAcquireSRWLockShared", K::Lock},
    {L::Kernel, "SleepConditionVariableCS", K::Lock},
    {L::Kernel, "SleepConditionVariableSRW", K::Lock},
    {L::Kernel, "InitOnceExecuteOnce", K::Lock},
    {L::Kernel, "InitOnceBeginInitialize", K::Lock},
    {L::Kernel, "WaitForSingleObject", K::Lock},
    {L::Kernel, "WaitForSingleObjectEx", K::Lock},
    {L::Kernel, "WaitForMultipleObjects", K::Lock},
    {L::Kernel, "WaitForMultipleObjectsEx", K::Lock},
    {L::Kernel, "SignalObjectAndWait", K::Lock},
    {L::Kernel, "CreateMutexA", K::Lock},
    {L::Kernel, "CreateMutexW", K::Lock},
    {L::Kernel, "CreateMutexExA", K::Lock},
    {L::Kernel, "CreateMutexExW", K::Lock},
    {L::Kernel, "OpenMutexA", K::Lock},
    {L::Kernel, "OpenMutexW", K::Lock},
    {L::Kernel, "CreateSemaphoreA", K::Lock},
    {L::Kernel, "CreateSemaphoreW", K::Lock},
    {L::Kernel, "CreateSemaphoreExA", K::Lock},
    {L::Kernel, "CreateSemaphoreExW", K::Lock},
    {L::User, "MsgWaitForMultipleObjects", K::Lock},
    {L::User, "MsgWaitForMultipleObjectsEx", K::Lock},
    // Memory from any of the system's allocators.
    {L::CRuntime, "malloc", K::Allocation},
    {L::CRuntime, "calloc", K::Allocation},
    {L::CRuntime, "realloc", K::Allocation},
    {L::CRuntime, "_aligned_malloc", K::Allocation},
    {L::CRuntime, "_strdup", K::Allocation},
    {L::CRuntime, "_wcsdup", K::Allocation},
    {L::CRuntime, "??2@YAPAXI@Z", K::Allocation},  // operator new
    {L::CRuntime, "??_U@YAPAXI@Z", K::Allocation}, // operator new[]
    {L::Kernel, "HeapAlloc", K::Allocation},
    {L::Kernel, "HeapReAlloc", K::Allocation},
    {L::Kernel, "HeapCreate", K::Allocation},
    {L::Kernel, "LocalAlloc", K::Allocation},
    {L::Kernel, "LocalReAlloc", K::Allocation},
    {L::Kernel, "GlobalAlloc", K::Allocation},
    {L::Kernel, "GlobalReAlloc", K::Allocation},
    {L::Kernel, "VirtualAlloc", K::Allocation},
    {L::Kernel, "VirtualAllocEx", K::Allocation},
};

const std::size_t CONTRACT_FUNCTION_COUNT =
    sizeof CONTRACT_FUNCTIONS / sizeof CONTRACT_FUNCTIONS[0];

bool ContractLibraryOf(const char* fileName, ContractLibrary& library) {
    if (_stricmp(fileName, "kernel32.dll") == 0) {
        library = L::Kernel;
    } else if (_stricmp(fileName, "user32.dll") == 0) {
        library = L::User;
    } else if (_stricmp(fileName, "winmm.dll") == 0) {
        library = L::Multimedia;
    } else if (StartsWith(fileName, "msvcr") || _stricmp(fileName, "ucrtbase.dll") == 0 ||
               StartsWith(fileName, "api-ms-win-crt-")) {
        // msvcrt.dll, the compilers' own run times (msvcr71.dll to msvcr120.dll), and the
        // universal one's.
        library = L::CRuntime;
    } else {
        return false;
    }
    return true;
}

int ContractFunctionIndex(ContractLibrary library, const char* name) {
    for (std::size_t i = 0; i < CONTRACT_FUNCTION_COUNT; ++i) {
        if (CONTRACT_FUNCTIONS[i].library == library &&
            std::strcmp(CONTRACT_FUNCTIONS[i].name, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
