#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "ImportPatch.h"

// The module's own heap, seen from the test for as long as this lives. TRNL.FLT is built with
// another compiler and its operator new and delete call msvcrt's malloc and free through the
// module's own import address table, where no allocator of this program can see them; so the
// module's entries for the two point at counting functions here. One watch at a time.
class ModuleHeap {
public:
    // With poison, a block that the module frees is filled with 0xDD and kept from the heap
    // until the watch ends: a call through a freed object then takes the poison for its
    // vtable and fails at once, however the heap would have reused the block.
    ModuleHeap(HMODULE module, bool poison);
    ~ModuleHeap();
    ModuleHeap(const ModuleHeap&) = delete;
    ModuleHeap& operator=(const ModuleHeap&) = delete;

    bool Applied() const { return mallocPatch.Applied() && freePatch.Applied(); }
    // Blocks that the module asked for while watched and has not given back.
    int LiveBlocks() const { return static_cast<int>(live.size()); }
    bool IsLive(const void* block) const;
    // Every later allocation gives null.
    void Refuse() { refuse = true; }

    int allocations = 0;
    int releases = 0;
    // Allocations asked for while an earlier block was still held.
    int allocationsWhileHeld = 0;

private:
    struct Block {
        void* address;
        std::size_t size;
    };

    static void* __cdecl Allocate(std::size_t size);
    static void __cdecl Release(void* block);

    const bool poison;
    bool refuse = false;
    std::vector<Block> live;
    std::vector<void*> poisoned;
    ImportPatch mallocPatch;
    ImportPatch freePatch;
};
