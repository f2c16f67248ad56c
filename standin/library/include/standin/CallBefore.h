#pragma once

#include <cstdint>

// The call instruction that ends just before an address, read from the bytes there with every
// read guarded: a return address on the stack is one, and a value that merely points into
// code is seldom preceded by a call. Recognises `call rel32` (E8) and every form of
// `call r/m32` (FF /2) by its ModRM, SIB and displacement.
struct CallBefore {
    bool found = false;
    // Where the call goes, when its bytes say so (rel32, or a pointer at a fixed address such
    // as an import slot), followed through jump thunks; at most one per form that matched.
    int destinationCount = 0;
    std::uintptr_t destinations[2] = {};
};

CallBefore ReadCallBefore(std::uintptr_t returnAddress);
