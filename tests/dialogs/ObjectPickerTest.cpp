#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "NamedNode.h"
#include "tests/support/ScopedAssertionEnding.h"
#include "tests/support/VtableSlots.h"

namespace {

// A host whose select-by-name dialog hands the picker to the test instead of the user.
class PickerHost : public InterfaceImplementation {
public:
    NodeImplementation* GetNodeByName(const char*) override { return nullptr; }
    BOOL SelectByNameDialog(PluginPicker picker) override {
        ++calls;
        return answer(picker);
    }
    std::function<BOOL(PluginPicker)> answer;
    int calls = 0;
};

class ObjectPickerTest : public FilterFixture {
protected:
    void SetUp() override {
        FilterFixture::SetUp();
        RegisterHostInterface(&pickerHost);
    }

    // Opens the control dialog, presses Browse once, and ends with OK; the label as it was
    // after Browse.
    std::string BrowseOnce() {
        HWND dialog = nullptr;
        std::string label;
        DialogScript script;
        script.Then(WaitFor(CONTROL_CAPTION, dialog))
            .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
            .Do([&] {
                label = ItemText(dialog, IDC_NODE_NAME);
                Click(GetDlgItem(dialog, IDOK));
            });
        EXPECT_EQ(ShowControl(script), 1);
        EXPECT_EQ(pickerHost.calls, 1);
        return label;
    }

    PickerHost pickerHost;
};

struct Selection {
    const char* what;
    std::vector<std::string> chosen;
    BOOL answer;
    std::string name;  // in the block afterwards
    std::string label; // after Browse
};

const std::string NAME_259(259, 'n');
const std::string NAME_260 = NAME_259 + "x";
const std::string NAME_400 = NAME_259 + std::string(141, 'y');

// The first chosen node's name goes into the block at once, cut after 259 characters; the
// label follows only a completed pick that left a name.
const Selection SELECTIONS[] = {
    {"Box01", {"Box01"}, TRUE, "Box01", "Box01"},
    {"first of two", {"Sphere01", "Box01"}, TRUE, "Sphere01", "Sphere01"},
    {"empty table", {}, TRUE, "Teapot01", "Teapot01"},
    {"259 characters", {NAME_259}, TRUE, NAME_259, NAME_259},
    {"260 characters", {NAME_260}, TRUE, NAME_259, NAME_259},
    {"400 characters", {NAME_400}, TRUE, NAME_259, NAME_259},
    {"pick not completed", {"Box01"}, FALSE, "Box01", "Teapot01"},
    {"empty name", {""}, TRUE, "", "Teapot01"},
};

TEST_F(ObjectPickerTest, SelectionProcedureTakesTheFirstNodesName) {
    for (const Selection& selection : SELECTIONS) {
        SCOPED_TRACE(selection.what);
        Load(Block("Teapot01", 20, 0.0f, 0.0f, 1.0f));
        pickerHost.calls = 0;
        pickerHost.answer = [&](PluginPicker picker) {
            std::vector<std::unique_ptr<NamedNode>> nodes;
            std::vector<NodeImplementation*> table;
            for (const std::string& name : selection.chosen) {
                nodes.push_back(std::make_unique<NamedNode>(name));
                table.push_back(nodes.back().get());
            }
            picker.Proc(table);
            return selection.answer;
        };
        EXPECT_EQ(BrowseOnce(), selection.label);
        const SettingsBlock saved = Saved();
        EXPECT_EQ(saved.Name(), selection.name);
        EXPECT_EQ(saved.bytes[4 + selection.name.size()], 0);
    }
}

// The host's node table as its declaration lays it out: the entries' address, then their count.
struct HostNodeTable {
    BridgeNode** entries;
    int count;
};

// Whether the host's assert1 comes back, by the name of each choice.
struct Assertion {
    AssertionEnding ending;
    const char* name;
};

void PrintTo(const Assertion& assertion, std::ostream* out) {
    *out << assertion.name;
}

const Assertion ASSERTIONS[] = {
    {AssertionEnding::EndsProcess, "EndsTheHost"},
    {AssertionEnding::Returns, "Returns"},
};

class ObjectPickerTableTest : public ObjectPickerTest,
                              public testing::WithParamInterface<Assertion> {};

// A host may hand over a table whose count is below 1: it holds no node to take, and asking
// for entry 0 would be a bad index, whose report may end the host or come back.
TEST_P(ObjectPickerTableTest, ACountBelowOneIsNoSelection) {
    ScopedAssertionEnding assertion(GetParam().ending);
    NamedNode box("Box01");
    BridgeNode* chosen[] = {box.Handle()};
    for (const int count : {0, -1, INT_MIN}) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        Load(Block("Teapot01", 20, 0.0f, 0.0f, 1.0f));
        pickerHost.calls = 0;
        pickerHost.answer = [&](PluginPicker picker) {
            HostNodeTable table = {chosen, count};
            CallSlot<void>(picker.Handle(), 6, &table);
            return TRUE;
        };
        const int reports = BridgeAssertionReports();
        EXPECT_EQ(BrowseOnce(), "Teapot01");
        EXPECT_EQ(Saved().Name(), "Teapot01");
        EXPECT_EQ(BridgeAssertionReports(), reports);
    }
}

INSTANTIATE_TEST_SUITE_P(Assertions, ObjectPickerTableTest, testing::ValuesIn(ASSERTIONS),
                         [](const testing::TestParamInfo<Assertion>& info) {
                             return std::string(info.param.name);
                         });

struct PickerSlot {
    std::size_t slot;
    const char* declared;
    // Calls the slot on the picker; its answer, or for the selection procedure the name it
    // left in the block.
    std::function<std::string(void* picker)> call;
    std::string answer;
};

// The host calls the picker by these slots, from its own declaration of the callback class;
// the picker's answers and the base's defaults must be found there.
TEST_F(ObjectPickerTest, HostFindsEveryOperationInItsDeclaredSlot) {
    NamedNode box("Box01");
    NamedNode sphere("Sphere01");
    const auto flag = [](BOOL answer) { return std::to_string(answer); };
    const PickerSlot slots[] = {
        {0, "DialogTitle()", [](void* p) { return std::string(CallSlot<const char*>(p, 0)); },
         "Select Object"},
        {1, "ButtonText()", [](void* p) { return std::string(CallSlot<const char*>(p, 1)); }, "Ok"},
        {2, "SingleSelect()", [&](void* p) { return flag(CallSlot<BOOL>(p, 2)); }, "1"},
        {3, "UseFilter()", [&](void* p) { return flag(CallSlot<BOOL>(p, 3)); }, "0"},
        {4, "Filter(INode*)", [&](void* p) { return flag(CallSlot<BOOL>(p, 4, box.Handle())); },
         "1"},
        {5, "UseProc()", [&](void* p) { return flag(CallSlot<BOOL>(p, 5)); }, "1"},
        {6, "Proc(INodeTab&)",
         [&](void* p) {
             BridgeNode* chosen[] = {sphere.Handle(), box.Handle()};
             HostNodeTable table = {chosen, 2};
             CallSlot<void>(p, 6, &table);
             return Saved().Name();
         },
         "Sphere01"},
        {7, "DoCustomHilite()", [&](void* p) { return flag(CallSlot<BOOL>(p, 7)); }, "0"},
        {8, "DoHilite(INode*)", [&](void* p) { return flag(CallSlot<BOOL>(p, 8, box.Handle())); },
         "0"},
    };
    pickerHost.answer = [&](PluginPicker picker) {
        for (const PickerSlot& slot : slots) {
            SCOPED_TRACE(std::to_string(slot.slot) + " " + slot.declared);
            EXPECT_EQ(slot.call(picker.Handle()), slot.answer);
        }
        return TRUE;
    };
    EXPECT_EQ(BrowseOnce(), "Sphere01");
    EXPECT_EQ(Saved().Name(), "Sphere01");
}

} // namespace
