/*
 * Calls virtual functions by slot number, on the plug-in's descriptor and filter and on the host's
 * node, interface and storage, to pin down the binary layout both sides rely on. For each class,
 * one group of tests checks what the slots answer, often against the bridge's own call of the same
 * operation. Another runs a table with the stack arguments of every slot through
 * CallSlotCountingPops and compares the bytes popped. MarkerHost supplies the module, the
 * registered scene and the camera. Slots that create or destroy objects need care over who frees
 * them.
 */
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StackWords.h"
#include "TestHost.h"
#include "WindowProbe.h"
#include "tests/support/VtableSlots.h"

// Where each operation that the host and the plug-in call on each other's objects sits in
// the vtable, as Microsoft's compiler lays it out from the host's declarations: one slot per
// virtual function in declaration order, one slot for a virtual destructor (the deleting
// destructor, which takes a flags argument), and the overloads of one name grouped at the
// first one's place, the later-declared first.

namespace {

// ClassDescriptor: no virtual destructor.
namespace DescriptorSlot {
// An unscoped enum over size_t lets the names serve as slot numbers without a cast; the namespace
// around it keeps names that recur, such as COUNT and DESTRUCTOR, apart.
enum : std::size_t {
    IS_PUBLIC = 0,
    CREATE = 1,
    BEGIN_CREATE = 2,
    END_CREATE = 3,
    CLASS_NAME = 4,
    SUPER_CLASS = 5,
    CLASS_ID = 6, // returns the class by value, through a hidden pointer
    CATEGORY = 7,
    OK_TO_CREATE = 8,
    HAS_CLASS_PARAMS = 9,
    EDIT_CLASS_PARAMS = 10,
    RESET_CLASS_PARAMS = 11,
    NUM_ACTION_TABLES = 12,
    GET_ACTION_TABLE = 13,
    EXECUTE = 14,
    // One past the last slot. ExpectEverySlotOnce compares the tables with it, so a new slot needs
    // both a higher COUNT and a row in the table.
    COUNT = 15,
};
} // namespace DescriptorSlot

// ImageFilter.
namespace FilterSlot {
// The destructor takes slot 0, so the first named operation starts at 1, unlike in the descriptor.
enum : std::size_t {
    DESTRUCTOR = 0,
    DESCRIPTION = 1,
    AUTHOR_NAME = 2,
    LEGAL_NOTICE = 3,
    VERSION = 4,
    CAPABILITY = 5,
    SHOW_ABOUT = 6,
    SHOW_CONTROL = 7,
    SET_SOURCE = 8,
    SET_FOREGROUND = 9,
    SET_MASK = 10,
    SET_FILTER_INFO = 11,
    RENDER = 12,
    MAX = 13,
    LERP_BY_STEPS = 14,    // Lerp(int, int, int), declared second
    LERP_BY_FRACTION = 15, // Lerp(int, int, float)
    EVALUATE_CONFIGURE = 16,
    LOAD_CONFIGURE = 17,
    SAVE_CONFIGURE = 18,
    CREATE_PREVIEW = 19,
    CHANNELS_REQUIRED = 20,
    COUNT = 21,
};
} // namespace FilterSlot

// The host's INode: the transform, declared first, returns a Matrix3 through a hidden pointer.
namespace NodeSlot {
enum : std::size_t { GET_OBJECT_TM = 0, GET_NAME = 1, COUNT = 2 };
} // namespace NodeSlot

// The host's Interface.
namespace InterfaceSlot {
enum : std::size_t { GET_NODE_BY_NAME = 0, SELECT_BY_NAME_DIALOG = 1, COUNT = 2 };
} // namespace InterfaceSlot

// The host's BitmapStorage.
namespace StorageSlot {
enum : std::size_t {
    DESTRUCTOR = 0,
    WIDTH = 1,
    HEIGHT = 2,
    PUT_PIXELS = 3,
    GET_PIXELS = 4,
    GET_RENDER_INFO = 5,
    COUNT = 6,
};
} // namespace StorageSlot

// Loses nothing, because the module is a 32-bit DLL and the process that loads it has 32-bit
// pointers.
std::uint32_t Word(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Copies the bit pattern, as a float travels on the stack: 0.5f becomes 0x3F000000, where a
// conversion by value would give 0.
std::uint32_t Word(float value) {
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// The stack arguments one call of a slot takes, as the host's declaration gives them.
struct StackCase {
    std::size_t slot;
    // One entry per 4-byte stack word, first argument first. A hidden return pointer counts as the
    // first word; the object itself does not count, since it goes in ECX.
    std::vector<std::uint32_t> words;
};

// Every slot of a class, each once.
void ExpectEverySlotOnce(const std::vector<StackCase>& cases, std::size_t count) {
    std::set<std::size_t> slots;
    for (const StackCase& c : cases) {
        // insert reports false in its second member when the slot is already in the set.
        EXPECT_TRUE(slots.insert(c.slot).second) << "slot " << c.slot << " twice";
    }
    EXPECT_EQ(slots.size(), count);
    // Distinct slots, count of them and a highest of count - 1 together leave no gap. The test for
    // emptiness comes first because rbegin of an empty set must not be dereferenced.
    EXPECT_TRUE(!slots.empty() && *slots.rbegin() == count - 1) << "slots beyond the class's";
}

// Whether a heap block of msvcrt.dll, whose allocator both the plug-in and the host's
// libraries use, is still allocated.
bool BlockInUse(const void* block) {
    using HeapHandleFn = intptr_t(__cdecl*)();
    // GetModuleHandleA finds a DLL that is already loaded and adds no reference, so there is
    // nothing to release.
    HMODULE crt = GetModuleHandleA("msvcrt.dll");
    auto heapHandle = ExportOf<HeapHandleFn>(crt, "_get_heap_handle");
    // An absent export also answers false. The tests therefore assert true on a live block first,
    // so that a later false really means the block was freed.
    return heapHandle != nullptr &&
           HeapValidate(reinterpret_cast<HANDLE>(heapHandle()), 0, block) != FALSE;
}

// Memory must go back to the allocator it came from, and the test program's own free may belong to
// another run time. The block is released as raw memory, so its object must already be destroyed.
void FreeBlock(void* block) {
    using FreeFn = void(__cdecl*)(void*);
    auto crtFree = ExportOf<FreeFn>(GetModuleHandleA("msvcrt.dll"), "free");
    ASSERT_NE(crtFree, nullptr);
    crtFree(block);
}

class VtableSlots : public MarkerHost {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base's, so this call is needed to register the scene with
        // its node.
        MarkerHost::SetUp();
        descriptor = tarnel.Descriptor().Handle();
        ASSERT_NE(descriptor, nullptr);
    }

    // A filter as the descriptor makes it, owned by the test.
    BridgeFilter* NewFilter() { return BridgeDescriptorCreate(descriptor, FALSE); }

    // Borrowed from the module: the tests call through it but do not free it.
    BridgeDescriptor* descriptor = nullptr;
};

// The plug-in's class descriptor.

TEST_F(VtableSlots, DescriptorsOwnOperations) {
    EXPECT_EQ(CallSlot<int>(descriptor, DescriptorSlot::IS_PUBLIC), 1);
    EXPECT_STREQ(CallSlot<const char*>(descriptor, DescriptorSlot::CLASS_NAME), "Tarnel");
    // Compares addresses, not text: the slot and the bridge must hand out the very same string.
    EXPECT_EQ(CallSlot<const char*>(descriptor, DescriptorSlot::CLASS_NAME),
              BridgeDescriptorClassName(descriptor));
    EXPECT_EQ(CallSlot<DWORD>(descriptor, DescriptorSlot::SUPER_CLASS), 0xE00u);
    EXPECT_STREQ(CallSlot<const char*>(descriptor, DescriptorSlot::CATEGORY), "Image Filter");

    // Prefilled with a pattern that differs from both expected words, so a word the callee leaves
    // unwritten shows.
    struct Words {
        std::uint32_t a, b;
    } place = {0xDEADBEEF, 0xDEADBEEF};
    // The callee writes the class through the hidden pointer and must also return that pointer,
    // which is what the comparison with the address checks.
    EXPECT_EQ(CallSlotReturning(descriptor, DescriptorSlot::CLASS_ID, &place), &place);
    EXPECT_EQ(place.a, 0x1D995372u);
    EXPECT_EQ(place.b, 0x43E956E9u);
}

// The filter is made whether or not the argument says it is being loaded. The test owns each one
// and gives it back through BridgeFilterDelete.
TEST_F(VtableSlots, DescriptorsCreateMakesAFilter) {
    for (BOOL loading : {FALSE, TRUE}) {
        auto* filter = CallSlot<BridgeFilter*>(descriptor, DescriptorSlot::CREATE, loading);
        ASSERT_NE(filter, nullptr);
        EXPECT_STREQ(BridgeFilterDescription(filter), "Tarnel");
        EXPECT_EQ(BridgeFilterEvaluateConfigure(filter), 280u);
        BridgeFilterDelete(filter);
    }
}

TEST_F(VtableSlots, DescriptorKeepsTheInterfacesDefaults) {
    BridgeScene* host = scene.Handle();
    EXPECT_EQ(CallSlot<int>(descriptor, DescriptorSlot::BEGIN_CREATE, host), 0);
    EXPECT_EQ(CallSlot<int>(descriptor, DescriptorSlot::END_CREATE, host), 0);
    EXPECT_EQ(CallSlot<BOOL>(descriptor, DescriptorSlot::OK_TO_CREATE, host), TRUE);
    EXPECT_EQ(CallSlot<BOOL>(descriptor, DescriptorSlot::HAS_CLASS_PARAMS), FALSE);
    // These two have no answer to compare; the test only needs them to come back from a null
    // window and a reset.
    CallSlot<void>(descriptor, DescriptorSlot::EDIT_CLASS_PARAMS, HWND{nullptr});
    CallSlot<void>(descriptor, DescriptorSlot::RESET_CLASS_PARAMS, BOOL{TRUE});
    EXPECT_EQ(CallSlot<int>(descriptor, DescriptorSlot::NUM_ACTION_TABLES), 0);
    EXPECT_EQ(CallSlot<void*>(descriptor, DescriptorSlot::GET_ACTION_TABLE, 0), nullptr);
    EXPECT_EQ(CallSlot<int>(descriptor, DescriptorSlot::EXECUTE, 7), 0);
    // The scene was passed to three of the calls above, and none of them may have looked up a
    // node.
    EXPECT_TRUE(scene.names.empty());
}

TEST_F(VtableSlots, DescriptorsSlotsTakeTheirOwnArguments) {
    // Real storage for the class ID, since the callee writes its two words through the hidden
    // pointer.
    std::uint32_t classId[2] = {};
    const std::vector<StackCase> cases = {
        {DescriptorSlot::IS_PUBLIC, {}},
        {DescriptorSlot::CREATE, {FALSE}},
        {DescriptorSlot::BEGIN_CREATE, {0}},
        {DescriptorSlot::END_CREATE, {0}},
        {DescriptorSlot::CLASS_NAME, {}},
        {DescriptorSlot::SUPER_CLASS, {}},
        {DescriptorSlot::CLASS_ID, {Word(classId)}},
        {DescriptorSlot::CATEGORY, {}},
        {DescriptorSlot::OK_TO_CREATE, {0}},
        {DescriptorSlot::HAS_CLASS_PARAMS, {}},
        {DescriptorSlot::EDIT_CLASS_PARAMS, {0}},
        {DescriptorSlot::RESET_CLASS_PARAMS, {0}},
        {DescriptorSlot::NUM_ACTION_TABLES, {}},
        {DescriptorSlot::GET_ACTION_TABLE, {0}},
        {DescriptorSlot::EXECUTE, {0}},
    };
    ExpectEverySlotOnce(cases, DescriptorSlot::COUNT);
    for (const StackCase& c : cases) {
        const SlotCall call = CallSlotCountingPops(descriptor, c.slot, c.words);
        // Each word is 4 bytes, so CREATE must pop 4 and IS_PUBLIC 0. A slot that held an
        // operation with a different number of arguments would give another count.
        EXPECT_EQ(call.popped, 4 * c.words.size()) << "slot " << c.slot;
        // CREATE really makes a filter even though only its pops matter here; the pointer left in
        // EAX is the only handle to it.
        if (c.slot == DescriptorSlot::CREATE && call.result != 0) {
            BridgeFilterDelete(reinterpret_cast<BridgeFilter*>(call.result));
        }
    }
}

// The plug-in's filter.

TEST_F(VtableSlots, FiltersDeletingDestructorFreesOnlyWhenAsked) {
    BridgeFilter* deleted = NewFilter();
    ASSERT_NE(deleted, nullptr);
    // Shows that the probe recognises a live block, without which the false below would prove
    // nothing.
    ASSERT_TRUE(BlockInUse(deleted));
    // Flag 1 asks the deleting destructor to free the memory after destroying the object.
    CallSlot<void*>(deleted, FilterSlot::DESTRUCTOR, 1u);
    EXPECT_FALSE(BlockInUse(deleted));

    // Flags 0 destroys the object and leaves its memory to the caller.
    BridgeFilter* destroyed = NewFilter();
    ASSERT_NE(destroyed, nullptr);
    CallSlot<void*>(destroyed, FilterSlot::DESTRUCTOR, 0u);
    EXPECT_TRUE(BlockInUse(destroyed));
    // Only the memory is left at this point; BridgeFilterDelete would destroy the object a second
    // time.
    FreeBlock(destroyed);
}

TEST_F(VtableSlots, FiltersIdentity) {
    BridgeFilter* filter = NewFilter();
    ASSERT_NE(filter, nullptr);
    const char* description = CallSlot<const char*>(filter, FilterSlot::DESCRIPTION);
    const char* author = CallSlot<const char*>(filter, FilterSlot::AUTHOR_NAME);
    const char* notice = CallSlot<const char*>(filter, FilterSlot::LEGAL_NOTICE);
    EXPECT_STREQ(description, "Tarnel");
    // Address comparisons tie each slot to the bridge's operation of the same name, which does not
    // depend on the wording of the texts.
    EXPECT_EQ(description, BridgeFilterDescription(filter));
    EXPECT_EQ(author, BridgeFilterAuthorName(filter));
    EXPECT_EQ(notice, BridgeFilterLegalNotice(filter));
    // The three texts have to differ, or swapped slots among them could go unnoticed.
    EXPECT_STRNE(author, notice);
    EXPECT_STRNE(author, description);
    EXPECT_EQ(CallSlot<DWORD>(filter, FilterSlot::VERSION), 0x1D995372u);
    EXPECT_EQ(CallSlot<DWORD>(filter, FilterSlot::CAPABILITY), 6u);
    BridgeFilterDelete(filter);
}

TEST_F(VtableSlots, FiltersDialogsOpenTheirOwnTemplates) {
    BridgeFilter* filter = NewFilter();
    ASSERT_NE(filter, nullptr);
    struct Case {
        std::size_t slot;
        const char* caption;
    };
    const Case cases[] = {{FilterSlot::SHOW_ABOUT, "About Tarnel Generator"},
                          {FilterSlot::SHOW_CONTROL, "Tarnel Control"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new probe for each dialog, so its list of captions starts empty and must end up with
        // exactly one.
        WindowProbe probe;
        ASSERT_TRUE(probe.Hooked());
        // The probe refuses the window, so the dialog never runs and -1 comes back; the caption it
        // recorded tells which template the slot opened.
        EXPECT_EQ(CallSlot<int>(filter, c.slot, HWND{nullptr}), -1);
        EXPECT_EQ(probe.captions, std::vector<std::string>{c.caption});
    }
    BridgeFilterDelete(filter);
}

// The host's ImageFilter keeps the four bitmaps and the job information in its own fields,
// after the vtable pointer, in the order it declares them.
TEST_F(VtableSlots, FiltersSettersFillTheHostsOwnFields) {
    struct Case {
        std::size_t slot;
        // Index in pointer-sized words from the start of the object; word 0 is the vtable pointer,
        // so the fields start at 1.
        std::size_t field;
    };
    const Case cases[] = {{FilterSlot::SET_SOURCE, 1},
                          {FilterSlot::SET_FOREGROUND, 2},
                          {FilterSlot::SET_MASK, 3},
                          {FilterSlot::SET_FILTER_INFO, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        BridgeFilter* filter = NewFilter();
        ASSERT_NE(filter, nullptr);
        void* const* fields = reinterpret_cast<void* const*>(filter);
        // Only its address matters: the setter is expected to store the pointer without looking at
        // what it points to.
        int marker = 0;
        CallSlot<void>(filter, c.slot, static_cast<void*>(&marker));
        // Checks all four fields, so a setter that wrote to a neighbour or to two places fails. A
        // new filter has them null.
        for (std::size_t field = 1; field <= 4; ++field) {
            EXPECT_EQ(fields[field], field == c.field ? &marker : nullptr) << field;
        }
        // The field still points at a local int here, so deleting a filter must not free what its
        // setters were given.
        BridgeFilterDelete(filter);
    }
}

TEST_F(VtableSlots, FiltersSourceAndRenderDrawTheMarker) {
    std::unique_ptr<PluginFilter> filter = FilterWith("Box01", 1);
    ASSERT_NE(filter, nullptr);
    PlaceOnScreen(5.0f, 6.0f);
    RecordingFrame storage(16, 16, &camera);
    HostBitmap map(&storage);
    // No source has been set yet, so the render has to give up and answer FALSE even though the
    // settings name a node that exists.
    EXPECT_EQ(CallSlot<BOOL>(filter->Handle(), FilterSlot::RENDER, HWND{nullptr}), FALSE);

    CallSlot<void>(filter->Handle(), FilterSlot::SET_SOURCE, map.Handle());
    // The source goes in through its slot and the render through the bridge, then the render is
    // repeated through its slot. Both must draw the same two calls, so each slot is checked
    // against a known partner.
    EXPECT_EQ(filter->Render(), TRUE);
    const std::vector<PixelCall> marker = Calls({{Across, 5, 6, 1}, {Down, 5, 6, 1}});
    EXPECT_EQ(storage.calls, marker);

    // Without clearing, the second render's calls would be appended to the first's and the
    // comparison would fail.
    storage.Clear();
    EXPECT_EQ(CallSlot<BOOL>(filter->Handle(), FilterSlot::RENDER, HWND{nullptr}), TRUE);
    EXPECT_EQ(storage.calls, marker);
}

// The same filter is asked before and after the host is withdrawn, so the interface has to be read
// at the time of the call and not kept from creation.
TEST_F(VtableSlots, FiltersMaxIsTheRunningHostsInterface) {
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(CallSlot<BridgeScene*>(filter->Handle(), FilterSlot::MAX), scene.Handle());
    RegisterHostInterface(nullptr);
    EXPECT_EQ(CallSlot<BridgeScene*>(filter->Handle(), FilterSlot::MAX), nullptr);
}

// Both overloads pop 12 bytes, so the pop count cannot tell them apart and their answers must.
// With the slots swapped, 0.25f would be read as the integer 0x3E800000 and 51 as a float close to
// zero, so neither 200 nor 250 would come out.
TEST_F(VtableSlots, FiltersLerpOverloadsTheLaterDeclaredFirst) {
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    BridgeFilter* f = filter->Handle();
    EXPECT_EQ(CallSlot<int>(f, FilterSlot::LERP_BY_STEPS, 0, 1000, 51), 200);
    EXPECT_EQ(CallSlot<int>(f, FilterSlot::LERP_BY_STEPS, 0, 1000, 51),
              BridgeFilterLerpBySteps(f, 0, 1000, 51));
    EXPECT_EQ(CallSlot<int>(f, FilterSlot::LERP_BY_FRACTION, 0, 1000, 0.25f), 250);
    EXPECT_EQ(CallSlot<int>(f, FilterSlot::LERP_BY_FRACTION, 0, 1000, 0.25f),
              BridgeFilterLerpByFraction(f, 0, 1000, 0.25f));
}

TEST_F(VtableSlots, FiltersSettingsBlock) {
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    BridgeFilter* f = filter->Handle();
    EXPECT_EQ(CallSlot<DWORD>(f, FilterSlot::EVALUATE_CONFIGURE), 280u);

    SettingsBlock stored = SettingsBlock::Tagged();
    stored.SetName("Slot17");
    stored.SetSize(9);
    stored.SetColor(0.25f, 0.5f, 0.75f);
    // Loading goes through the slot and the first save through the bridge, so the save slot below
    // is tested on settings already known to be right.
    EXPECT_EQ(CallSlot<BOOL>(f, FilterSlot::LOAD_CONFIGURE, static_cast<void*>(stored.data())),
              TRUE);
    SettingsBlock saved;
    ASSERT_EQ(filter->SaveConfigure(saved.data()), TRUE);
    EXPECT_EQ(saved.bytes, stored.bytes);

    SettingsBlock again;
    EXPECT_EQ(CallSlot<BOOL>(f, FilterSlot::SAVE_CONFIGURE, static_cast<void*>(again.data())),
              TRUE);
    EXPECT_EQ(again.bytes, stored.bytes);
    // A null block is refused through the slot as well, without a write.
    EXPECT_EQ(CallSlot<BOOL>(f, FilterSlot::SAVE_CONFIGURE, static_cast<void*>(nullptr)), FALSE);
}

TEST_F(VtableSlots, FilterKeepsTheHostsPreviewAndChannels) {
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    BridgeFilter* f = filter->Handle();
    // Serves only as a place for the two pointer arguments to point at; the expected answer is
    // that no preview is made.
    void* none = nullptr;
    EXPECT_EQ(CallSlot<BOOL>(f, FilterSlot::CREATE_PREVIEW, HWND{nullptr}, &none, 0, 64, 48, 1.0f,
                             &none, DWORD{0}),
              FALSE);
    EXPECT_EQ(CallSlot<DWORD>(f, FilterSlot::CHANNELS_REQUIRED), 0u);
}

TEST_F(VtableSlots, FiltersSlotsTakeTheirOwnArguments) {
    // One real block serves both the load and the save row, as those calls read or write the full
    // 280 bytes behind the pointer.
    SettingsBlock block = SettingsBlock::Tagged();
    const std::vector<StackCase> cases = {
        {FilterSlot::DESTRUCTOR, {1}},
        {FilterSlot::DESCRIPTION, {}},
        {FilterSlot::AUTHOR_NAME, {}},
        {FilterSlot::LEGAL_NOTICE, {}},
        {FilterSlot::VERSION, {}},
        {FilterSlot::CAPABILITY, {}},
        {FilterSlot::SHOW_ABOUT, {0}},
        {FilterSlot::SHOW_CONTROL, {0}},
        {FilterSlot::SET_SOURCE, {0}},
        {FilterSlot::SET_FOREGROUND, {0}},
        {FilterSlot::SET_MASK, {0}},
        {FilterSlot::SET_FILTER_INFO, {0}},
        {FilterSlot::RENDER, {0}},
        {FilterSlot::MAX, {}},
        {FilterSlot::LERP_BY_STEPS, {0, 10, 5}},
        {FilterSlot::LERP_BY_FRACTION, {0, 10, Word(0.5f)}},
        {FilterSlot::EVALUATE_CONFIGURE, {}},
        {FilterSlot::LOAD_CONFIGURE, {Word(block.data())}},
        {FilterSlot::SAVE_CONFIGURE, {Word(block.data())}},
        {FilterSlot::CREATE_PREVIEW, {0, 0, 0, 0, 0, Word(1.0f), 0, 0}},
        {FilterSlot::CHANNELS_REQUIRED, {}},
    };
    ExpectEverySlotOnce(cases, FilterSlot::COUNT);
    // The dialogs' windows are refused, so the about box and the control dialog return at once.
    WindowProbe probe;
    // Must be in place before the loop: the two dialog rows would otherwise open real dialogs and
    // wait for a user.
    ASSERT_TRUE(probe.Hooked());
    for (const StackCase& c : cases) {
        // A new filter for each row, because the destructor row uses its filter up and the setter
        // and load rows change theirs.
        BridgeFilter* filter = NewFilter();
        ASSERT_NE(filter, nullptr);
        const SlotCall call = CallSlotCountingPops(filter, c.slot, c.words);
        // The longest row, CREATE_PREVIEW, has eight words and so must pop 32 bytes; the float in
        // it counts as one word like the rest.
        EXPECT_EQ(call.popped, 4 * c.words.size()) << "slot " << c.slot;
        // The destructor row passes flag 1, so that filter is already gone and deleting it again
        // would free it twice.
        if (c.slot != FilterSlot::DESTRUCTOR) {
            BridgeFilterDelete(filter);
        }
    }
}

// The host's objects, as the stand-in makes them through the bridge for a plug-in to call.

TEST_F(VtableSlots, NodesTransformAndName) {
    // At tick 77 the node stands at x = 1 + 77 = 78 and z = 3 - 77 = -74, with y unchanged.
    // Opposite steps in x and z would expose swapped components.
    node.position = {1.0f, 2.0f, 3.0f};
    node.step = {1.0f, 0.0f, -1.0f};
    BridgeNode* handle = node.Handle();
    Interval valid;
    Matrix3 place;
    // A translation the node never has, so a matrix left unwritten cannot pass for an answer.
    place.SetTrans({-9.0f, -9.0f, -9.0f});
    EXPECT_EQ(CallSlotReturning(handle, NodeSlot::GET_OBJECT_TM, &place, TimeValue{77}, &valid),
              &place);
    const Point3 at = place.GetTrans();
    EXPECT_EQ(at.x, 78.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_EQ(at.z, -74.0f);
    EXPECT_EQ(node.times, (std::vector<TimeValue>{77}));
    // The node must receive the caller's own interval pointer, not that of a copy.
    EXPECT_EQ(node.validities, (std::vector<Interval*>{&valid}));
    // The name is the node's own string, compared by address, so no copy may be made on the way
    // through the bridge.
    EXPECT_EQ(CallSlot<const char*>(handle, NodeSlot::GET_NAME), node.name.c_str());
}

TEST_F(VtableSlots, InterfacesLookUpAndDialog) {
    BridgeScene* host = scene.Handle();
    // The handle returned must be the one the node itself reports, so a node keeps one identity
    // across the bridge.
    EXPECT_EQ(CallSlot<BridgeNode*>(host, InterfaceSlot::GET_NODE_BY_NAME, "Box01"), node.Handle());
    EXPECT_EQ(CallSlot<BridgeNode*>(host, InterfaceSlot::GET_NODE_BY_NAME, "Box02"), nullptr);
    EXPECT_EQ(scene.names, (std::vector<std::string>{"Box01", "Box02"}));

    // Its address plays the picker. The scene only records the handle and does not call the picker
    // back, so an int is enough.
    int callback = 0;
    auto* picker = reinterpret_cast<BridgePicker*>(&callback);
    // The answer 5 shows that the BOOL passes through as it is, since one reduced to 0 or 1 would
    // come back as 1.
    for (BOOL answer : {FALSE, 5}) {
        scene.selectAnswer = answer;
        EXPECT_EQ(CallSlot<BOOL>(host, InterfaceSlot::SELECT_BY_NAME_DIALOG, picker), answer);
    }
    EXPECT_EQ(scene.pickers, (std::vector<BridgePicker*>{picker, picker}));
}

TEST_F(VtableSlots, StoragesOperations) {
    // Unequal width and height make swapped slots visible.
    RecordingFrame storage(7, 5, &camera);
    BridgeStorage* handle = storage.Handle();
    EXPECT_EQ(CallSlot<int>(handle, StorageSlot::WIDTH), 7);
    EXPECT_EQ(CallSlot<int>(handle, StorageSlot::HEIGHT), 5);
    BMM_Color_64 pixel = {10, 20, 30, 40};
    EXPECT_EQ(CallSlot<int>(handle, StorageSlot::PUT_PIXELS, 3, 2, 1, &pixel), 1);
    EXPECT_EQ(storage.calls, (std::vector<PixelCall>{{3, 2, 1}}));
    // Column 7 is just past the last one, 6, in a frame 7 wide, so the write is refused with 0.
    EXPECT_EQ(CallSlot<int>(handle, StorageSlot::PUT_PIXELS, 7, 2, 1, &pixel), 0);
    BMM_Color_64 read = {};
    EXPECT_EQ(CallSlot<int>(handle, StorageSlot::GET_PIXELS, 3, 2, 1, &read), 1);
    // Four different component values, so an exchange of colour channels on the way out or back
    // would show.
    EXPECT_EQ(read, pixel);
    // The storage hands out the caller's own camera, compared by address, and counts the request.
    EXPECT_EQ(CallSlot<RenderInfo*>(handle, StorageSlot::GET_RENDER_INFO), &camera);
    EXPECT_EQ(storage.renderInfoCalls, 1);
}

// A storage of the bridge's own with no owner on this side, for its destructor to take.
BridgeStorage* LoneStorage() {
    // Static, so the table outlives the function for as long as a storage may refer to it. The
    // functions ignore their context argument, which is why the null passed with the table is
    // enough.
    static const BridgeStorageCalls calls = {
        [](void*) { return 0; },
        [](void*) { return 0; },
        [](void*, int, int, int, BMM_Color_64*) { return 0; },
        [](void*, int, int, int, BMM_Color_64*) { return 0; },
        [](void*) -> RenderInfo* { return nullptr; },
    };
    return BridgeStorageCreate(&calls, nullptr);
}

TEST_F(VtableSlots, StoragesDeletingDestructorFreesOnlyWhenAsked) {
    BridgeStorage* deleted = LoneStorage();
    ASSERT_NE(deleted, nullptr);
    ASSERT_TRUE(BlockInUse(deleted));
    // The same contract as for the filter, here on an object of the host's: flag 1 destroys and
    // frees, flag 0 only destroys.
    CallSlot<void*>(deleted, StorageSlot::DESTRUCTOR, 1u);
    EXPECT_FALSE(BlockInUse(deleted));

    BridgeStorage* destroyed = LoneStorage();
    ASSERT_NE(destroyed, nullptr);
    CallSlot<void*>(destroyed, StorageSlot::DESTRUCTOR, 0u);
    EXPECT_TRUE(BlockInUse(destroyed));
    // Only the raw memory remains after flag 0, and the test has to return it itself.
    FreeBlock(destroyed);
}

TEST_F(VtableSlots, HostObjectsSlotsTakeTheirOwnArguments) {
    Matrix3 transform;
    Interval valid;
    BMM_Color_64 pixel = {};
    int callback = 0;
    RecordingFrame storage(4, 4, &camera);
    // The hidden pointer for the returned matrix comes before the time and the interval, so
    // GET_OBJECT_TM has to pop 12 bytes.
    const std::vector<StackCase> nodeCases = {
        {NodeSlot::GET_OBJECT_TM, {Word(&transform), 0, Word(&valid)}},
        {NodeSlot::GET_NAME, {}},
    };
    const std::vector<StackCase> interfaceCases = {
        {InterfaceSlot::GET_NODE_BY_NAME, {Word("Box01")}},
        {InterfaceSlot::SELECT_BY_NAME_DIALOG, {Word(&callback)}},
    };
    // Position (1, 1) with a count of 1 lies inside the 4 by 4 frame, and the pixel is a real one
    // because both pixel slots use the address.
    const std::vector<StackCase> storageCases = {
        {StorageSlot::DESTRUCTOR, {1}},
        {StorageSlot::WIDTH, {}},
        {StorageSlot::HEIGHT, {}},
        {StorageSlot::PUT_PIXELS, {1, 1, 1, Word(&pixel)}},
        {StorageSlot::GET_PIXELS, {1, 1, 1, Word(&pixel)}},
        {StorageSlot::GET_RENDER_INFO, {}},
    };
    // Run before any call, so a table that lacks or repeats a slot is reported whatever the calls
    // do.
    ExpectEverySlotOnce(nodeCases, NodeSlot::COUNT);
    ExpectEverySlotOnce(interfaceCases, InterfaceSlot::COUNT);
    ExpectEverySlotOnce(storageCases, StorageSlot::COUNT);

    // Takes the class's name for the message, since slot numbers repeat among the three classes.
    const auto expectPops = [](const char* what, void* object, const StackCase& c) {
        const SlotCall call = CallSlotCountingPops(object, c.slot, c.words);
        EXPECT_EQ(call.popped, 4 * c.words.size()) << what << " slot " << c.slot;
    };
    for (const StackCase& c : nodeCases) {
        expectPops("INode", node.Handle(), c);
    }
    for (const StackCase& c : interfaceCases) {
        expectPops("Interface", scene.Handle(), c);
    }
    // The destructor takes a storage of its own.
    for (const StackCase& c : storageCases) {
        // Flag 1 in the destructor row frees the storage it is given, so it gets one that nothing
        // else owns; the other rows share the recording frame, which must survive the loop.
        expectPops("BitmapStorage",
                   c.slot == StorageSlot::DESTRUCTOR ? static_cast<void*>(LoneStorage())
                                                     : storage.Handle(),
                   c);
    }
}

} // namespace
