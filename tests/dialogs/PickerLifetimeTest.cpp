// The picker's lifetime, seen from the module's heap. Nothing else in the module allocates
// while its control dialog is open: every block it asks for then is a picker.
#include <memory>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "ModuleHeap.h"

namespace {

// The watch of the running test, for the hooks to read.
ModuleHeap* heap = nullptr;

int LiveBlocks() {
    return heap->LiveBlocks();
}

bool IsLive(const void* candidate) {
    return heap->IsLive(candidate);
}

// Keeps, for each select-by-name call, whether the picker it was handed was the only block
// the module held.
class CountingHost : public InterfaceImplementation {
public:
    NodeImplementation* GetNodeByName(const char*) override { return nullptr; }
    // Judges the picker inside the call, while the module still has to keep it. The count alone
    // would pass if the one live block were something other than the picker handed in, so the
    // handle is looked up as well.
    BOOL SelectByNameDialog(PluginPicker picker) override {
        ++calls;
        if (LiveBlocks() != 1 || !IsLive(picker.Handle())) {
            ++pickersNotAlone;
        }
        // The answer of a cancelled choice, given without opening a window, so Browse returns at
        // once.
        return FALSE;
    }
    int calls = 0;
    int pickersNotAlone = 0;
};

// The blocks the module held as the control dialog's WM_DESTROY arrived, and once it was
// handled.
int liveBeforeDestroy = -1;
// -1 means that no WM_DESTROY of the dialog was seen, which a count of 0 could not tell apart from
// an empty heap.
int liveAfterDestroy = -1;

bool IsControlDialog(HWND window) {
    return WindowText(window) == CONTROL_CAPTION;
}

// Runs before the window procedure gets a sent message. WM_DESTROY is sent while the window still
// exists, so its caption can still be read here and in AfterMessage.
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
    // The order matters: the watch needs the fixture's module, and the hooks read heap, so it is
    // set before they are installed.
    void SetUp() override {
        FilterFixture::SetUp();
        RegisterHostInterface(&countingHost);
        liveBeforeDestroy = liveAfterDestroy = -1;
        watch = std::make_unique<ModuleHeap>(module.module, false);
        heap = watch.get();
        ASSERT_TRUE(watch->Applied());
        before = SetWindowsHookExA(WH_CALLWNDPROC, BeforeMessage, nullptr, GetCurrentThreadId());
        after = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr);
    }

    // Undoes SetUp backwards: the hooks go before the watch that they read. This also runs after a
    // failed ASSERT in SetUp, where unhooking a null handle merely fails.
    void TearDown() override {
        UnhookWindowsHookEx(before);
        UnhookWindowsHookEx(after);
        heap = nullptr;
        watch.reset();
        FilterFixture::TearDown();
    }

    CountingHost countingHost;
    std::unique_ptr<ModuleHeap> watch;
    HHOOK before = nullptr;
    HHOOK after = nullptr;
};

TEST_F(PickerLifetimeTest, BrowsePressedThreeTimesHoldsOnePickerAtATimeTheLastTillDestroy) {
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog));
    // A second press has to release the first picker before it asks for the next, or
    // allocationsWhileHeld would leave 0. Three presses make 3 allocations but 2 releases; the
    // third release falls between the two hooks, taking the live count from 1 to 0.
    for (int press = 0; press < 3; ++press) {
        script.Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); }).Do([&] {
            EXPECT_EQ(LiveBlocks(), 1);
        });
    }
    script.Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(script), 0);
    EXPECT_EQ(countingHost.calls, 3);
    EXPECT_EQ(countingHost.pickersNotAlone, 0);
    EXPECT_EQ(heap->allocations, 3);
    EXPECT_EQ(heap->allocationsWhileHeld, 0);
    EXPECT_EQ(heap->releases, 3);
    EXPECT_EQ(liveBeforeDestroy, 1);
    EXPECT_EQ(liveAfterDestroy, 0);
}

TEST_F(PickerLifetimeTest, WithoutAPickerBrowseDoesNothingAndOkStillStoresTheSize) {
    // Refused requests are still counted: one press gives 1 allocation with 0 live blocks, and the
    // host is not called.
    heap->Refuse();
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
    EXPECT_EQ(heap->allocations, 1);
    EXPECT_EQ(countingHost.calls, 0);
    EXPECT_EQ(LiveBlocks(), 0);
    const SettingsBlock saved = Saved();
    EXPECT_EQ(saved.Name(), "Box01");
    EXPECT_EQ(saved.Size(), 12);
}

} // namespace
