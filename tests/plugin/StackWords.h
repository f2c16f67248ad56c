#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What one call of a vtable slot, made as Microsoft's compiler makes it, left behind.
struct SlotCall {
    std::uint32_t result; // EAX
    std::size_t popped;   // bytes of arguments the callee took off the stack
};

// Calls the slot with the object in ECX and the words as its stack arguments, first word
// lowest, and measures how many of them the callee popped on its return. A thiscall callee
// pops exactly its own arguments (a hidden return pointer among them), so the count tells
// which operation a slot holds where the answers alone could not.
SlotCall CallSlotCountingPops(void* object, std::size_t slot,
                              const std::vector<std::uint32_t>& words);
