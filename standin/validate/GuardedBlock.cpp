#include "validate/GuardedBlock.h"

#include <cstring>
#include <windows.h>

GuardedBlock::GuardedBlock(std::size_t length, unsigned char fill)
    : length(length), bytes(length + 2 * GUARD, GUARD_BYTE) {
    std::memset(bytes.data() + GUARD, fill, length);
}

std::vector<unsigned char> GuardedBlock::Contents() const {
    return std::vector<unsigned char>(bytes.begin() + GUARD, bytes.begin() + GUARD + length);
}

std::size_t GuardedBlock::ChangedBefore() const {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < GUARD; ++i) {
        changed += bytes[i] != GUARD_BYTE;
    }
    return changed;
}

std::size_t GuardedBlock::ChangedAfter() const {
    std::size_t changed = 0;
    for (std::size_t i = GUARD + length; i < bytes.size(); ++i) {
        changed += bytes[i] != GUARD_BYTE;
    }
    return changed;
}

PageEndBlock::PageEndBlock(const std::vector<unsigned char>& contents) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t pages = (contents.size() + page - 1) / page + 1;
    region = VirtualAlloc(nullptr, pages * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (region == nullptr) {
        return;
    }
    auto* start = static_cast<unsigned char*>(region);
    DWORD old = 0;
    VirtualProtect(start + (pages - 1) * page, page, PAGE_NOACCESS, &old);
    data = start + (pages - 1) * page - contents.size();
    std::memcpy(data, contents.data(), contents.size());
}

PageEndBlock::~PageEndBlock() {
    if (region != nullptr) {
        VirtualFree(region, 0, MEM_RELEASE);
    }
}

bool PageEndBlock::Unchanged(const std::vector<unsigned char>& contents) const {
    return data != nullptr && std::memcmp(data, contents.data(), contents.size()) == 0;
}
