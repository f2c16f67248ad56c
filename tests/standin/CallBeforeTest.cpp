// Which calls end just before a return address, by their encodings as the processor's manual
// gives them (checked with llvm-mc): `call rel32` and every ModRM, SIB and displacement form
// of `call r/m32`, and the destinations the bytes name, through jump thunks; other
// instructions that end there are no calls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "standin/CallBefore.h"

namespace {

struct Encoding {
    const char* name;
    std::vector<unsigned char> bytes; // the instruction, which ends at the return address
    bool call;
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
    *out << encoding.name;
}

const Encoding ENCODINGS[] = {
    {"RegisterEax", {0xFF, 0xD0}, true},
    {"ThroughEsi", {0xFF, 0x16}, true},
    {"ThroughEcxPlus8Bit", {0xFF, 0x51, 0x10}, true},
    {"ThroughEsp", {0xFF, 0x14, 0x24}, true},
    {"ThroughEaxPlusEbxTimes4", {0xFF, 0x14, 0x98}, true},
    {"ThroughEspPlus8Bit", {0xFF, 0x54, 0x24, 0x08}, true},
    {"ThroughEbpPlusEaxTimes2", {0xFF, 0x54, 0x45, 0x00}, true},
    {"ThroughEdxPlus32Bit", {0xFF, 0x92, 0x00, 0x10, 0x00, 0x00}, true},
    {"ThroughEaxTimes4Plus32Bit", {0xFF, 0x14, 0x85, 0x00, 0x10, 0x00, 0x00}, true},
    {"ThroughEspPlus32Bit", {0xFF, 0x94, 0x24, 0x00, 0x10, 0x00, 0x00}, true},
    {"JumpThroughEax", {0xFF, 0xE0}, false},
    {"PushThroughEax", {0xFF, 0x30}, false},
    {"AddToEsp", {0x83, 0xC4, 0x08}, false},
    // A call through ebp with an 8-bit displacement is three bytes, not two.
    {"ThroughEbpWithoutItsDisplacement", {0x90, 0xFF, 0x55}, false},
    {"Rel32OneByteShort", {0xE8, 0x00, 0x00, 0x00}, false},
};

// Code laid out in a buffer: zeros, then the bytes, the return address just after them.
struct Laid {
    std::vector<unsigned char> memory;
    std::uintptr_t returnAddress = 0;

    explicit Laid(const std::vector<unsigned char>& bytes) : memory(32, 0x00) {
        memory.insert(memory.end(), bytes.begin(), bytes.end());
        memory.resize(memory.size() + 16, 0x00);
        returnAddress = Address(32 + bytes.size());
    }
    std::uintptr_t Address(std::size_t at) const {
        return reinterpret_cast<std::uintptr_t>(memory.data()) + at;
    }
    void Word(std::size_t at, std::uint32_t value) {
        std::memcpy(memory.data() + at, &value, sizeof value);
    }
};

class CallEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(CallEncoding, IsTakenForACallOrNot) {
    const Laid laid(GetParam().bytes);
    const CallBefore call = ReadCallBefore(laid.returnAddress);
    EXPECT_EQ(call.found, GetParam().call);
    EXPECT_EQ(call.destinationCount, 0); // none of them names where it goes
}

INSTANTIATE_TEST_SUITE_P(Forms, CallEncoding, ::testing::ValuesIn(ENCODINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// `call rel32` goes where its displacement from the return address says, and `call [slot]`
// where the slot points; a thunk there (`jmp [slot]`, `jmp rel32`) is followed.
TEST(CallDestination, FollowsTheBytesAndThunks) {
    Laid relative({0xE8, 0, 0, 0, 0});
    relative.Word(33, static_cast<std::uint32_t>(relative.Address(4) - relative.returnAddress));
    CallBefore call = ReadCallBefore(relative.returnAddress);
    ASSERT_TRUE(call.found);
    ASSERT_EQ(call.destinationCount, 1);
    EXPECT_EQ(call.destinations[0], relative.Address(4));

    // The slot's own address in the instruction; the slot holds the destination.
    std::uint32_t slot = 0;
    Laid throughSlot({0xFF, 0x15, 0, 0, 0, 0});
    throughSlot.Word(34, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&slot)));
    slot = static_cast<std::uint32_t>(throughSlot.Address(8));
    call = ReadCallBefore(throughSlot.returnAddress);
    ASSERT_TRUE(call.found);
    ASSERT_EQ(call.destinationCount, 1);
    EXPECT_EQ(call.destinations[0], throughSlot.Address(8));

    // rel32 into an import thunk, jmp [slot], and the slot into a jmp rel32 to the code.
    Laid thunks({0xE8, 0, 0, 0, 0});
    const std::size_t importThunk = 0;
    const std::size_t jumpThunk = 8;
    const std::size_t code = 24;
    thunks.memory[importThunk] = 0xFF;
    thunks.memory[importThunk + 1] = 0x25;
    thunks.Word(importThunk + 2,
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&slot)));
    slot = static_cast<std::uint32_t>(thunks.Address(jumpThunk));
    thunks.memory[jumpThunk] = 0xE9;
    thunks.Word(jumpThunk + 1,
                static_cast<std::uint32_t>(thunks.Address(code) - thunks.Address(jumpThunk + 5)));
    thunks.Word(33, static_cast<std::uint32_t>(thunks.Address(importThunk) - thunks.returnAddress));
    call = ReadCallBefore(thunks.returnAddress);
    ASSERT_TRUE(call.found);
    ASSERT_EQ(call.destinationCount, 1);
    EXPECT_EQ(call.destinations[0], thunks.Address(code));
}

// Where the bytes before the address cannot be read, nothing is read there.
TEST(CallDestination, UnreadableBytesAreNoCall) {
    EXPECT_FALSE(ReadCallBefore(0x10).found);
    EXPECT_FALSE(ReadCallBefore(0).found);
}

} // namespace
