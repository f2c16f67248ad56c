/*
 * Finds the module that holds an address, its file name and the named export nearest below the
 * address. Module headers and export tables are read through GuardedMemory, so a damaged image
 * gives an empty result instead of a fault. Names go into the caller's buffers, and an empty name
 * stands for not found.
 */
#include "standin/LoadedModule.h"

#include <cstring>

#include "standin/GuardedMemory.h"

namespace {

// Far more than any module exports; a bound on what a broken directory makes us read.
constexpr DWORD MOST_EXPORTS = 1 << 16;

template <class Record> bool ReadRecord(std::uintptr_t address, Record& record) {
    return GuardedRead(reinterpret_cast<const void*>(address), &record, sizeof record);
}

// An element of an array checked readable already; lld-link leaves the export directory's
// arrays unaligned.
template <class Element> Element ElementAt(std::uintptr_t array, DWORD index) {
    Element element;
    std::memcpy(&element, reinterpret_cast<const void*>(array + index * sizeof element),
                sizeof element);
    return element;
}

// The name at address, cut to fit, with nothing read beyond its terminating zero.
void CopyName(std::uintptr_t address, char* name, std::size_t size) {
    // The size must be at least 1, as the terminating zero is always written. Reading byte by byte
    // lets a name end right before an unreadable page.
    std::size_t length = 0;
    char c = 0;
    while (length + 1 < size && ReadRecord(address + length, c) && c != '\0') {
        // Control characters become question marks; the unsigned cast keeps UTF-8 bytes from 0x80
        // up out of that test.
        name[length++] = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    name[length] = '\0';
}

} // namespace

// For a mapped image the allocation base is the address it was loaded at, which is what an HMODULE
// holds. Heap and stack addresses are not MEM_IMAGE and give null.
HMODULE ModuleHolding(std::uintptr_t address) {
    MEMORY_BASIC_INFORMATION region = {};
    if (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) !=
            sizeof region ||
        region.State != MEM_COMMIT || region.Type != MEM_IMAGE) {
        return nullptr;
    }
    return static_cast<HMODULE>(region.AllocationBase);
}

void ModuleFileName(HMODULE module, char* name, std::size_t size) {
    if (size == 0) {
        return;
    }
    name[0] = '\0';
    // The wide form: the narrow one allocates under Wine, and the heap may be what broke.
    wchar_t path[1024];
    const DWORD length = module != nullptr ? GetModuleFileNameW(module, path, 1024) : 0;
    // A result equal to the buffer's size means the path was cut, so no name is given.
    if (length == 0 || length >= 1024) {
        return;
    }
    const wchar_t* file = path;
    for (const wchar_t* at = path; *at != L'\0'; ++at) {
        if (*at == L'\\' || *at == L'/') {
            file = at + 1;
        }
    }
    // The length of -1 converts the terminating zero as well. When the name does not fit, the call
    // fails and may leave part of it behind, hence the reset.
    if (WideCharToMultiByte(CP_UTF8, 0, file, -1, name, static_cast<int>(size), nullptr, nullptr) ==
        0) {
        name[0] = '\0';
    }
}

// Returns the highest export address not above the given one, or 0. With exports at 0x1000 and
// 0x1400, 0x1450 gives 0x1400.
std::uintptr_t NearestExport(HMODULE module, std::uintptr_t address, char* name, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    name[0] = '\0';
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    IMAGE_DOS_HEADER dos = {};
    IMAGE_NT_HEADERS32 headers = {};
    // The order matters: each header is located by a field of the one before it, which must be
    // read and checked first.
    if (module == nullptr || !ReadRecord(base, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE ||
        !ReadRecord(base + static_cast<DWORD>(dos.e_lfanew), headers) ||
        headers.Signature != IMAGE_NT_SIGNATURE ||
        headers.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC ||
        headers.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT) {
        return 0;
    }
    const IMAGE_DATA_DIRECTORY directory =
        headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    IMAGE_EXPORT_DIRECTORY exports = {};
    if (directory.VirtualAddress == 0 || !ReadRecord(base + directory.VirtualAddress, exports) ||
        exports.NumberOfFunctions > MOST_EXPORTS || exports.NumberOfNames > MOST_EXPORTS) {
        return 0;
    }
    const std::uintptr_t functions = base + exports.AddressOfFunctions;
    const std::uintptr_t names = base + exports.AddressOfNames;
    const std::uintptr_t ordinals = base + exports.AddressOfNameOrdinals;
    // Checked once as whole arrays, so that ElementAt can copy elements without a query for each.
    if (!Readable(reinterpret_cast<const void*>(functions),
                  exports.NumberOfFunctions * sizeof(DWORD)) ||
        !Readable(reinterpret_cast<const void*>(names), exports.NumberOfNames * sizeof(DWORD)) ||
        !Readable(reinterpret_cast<const void*>(ordinals), exports.NumberOfNames * sizeof(WORD))) {
        return 0;
    }
    std::uintptr_t nearest = 0;
    DWORD nearestName = 0;
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
        // Names and ordinals run in parallel, and the ordinal is an index into functions: if
        // ordinals[3] is 7, the fourth name belongs to functions[7].
        const WORD ordinal = ElementAt<WORD>(ordinals, i);
        if (ordinal >= exports.NumberOfFunctions) {
            continue;
        }
        const DWORD rva = ElementAt<DWORD>(functions, ordinal);
        // A forwarder's address is its target's name, inside the directory: no code here.
        const bool forwarded =
            rva >= directory.VirtualAddress && rva - directory.VirtualAddress < directory.Size;
        const std::uintptr_t at = base + rva;
        // An rva of 0 marks an unused entry. Of several names for one address, the first is kept.
        if (rva != 0 && !forwarded && at <= address && at > nearest) {
            nearest = at;
            nearestName = ElementAt<DWORD>(names, i);
        }
    }
    if (nearest != 0) {
        CopyName(base + nearestName, name, size);
    }
    return nearest;
}
