#include "standin/CallBefore.h"

#include <cstring>

#include "standin/GuardedMemory.h"

namespace {

constexpr int LONGEST_CALL = 7; // FF /2 with a SIB byte and a 32-bit displacement

std::uint32_t Word(const unsigned char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

bool ReadWord(std::uintptr_t address, std::uint32_t& word) {
    return GuardedRead(reinterpret_cast<const void*>(address), &word, sizeof word);
}

// The length of an FF /2 instruction whose ModRM byte (and SIB byte, when it has one) are
// given; 0 when the ModRM byte is not that of a near call.
int CallLength(unsigned char modrm, unsigned char sib) {
    const int mod = modrm >> 6;
    const int reg = (modrm >> 3) & 7;
    const int rm = modrm & 7;
    if (reg != 2) {
        return 0;
    }
    if (mod == 3) {
        return 2;
    }
    int length = 2;
    if (rm == 4) {
        length += 1;
        if (mod == 0 && (sib & 7) == 5) {
            length += 4;
        }
    }
    if (mod == 0 && rm == 5) {
        length += 4;
    } else if (mod == 1) {
        length += 1;
    } else if (mod == 2) {
        length += 4;
    }
    return length;
}

// Where a chain of jump thunks (`jmp [slot]`, as an import thunk, and `jmp rel32`) that starts
// at address ends.
std::uintptr_t ThroughThunks(std::uintptr_t address) {
    for (int hop = 0; hop < 4; ++hop) {
        unsigned char bytes[6] = {};
        if (GuardedRead(reinterpret_cast<const void*>(address), bytes, sizeof bytes) &&
            bytes[0] == 0xFF && bytes[1] == 0x25) {
            std::uint32_t slot = 0;
            if (!ReadWord(Word(bytes + 2), slot)) {
                break;
            }
            address = slot;
        } else if (GuardedRead(reinterpret_cast<const void*>(address), bytes, 5) &&
                   bytes[0] == 0xE9) {
            address = static_cast<std::uint32_t>(address + 5 + Word(bytes + 1));
        } else {
            break;
        }
    }
    return address;
}

void AddDestination(CallBefore& call, std::uintptr_t destination) {
    if (call.destinationCount < 2) {
        call.destinations[call.destinationCount++] = ThroughThunks(destination);
    }
}

} // namespace

CallBefore ReadCallBefore(std::uintptr_t returnAddress) {
    CallBefore call;
    // The bytes before the address, as many as can be read, up to the longest call; bytes[i]
    // lies LONGEST_CALL - i bytes before the return address.
    unsigned char bytes[LONGEST_CALL] = {};
    int available = LONGEST_CALL;
    while (available >= 2 && (returnAddress < static_cast<std::uintptr_t>(available) ||
                              !GuardedRead(reinterpret_cast<const void*>(returnAddress - available),
                                           bytes + LONGEST_CALL - available, available))) {
        --available;
    }
    for (int length = 2; length <= available; ++length) {
        const unsigned char* start = bytes + LONGEST_CALL - length;
        if (length == 5 && start[0] == 0xE8) {
            call.found = true;
            AddDestination(call, static_cast<std::uint32_t>(returnAddress + Word(start + 1)));
        } else if (start[0] == 0xFF && CallLength(start[1], length > 2 ? start[2] : 0) == length) {
            call.found = true;
            std::uint32_t slot = 0;
            // `call [disp32]`: through a pointer at a fixed place, as an import slot.
            if (start[1] == 0x15 && ReadWord(Word(start + 2), slot)) {
                AddDestination(call, slot);
            }
        }
    }
    return call;
}
