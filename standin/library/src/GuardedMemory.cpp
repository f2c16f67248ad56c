/*
 * Asks VirtualQuery about the pages of an address before anything touches them. GuardedRead copies
 * only once Readable has passed the whole range, so a refused read leaves the destination
 * unchanged.
 */
#include "standin/GuardedMemory.h"

#include <cstdint>
#include <cstring>
#include <windows.h>

namespace {

constexpr DWORD READABLE = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD EXECUTABLE =
    PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

bool RegionAllows(const void* address, DWORD access, std::uintptr_t& regionEnd) {
    MEMORY_BASIC_INFORMATION region = {};
    if (VirtualQuery(address, &region, sizeof region) != sizeof region) {
        return false;
    }
    regionEnd = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    // PAGE_GUARD is a flag added to an otherwise readable protection, and touching such a page
    // raises an exception, so it is ruled out separately.
    return region.State == MEM_COMMIT && (region.Protect & access) != 0 &&
           (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0;
}

} // namespace

bool Readable(const void* address, std::size_t length) {
    if (address == nullptr) {
        return false;
    }
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
    // Keeps at + length from wrapping: at 0xFFFFFFF0 a length of 0x20 is refused. An empty range
    // at a non-null address counts as readable.
    if (length == 0 || length > UINTPTR_MAX - at) {
        return length == 0;
    }
    const std::uintptr_t end = at + length;
    // A range can cross regions: 0x20 bytes from 0x1FF0, in a region ending at 0x2000, need a
    // second query there.
    while (at < end) {
        std::uintptr_t regionEnd = 0;
        if (!RegionAllows(reinterpret_cast<const void*>(at), READABLE, regionEnd)) {
            return false;
        }
        at = regionEnd;
    }
    return true;
}

bool Executable(const void* address) {
    std::uintptr_t regionEnd = 0;
    return address != nullptr && RegionAllows(address, EXECUTABLE, regionEnd);
}

bool GuardedRead(const void* address, void* into, std::size_t length) {
    if (!Readable(address, length)) {
        return false;
    }
    std::memcpy(into, address, length);
    return true;
}
