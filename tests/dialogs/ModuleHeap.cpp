/*
 * Counts and tracks a module's heap blocks by standing in for its malloc and free. Both
 * replacements reach the current watch through one file-level pointer, update its records and pass
 * the work on to the original functions.
 */
#include "ModuleHeap.h"

#include <cstring>

namespace {

// The replacements have C signatures with no room for an object, so they find it here.
ModuleHeap* watching = nullptr;

using MallocFunction = void*(__cdecl*)(std::size_t);
using FreeFunction = void(__cdecl*)(void*);

} // namespace

ModuleHeap::ModuleHeap(HMODULE module, bool poison)
    : poison(poison),
      mallocPatch(module, "msvcrt.dll", "malloc", reinterpret_cast<void*>(Allocate)),
      freePatch(module, "msvcrt.dll", "free", reinterpret_cast<void*>(Release)) {
    watching = this;
}

// The patches are undone only after this body, so the module must not allocate or free meanwhile.
ModuleHeap::~ModuleHeap() {
    watching = nullptr;
    const auto release = reinterpret_cast<FreeFunction>(freePatch.Original());
    for (void* block : poisoned) {
        release(block);
    }
}

bool ModuleHeap::IsLive(const void* block) const {
    for (const Block& held : live) {
        if (block != nullptr && held.address == block) {
            return true;
        }
    }
    return false;
}

void* __cdecl ModuleHeap::Allocate(std::size_t size) {
    ModuleHeap& heap = *watching;
    ++heap.allocations;
    // Adds 1 when any block is live; refused requests count too.
    heap.allocationsWhileHeld += !heap.live.empty();
    if (heap.refuse) {
        return nullptr;
    }
    void* block = reinterpret_cast<MallocFunction>(heap.mallocPatch.Original())(size);
    if (block != nullptr) {
        heap.live.push_back({block, size});
    }
    return block;
}

void __cdecl ModuleHeap::Release(void* block) {
    ModuleHeap& heap = *watching;
    // A block from before the watch, or null, matches nothing and goes uncounted to the original
    // free.
    for (auto held = heap.live.begin(); held != heap.live.end(); ++held) {
        if (block != nullptr && held->address == block) {
            ++heap.releases;
            if (heap.poison) {
                std::memset(block, 0xDD, held->size);
                heap.poisoned.push_back(block);
                heap.live.erase(held);
                return;
            }
            heap.live.erase(held);
            break;
        }
    }
    reinterpret_cast<FreeFunction>(heap.freePatch.Original())(block);
}
