#include <functional>
#include <string>
#include <vector>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "NamedNode.h"

namespace {

// A host whose select-by-name dialog hands the picker to the test instead of the user.
class PickerHost : public Interface {
public:
    INode* GetNodeByName(const char*) override { return nullptr; }
    BOOL SelectByNameDialog(SelectByNameCallback* callback) override {
        ++calls;
        return answer(*callback);
    }
    std::function<BOOL(SelectByNameCallback&)> answer;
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

TEST_F(ObjectPickerTest, AsksForOneNodeWithoutFilterAndKeepsTheHostDefaults) {
    NamedNode box("Box01");
    pickerHost.answer = [&](SelectByNameCallback& picker) {
        EXPECT_STREQ(picker.DialogTitle(), "Select Object");
        EXPECT_STREQ(picker.ButtonText(), "Ok");
        EXPECT_EQ(picker.SingleSelect(), TRUE);
        EXPECT_EQ(picker.UseFilter(), FALSE);
        EXPECT_EQ(picker.UseProc(), TRUE);
        EXPECT_EQ(picker.Filter(&box), TRUE);
        EXPECT_EQ(picker.DoCustomHilite(), FALSE);
        EXPECT_EQ(picker.DoHilite(&box), FALSE);
        return FALSE;
    };
    EXPECT_EQ(BrowseOnce(), "Undefined");
}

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
        pickerHost.answer = [&](SelectByNameCallback& picker) {
            std::vector<NamedNode> nodes;
            for (const std::string& name : selection.chosen) {
                nodes.emplace_back(name);
            }
            INodeTab table;
            for (NamedNode& node : nodes) {
                table.Append(&node);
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

} // namespace
