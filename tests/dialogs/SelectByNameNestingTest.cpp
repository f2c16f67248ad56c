// The control dialog while the host's select-by-name dialog runs nested inside its Browse.
// Whatever reaches the control dialog meanwhile, the picker that the host holds stays the
// module's until the host returns, and the dialog goes on as before once it has. The module's
// freed blocks are poisoned, so a call through a freed picker fails at once.
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "ModuleHeap.h"

namespace {

// The stand-in's own select-by-name dialog, through a host that notes whether the picker it
// was handed was still the module's when the dialog returned.
class HoldingHost : public InterfaceImplementation {
public:
    HoldingHost(HostScene& scene, const ModuleHeap& heap) : scene(scene), heap(heap) {}

    NodeImplementation* GetNodeByName(const char* name) override {
        return scene.GetNodeByName(name);
    }
    BOOL SelectByNameDialog(PluginPicker picker) override {
        ++calls;
        const bool heldBefore = heap.IsLive(picker.Handle());
        const BOOL picked = scene.SelectByNameDialog(picker);
        if (!heldBefore || !heap.IsLive(picker.Handle())) {
            ++pickersLost;
        }
        return picked;
    }

    int calls = 0;
    int pickersLost = 0;

private:
    HostScene& scene;
    const ModuleHeap& heap;
};

// Who owns the host's select-by-name dialog.
struct Owner {
    SelectByNameOwner owner;
    const char* name;
};

void PrintTo(const Owner& owner, std::ostream* out) {
    *out << owner.name;
}

const Owner OWNERS[] = {
    {SelectByNameOwner::ActiveWindow, "ActiveWindow"},
    {SelectByNameOwner::MainWindow, "MainWindow"},
};

void Command(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// What reaches the control dialog while the host's dialog runs, as the dialog gets it from a
// button or the caption.
struct Intrusion {
    const char* what;
    void (*send)(HWND dialog);
};

const Intrusion INTRUSIONS[] = {
    {"a second Browse", [](HWND dialog) { Command(dialog, IDC_BROWSE); }},
    {"OK", [](HWND dialog) { Command(dialog, IDOK); }},
    {"Cancel", [](HWND dialog) { Command(dialog, IDCANCEL); }},
    {"the close box", [](HWND dialog) { ClickCloseBox(dialog); }},
    {"a close", [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); }},
};

struct Ending {
    const char* what;
    bool hostPicks; // the host's dialog ends with its confirming button after Box01
    int button;     // that then ends the control dialog
    INT_PTR code;
};

const Ending ENDINGS[] = {
    {"host's dialog cancelled, then Cancel", false, IDCANCEL, 0},
    {"Box01 picked, then Cancel", true, IDCANCEL, 0},
    {"host's dialog cancelled, then OK", false, IDOK, 1},
    {"Box01 picked, then OK", true, IDOK, 1},
};

class SelectByNameNestingTest : public FilterFixture, public testing::WithParamInterface<Owner> {
protected:
    void SetUp() override {
        FilterFixture::SetUp();
        scene.SetSelectByNameOwner(GetParam().owner, host.Window());
        watch = std::make_unique<ModuleHeap>(module.module, true);
        ASSERT_TRUE(watch->Applied());
        holding = std::make_unique<HoldingHost>(scene, *watch);
        RegisterHostInterface(holding.get());
    }

    void TearDown() override {
        RegisterHostInterface(nullptr);
        holding.reset();
        watch.reset();
        FilterFixture::TearDown();
    }

    // Sphere01 with bytes after its terminator that no reader looks at, and values that the
    // controls give back unchanged on OK.
    static SettingsBlock Loaded() {
        SettingsBlock block = Block("Sphere01", 20, 1.0f, 0.0f, 1.0f);
        std::memset(&block.bytes[4 + 9], 0x5A, 260 - 9);
        return block;
    }

    // Steps that open the control dialog and press Browse, up to the host's dialog; the
    // host's counts start afresh.
    void UpToTheHostsDialog(DialogScript& script, HWND& dialog, HWND& select) {
        holding->calls = holding->pickersLost = 0;
        script.Then(WaitFor(CONTROL_CAPTION, dialog));
        Browse(script, dialog, select);
    }

    std::unique_ptr<ModuleHeap> watch;
    std::unique_ptr<HoldingHost> holding;
};

TEST_P(SelectByNameNestingTest, TheControlDialogWaitsForTheHostsDialogAndThenGoesOn) {
    const Owner& owner = GetParam();
    for (const Ending& ending : ENDINGS) {
        SCOPED_TRACE(ending.what);
        const SettingsBlock loaded = Loaded();
        Load(loaded);
        HWND dialog = nullptr;
        HWND select = nullptr;
        DialogScript script;
        UpToTheHostsDialog(script, dialog, select);
        script.Then([&] { return !ending.hostPicks || ClickListEntry(select, "Box01"); });
        for (const Intrusion& intrusion : INTRUSIONS) {
            script.Do([&] { intrusion.send(dialog); }).Do([&] {
                SCOPED_TRACE(std::string("after ") + intrusion.what);
                // Still the host's one dialog over the control dialog, which keeps
                // the block as it was and the picker that the host holds.
                EXPECT_EQ(OpenDialogs(PICKER_CAPTION), 1);
                EXPECT_TRUE(IsWindowVisible(select));
                EXPECT_TRUE(IsWindowVisible(dialog));
                EXPECT_EQ(IsWindowEnabled(dialog) != FALSE,
                          owner.owner == SelectByNameOwner::MainWindow);
                EXPECT_EQ(holding->calls, 1);
                EXPECT_EQ(watch->LiveBlocks(), 1);
                EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Sphere01");
            });
        }
        script.Do([&] { Click(GetDlgItem(select, ending.hostPicks ? IDOK : IDCANCEL)); })
            .Then([&] { return !IsWindow(select); })
            .Then(WaitFor(CONTROL_CAPTION, dialog))
            .Do([&] {
                EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), ending.hostPicks ? "Box01" : "Sphere01");
                Click(GetDlgItem(dialog, ending.button));
            });
        EXPECT_EQ(ShowControl(script), ending.code);
        EXPECT_EQ(holding->calls, 1);
        EXPECT_EQ(holding->pickersLost, 0);
        EXPECT_EQ(watch->LiveBlocks(), 0);
        SettingsBlock expected = loaded;
        if (ending.hostPicks && ending.code == 1) {
            std::memcpy(&expected.bytes[4], "Box01", 6);
        }
        EXPECT_EQ(Saved().bytes, expected.bytes);
    }
}

// The host may destroy the control dialog while its own dialog runs, with the one or the
// other owner; the picker is still the host's until it returns.
TEST_P(SelectByNameNestingTest, AControlDialogDestroyedMeanwhileLeavesThePickerTillTheHostReturns) {
    const Owner& owner = GetParam();
    HWND dialog = nullptr;
    HWND select = nullptr;
    DialogScript script;
    UpToTheHostsDialog(script, dialog, select);
    script.Do([&] {
        DestroyWindow(dialog);
        EXPECT_EQ(watch->LiveBlocks(), 1);
        // Owned by the control dialog, the host's dialog went with it, and both
        // modal loops end here.
        EXPECT_EQ(IsWindow(select) != FALSE, owner.owner == SelectByNameOwner::MainWindow);
    });
    if (owner.owner == SelectByNameOwner::MainWindow) {
        script.Do([&] { Click(GetDlgItem(select, IDCANCEL)); });
    }
    EXPECT_NE(ShowControl(script), 1);
    EXPECT_EQ(holding->calls, 1);
    EXPECT_EQ(holding->pickersLost, 0);
    EXPECT_EQ(watch->LiveBlocks(), 0);
    EXPECT_EQ(BridgeOpenControlInterfaces(), 0);

    // Closed as after any end: the filter's dialog opens again.
    DialogScript again;
    again.Then(WaitFor(CONTROL_CAPTION, dialog)).Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(again), 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, SelectByNameNestingTest, testing::ValuesIn(OWNERS),
                         [](const testing::TestParamInfo<Owner>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
