// The picker's lifetime, seen from the allocator: these tests link the plug-in's objects and
// replace the global allocation functions, which the module's own copy of them would not see.
#include <cstdlib>
#include <new>

#include "ControlDialogSteps.h"
#include "CustomControls.h"
#include "HostWindow.h"
#include "dialogs/ObjectPicker.h"
#include "filter/MarkerFilter.h"
#include "filter/ModuleInstance.h"
#include "standin/HostSession.h"

#include <gtest/gtest.h>

namespace {

constexpr int MOST_PICKERS = 16;
void* livePickers[MOST_PICKERS] = {};
bool refusePickers = false;

int LivePickers() {
    int live = 0;
    for (void* picker : livePickers) {
        live += picker != nullptr;
    }
    return live;
}

bool IsLivePicker(const void* candidate) {
    for (void* picker : livePickers) {
        if (picker != nullptr && picker == candidate) {
            return true;
        }
    }
    return false;
}

void Forget(void* block) {
    for (void*& picker : livePickers) {
        if (picker == block) {
            picker = nullptr;
        }
    }
}

} // namespace

// Browse allocates its picker with the non-throwing form.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const bool picker = size == sizeof(ObjectPicker);
    if (picker && refusePickers) {
        return nullptr;
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (picker && block != nullptr) {
        for (void*& slot : livePickers) {
            if (slot == nullptr) {
                slot = block;
                break;
            }
        }
    }
    return block;
}

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void operator delete(void* block) noexcept {
    Forget(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Forget(block);
    std::free(block);
}

namespace {

// Keeps, for each select-by-name call, whether the picker it was handed was the only one held.
class CountingHost : public Interface {
public:
    INode* GetNodeByName(const char*) override { return nullptr; }
    BOOL SelectByNameDialog(SelectByNameCallback* callback) override {
        ++calls;
        if (LivePickers() != 1 || !IsLivePicker(callback)) {
            ++pickersNotAlone;
        }
        return FALSE;
    }
    int calls = 0;
    int pickersNotAlone = 0;
};

class PickerLifetimeTest : public testing::Test {
protected:
    void SetUp() override {
        // What the module's attach does when it is a DLL: its templates come with this program.
        moduleInstance = GetModuleHandleA(nullptr);
        InitCustomControls(moduleInstance);
        RegisterHostInterface(&countingHost);
    }
    void TearDown() override {
        RegisterHostInterface(nullptr);
        refusePickers = false;
        moduleInstance = nullptr;
    }

    INT_PTR ShowControl(DialogScript& script) {
        const INT_PTR code = script.Run([&] { return INT_PTR{filter.ShowControl(host.Window())}; });
        EXPECT_TRUE(script.Completed()) << script.Problem();
        return code;
    }

    MarkerFilter filter;
    HostWindow host;
    CountingHost countingHost;
};

TEST_F(PickerLifetimeTest, BrowsePressedThreeTimesHoldsOnePickerAtATime) {
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog));
    for (int press = 0; press < 3; ++press) {
        script.Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); }).Do([&] {
            EXPECT_EQ(LivePickers(), 1);
        });
    }
    script.Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(script), 0);
    EXPECT_EQ(countingHost.calls, 3);
    EXPECT_EQ(countingHost.pickersNotAlone, 0);
    EXPECT_EQ(LivePickers(), 0);
}

TEST_F(PickerLifetimeTest, WithoutAPickerBrowseDoesNothing) {
    refusePickers = true;
    filter.SetNodeName("Box01");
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
    EXPECT_EQ(countingHost.calls, 0);
    EXPECT_STREQ(filter.settings.nodeName, "Box01");
    EXPECT_EQ(filter.settings.size, 12);
}

} // namespace
