#pragma once

// Calls an operation of a C++ object of the host or of a plug-in by its vtable slot, as code
// built with Microsoft's compiler calls it: the object in ECX, the arguments on the stack,
// popped by the callee. A class returned by value comes back through a hidden pointer that
// is passed first and returned in EAX (see CallSlotReturning).
//
// The slots are written here by hand, from the host's declaration order and Microsoft's
// rules, so that the suite can show that the compiler laid the vtables out the same way.

#include <cstddef>

template <class Result, class... Arguments>
Result CallSlot(void* object, std::size_t slot, Arguments... arguments) {
    using Operation = Result(__attribute__((thiscall))*)(void*, Arguments...);
    void** vtable = *static_cast<void***>(object);
    return reinterpret_cast<Operation>(vtable[slot])(object, arguments...);
}

// For an operation that returns a class by value: the callee builds it over place, which
// starts as the given value, and hands back its address.
template <class Value, class... Arguments>
Value* CallSlotReturning(void* object, std::size_t slot, Value* place, Arguments... arguments) {
    return CallSlot<Value*>(object, slot, place, arguments...);
}
