// The allocation functions of our Microsoft-ABI builds, on msvcrt's heap. Nothing here throws:
// the non-throwing forms give null, and the plain forms, which the plug-in never uses, end
// the process rather than hand back memory that is not there.
#include <new>
#include <stdlib.h>

const std::nothrow_t std::nothrow{};

namespace {
void* Allocate(size_t size) {
    return malloc(size == 0 ? 1 : size);
}

void* AllocateOrEnd(size_t size) {
    void* block = Allocate(size);
    if (block == nullptr) {
        abort();
    }
    return block;
}
} // namespace

void* operator new(size_t size) {
    return AllocateOrEnd(size);
}

void* operator new[](size_t size) {
    return AllocateOrEnd(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}

void operator delete(void* block) noexcept {
    free(block);
}

void operator delete[](void* block) noexcept {
    free(block);
}

void operator delete(void* block, size_t) noexcept {
    free(block);
}

void operator delete[](void* block, size_t) noexcept {
    free(block);
}
