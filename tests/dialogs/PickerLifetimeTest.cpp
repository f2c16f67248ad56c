// The picker's lifetime, seen from the module's heap. TRNL.FLT is built with another compiler
// and its operator new and delete call msvcrt's malloc and free through the module's own
// import address table, where no allocator of this program can see them; so, for the length
// of each test, the module's entries for the two point at counting functions here. Nothing
// else in the module allocates while its control dialog is open: every block it asks for
// then is a picker.
#include <cstddef>
#include <memory>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "ImportPatch.h"

namespace {

constexpr int MOST_BLOCKS = 16;

struct ModuleHeap {
    void*(__cdecl* allocate)(std::size_t) = nullptr;
    void(__cdecl* release)(void*) = nullptr;
    // Blocks the module asked for while watched and has not given back.
    void* live[MOST_BLOCKS] = {};
    int allocations = 0;
    int releases = 0;
    // Allocations asked for while an earlier block was still held.
    int allocationsWhileHeld = 0;
    bool refuse = false;
};

ModuleHeap heap;

int LiveBlocks() {
    int count = 0;
    for (void* block : heap.live) {
        count += block != nullptr;
    }
    return count;
}

bool IsLive(const void* candidate) {
    for (void* block : heap.live) {
        if (block != nullptr && block == candidate) {
            return true;
        }
    }
    return false;
}

void* __cdecl CountingMalloc(std::size_t size) {
    ++heap.allocations;
    heap.allocationsWhileHeld += LiveBlocks() != 0;
    if (heap.refuse) {
        return nullptr;
    }
    void* block = heap.allocate(size);
    for (void*& slot : heap.live) {
        if (slot == nullptr) {
            slot = block;
            break;
        }
    }
    return block;
}

void __cdecl CountingFree(void* block) {
    for (void*& slot : heap.live) {
        if (block != nullptr && slot == block) {
            slot = nullptr;
            ++heap.releases;
        }
    }
    heap.release(block);
}

// Keeps, for each select-by-name call, whether the picker it was handed was the only block
// the module held.
class CountingHost : public InterfaceImplementation {
public:
    NodeImplementation* GetNodeByName(const char*) override { return nullptr; }
    BOOL SelectByNameDialog(PluginPicker picker) override {
        ++calls;
        if (LiveBlocks() != 1 || !IsLive(picker.Handle())) {
            ++pickersNotAlone;
        }
        return FALSE;
    }
    int calls = 0;
    int pickersNotAlone = 0;
};

// The blocks the module held as the control dialog's WM_DESTROY arrived, and once it was
// handled.
int liveBeforeDestroy = -1;
int liveAfterDestroy = -1;

bool IsControlDialog(HWND window) {
    return WindowText(window) == CONTROL_CAPTION;
}

LRESULT CALLBACK BeforeMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY && IsControlDialog(call->hwnd)) {
        liveBeforeDestroy = LiveBlocks();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY && IsControlDialog(call->hwnd)) {
        liveAfterDestroy = LiveBlocks();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class PickerLifetimeTest : public FilterFixture {
protected:
    void SetUp() override {
        FilterFixture::SetUp();
        RegisterHostInterface(&countingHost);
        heap = ModuleHeap{};
        liveBeforeDestroy = liveAfterDestroy = -1;
        mallocPatch = std::make_unique<ImportPatch>(module.module, "msvcrt.dll", "malloc",
                                                    reinterpret_cast<void*>(CountingMalloc));
        freePatch = std::make_unique<ImportPatch>(module.module, "msvcrt.dll", "free",
                                                  reinterpret_cast<void*>(CountingFree));
        ASSERT_TRUE(mallocPatch->Applied());
        ASSERT_TRUE(freePatch->Applied());
        heap.allocate = reinterpret_cast<void*(__cdecl*)(std::size_t)>(mallocPatch->Original());
        heap.release = reinterpret_cast<void(__cdecl*)(void*)>(freePatch->Original());
        before = SetWindowsHookExA(WH_CALLWNDPROC, BeforeMessage, nullptr, GetCurrentThreadId());
        after = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr);
    }

    void TearDown() override {
        UnhookWindowsHookEx(before);
        UnhookWindowsHookEx(after);
        freePatch.reset();
        mallocPatch.reset();
        FilterFixture::TearDown();
    }

    CountingHost countingHost;
    std::unique_ptr<ImportPatch> mallocPatch;
    std::unique_ptr<ImportPatch> freePatch;
    HHOOK before = nullptr;
    HHOOK after = nullptr;
};

TEST_F(PickerLifetimeTest, BrowsePressedThreeTimesHoldsOnePickerAtATimeTheLastTillDestroy) {
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog));
    for (int press = 0; press < 3; ++press) {
        script.Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); }).Do([&] {
            EXPECT_EQ(LiveBlocks(), 1);
        });
    }
    script.Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(script), 0);
    EXPECT_EQ(countingHost.calls, 3);
    EXPECT_EQ(countingHost.pickersNotAlone, 0);
    EXPECT_EQ(heap.allocations, 3);
    EXPECT_EQ(heap.allocationsWhileHeld, 0);
    EXPECT_EQ(heap.releases, 3);
    EXPECT_EQ(liveBeforeDestroy, 1);
    EXPECT_EQ(liveAfterDestroy, 0);
}

TEST_F(PickerLifetimeTest, WithoutAPickerBrowseDoesNothingAndOkStillStoresTheSize) {
    heap.refuse = true;
    Load(Block("Box01", 20, 0.0f, 0.0f, 1.0f));
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Do([&] {
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Box01");
            TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "12");
        })
        .Do([&] { Click(GetDlgItem(dialog, IDOK)); });
    EXPECT_EQ(ShowControl(script), 1);
    EXPECT_EQ(heap.allocations, 1);
    EXPECT_EQ(countingHost.calls, 0);
    EXPECT_EQ(LiveBlocks(), 0);
    const SettingsBlock saved = Saved();
    EXPECT_EQ(saved.Name(), "Box01");
    EXPECT_EQ(saved.Size(), 12);
}

} // namespace
