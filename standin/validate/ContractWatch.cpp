#include "validate/ContractWatch.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <windows.h>

#include "standin/LoadedModule.h"
#include "standin/WideText.h"
#include "validate/ContractCalls.h"
#include "validate/ContractStubs.h"

namespace {

// The loader's notifications, as ntdll declares them.
struct LoaderString {
    USHORT length; // in bytes
    USHORT capacity;
    const wchar_t* text;
};

struct LoadedDll {
    ULONG flags;
    const LoaderString* fullName;
    const LoaderString* baseName;
    void* base;
    ULONG size;
};

constexpr ULONG DLL_LOADED = 1;
using DllNotification = void(CALLBACK*)(ULONG reason, const LoadedDll* dll, void* context);
using RegisterNotification = LONG(NTAPI*)(ULONG flags, DllNotification notify, void* context,
                                          void** cookie);
using UnregisterNotification = LONG(NTAPI*)(void* cookie);

std::wstring watchedName;
void* cookie = nullptr;
RedirectedImports redirected;

FARPROC WINAPI RedirectedGetProcAddress(HMODULE module, LPCSTR name);

// What the import or the fetch by that name should reach instead of real; real itself for a
// function not watched.
void* Redirection(ContractLibrary library, const char* name, void* real, bool fetched) {
    if (library == ContractLibrary::Kernel && std::strcmp(name, "GetProcAddress") == 0) {
        return reinterpret_cast<void*>(&RedirectedGetProcAddress);
    }
    const int function = ContractFunctionIndex(library, name);
    void* stub = function >= 0 ? ContractStub(function, real, fetched) : nullptr;
    return stub != nullptr ? stub : real;
}

// A function fetched by ordinal, or imported without its name, is known by its address.
void* RedirectionByAddress(ContractLibrary library, const char* fileName, void* real,
                           bool fetched) {
    const HMODULE exporter = GetModuleHandleA(fileName);
    for (std::size_t i = 0; exporter != nullptr && i < CONTRACT_FUNCTION_COUNT; ++i) {
        const ContractFunction& function = CONTRACT_FUNCTIONS[i];
        if (function.library == library &&
            reinterpret_cast<void*>(GetProcAddress(exporter, function.name)) == real) {
            return Redirection(library, function.name, real, fetched);
        }
    }
    return real;
}

FARPROC WINAPI RedirectedGetProcAddress(HMODULE module, LPCSTR name) {
    const FARPROC found = GetProcAddress(module, name);
    char fileName[MAX_PATH];
    ModuleFileName(module, fileName, sizeof fileName);
    ContractLibrary library;
    if (found == nullptr || !ContractLibraryOf(fileName, library)) {
        return found;
    }
    void* real = reinterpret_cast<void*>(found);
    void* reached = IS_INTRESOURCE(name) ? RedirectionByAddress(library, fileName, real, true)
                                         : Redirection(library, name, real, true);
    return reinterpret_cast<FARPROC>(reached);
}

// The loader places the tables where the module's linker put them, not always aligned.
template <class Record> Record ReadAt(const unsigned char* at) {
    Record record;
    std::memcpy(&record, at, sizeof record);
    return record;
}

bool Replace(unsigned char* entry, void* with) {
    DWORD was = 0;
    if (!VirtualProtect(entry, sizeof with, PAGE_READWRITE, &was)) {
        return false;
    }
    std::memcpy(entry, &with, sizeof with);
    VirtualProtect(entry, sizeof with, was, &was);
    return true;
}

// The import's name, or null for one by ordinal or without its name.
const char* ImportName(const unsigned char* base, const unsigned char* names, std::size_t i) {
    if (names == nullptr) {
        return nullptr;
    }
    const auto name = ReadAt<IMAGE_THUNK_DATA32>(names + i * sizeof(IMAGE_THUNK_DATA32));
    if (IMAGE_SNAP_BY_ORDINAL32(name.u1.Ordinal)) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(base + name.u1.AddressOfData +
                                         offsetof(IMAGE_IMPORT_BY_NAME, Name));
}

// Each entry of the module's import table that names a watched function, or GetProcAddress,
// now reaches its stub or our GetProcAddress.
void RedirectImports(unsigned char* base) {
    const auto dos = ReadAt<IMAGE_DOS_HEADER>(base);
    const auto nt = ReadAt<IMAGE_NT_HEADERS32>(base + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) {
        return;
    }
    for (const unsigned char* at = base + directory.VirtualAddress;;
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto imported = ReadAt<IMAGE_IMPORT_DESCRIPTOR>(at);
        if (imported.Name == 0) {
            return;
        }
        const char* fileName = reinterpret_cast<const char*>(base + imported.Name);
        ContractLibrary library;
        if (!ContractLibraryOf(fileName, library)) {
            continue;
        }
        unsigned char* entries = base + imported.FirstThunk;
        const unsigned char* names =
            imported.OriginalFirstThunk != 0 ? base + imported.OriginalFirstThunk : nullptr;
        for (std::size_t i = 0;; ++i) {
            unsigned char* entry = entries + i * sizeof(void*);
            void* real = ReadAt<void*>(entry);
            if (real == nullptr) {
                break;
            }
            const char* name = ImportName(base, names, i);
            // An entry the loader has not yet bound still holds what its names' entry holds.
            if (name != nullptr && ReadAt<void*>(names + i * sizeof(void*)) == real) {
                redirected.problem = "the module's imports were not yet bound when the loader "
                                     "announced it";
                return;
            }
            void* reached = name != nullptr ? Redirection(library, name, real, false)
                                            : RedirectionByAddress(library, fileName, real, false);
            if (reached == real) {
                continue;
            }
            if (!Replace(entry, reached)) {
                redirected.problem = "an import entry of the module could not be written";
                return;
            }
            redirected.names.push_back(name != nullptr ? name : "an import by ordinal");
        }
    }
}

bool SameName(const LoaderString* name, const std::wstring& wanted) {
    return name != nullptr && name->text != nullptr &&
           name->length / sizeof(wchar_t) == wanted.size() &&
           _wcsnicmp(name->text, wanted.c_str(), wanted.size()) == 0;
}

// On the loader's thread, with the module mapped and its imports bound, before its entry
// point runs.
void CALLBACK OnDllLoaded(ULONG reason, const LoadedDll* dll, void*) {
    if (reason != DLL_LOADED || redirected.seen || !SameName(dll->baseName, watchedName)) {
        return;
    }
    redirected.seen = true;
    RedirectImports(static_cast<unsigned char*>(dll->base));
}

std::wstring FileNameOf(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    const std::size_t slash = wide.find_last_of(L"\\/");
    return slash == std::wstring::npos ? wide : wide.substr(slash + 1);
}

} // namespace

bool StartContractWatch(const std::string& modulePath, std::string& problem) {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const auto registerNotification = reinterpret_cast<RegisterNotification>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
    if (registerNotification == nullptr) {
        problem = "ntdll has no LdrRegisterDllNotification";
        return false;
    }
    if (!PrepareContractStubs()) {
        problem = "no memory for the stubs";
        return false;
    }
    watchedName = FileNameOf(modulePath);
    redirected = {};
    const LONG status = registerNotification(0, OnDllLoaded, nullptr, &cookie);
    if (status != 0) {
        problem = "LdrRegisterDllNotification refused, with status " + std::to_string(status);
        return false;
    }
    return true;
}

void StopContractWatch() {
    const auto unregisterNotification =
        reinterpret_cast<UnregisterNotification>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("ntdll.dll"), "LdrUnregisterDllNotification")));
    if (cookie != nullptr && unregisterNotification != nullptr) {
        unregisterNotification(cookie);
    }
    cookie = nullptr;
}

RedirectedImports ContractRedirection() {
    return redirected;
}
