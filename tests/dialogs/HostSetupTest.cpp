// The host program's setup and about commands in a process of their own, driven from this one
// as a user would, then render with what setup stored; the program loads the TRNL.FLT that
// this run is for.
#include "tests/support/PngPicture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ControlDialogSteps.h"
#include "tests/support/HostProgram.h"
#include "UserInput.h"
#include "program/DefaultScene.h"
#include "program/SceneFile.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

namespace {

constexpr const char* ABOUT_CAPTION = "About Tarnel Generator";

// Gives each test a folder named after it, with a newly written default scene, so a scene changed
// by one test is not the input of another.
class HostSetupTest : public testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        scenePath = folder + "\\scene.json";
        // The default scene marks Sphere01 in yellow with a size of 40.
        WriteFile(scenePath, DefaultSceneJson());
    }

    std::string folder;
    std::string scenePath;
};

// Reads the scene file back and returns the settings of its first filter as a block. On a failure
// it records it and returns the block as constructed, so the caller's own checks still run.
SettingsBlock StoredBlock(const std::string& path) {
    SceneDescription scene;
    std::string problem;
    SettingsBlock block;
    EXPECT_TRUE(ReadSceneFile(path, scene, problem)) << problem;
    // The sizes must agree before the copy, since std::copy does not check the room in the block.
    // ADD_FAILURE is used because the fatal assertions need a function that returns void.
    if (scene.filters.empty() || scene.filters[0].settings.size() != block.bytes.size()) {
        ADD_FAILURE() << "no stored block of 280 bytes";
        return block;
    }
    std::copy(scene.filters[0].settings.begin(), scene.filters[0].settings.end(),
              block.bytes.begin());
    return block;
}

// Types into an edit of another process's dialog and waits until it shows the text.
bool TypeAndWait(HWND edit, const std::string& text) {
    TypeInto(edit, text);
    // The other process handles the input in its own time, so a click sent right after typing
    // could otherwise meet the old text.
    return WaitUntil([&] { return WindowText(edit) == text; });
}

// Where the marker's runs cross: the column and the row that hold most pixels of its colour.
POINT MarkerCrossing(const PngPicture& frame, COLORREF marker, int& pixels) {
    // Counts per column and per row: with two runs of 30 pixels, the column of the vertical run
    // holds 30 and each other column of the horizontal run holds 1.
    std::vector<int> columns(frame.width);
    std::vector<int> rows(frame.height);
    pixels = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y) == marker) {
                ++columns[x];
                ++rows[y];
                ++pixels;
            }
        }
    }
    POINT crossing = {0, 0};
    for (int x = 0; x < frame.width; ++x) {
        // Strictly greater, so the leftmost column wins a tie. Without a pixel of the marker's
        // colour the result stays at 0, 0, which only the pixels count tells from a real crossing
        // there.
        crossing.x = columns[x] > columns[crossing.x] ? x : crossing.x;
    }
    for (int y = 0; y < frame.height; ++y) {
        crossing.y = rows[y] > rows[crossing.y] ? y : crossing.y;
    }
    return crossing;
}

// Changes node, size and colour through the dialogs, confirms, and then follows the new block
// through two places: the scene file that setup rewrites and the frames that a second process
// renders from it.
TEST_F(HostSetupTest, OkStoresTheDialogsBlockAndRenderMarksTheChosenNode) {
    const std::string before = ReadFile(scenePath);
    HostProgram setup({"setup", scenePath, "--plugins", TarnelModuleFolder()}, folder);
    ASSERT_TRUE(setup.Started());

    HWND dialog = setup.WaitForWindow(CONTROL_CAPTION);
    ASSERT_NE(dialog, nullptr);
    // The dialog has to open with the stored node; only then does Box01 further down prove that
    // the choice was taken over.
    EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Sphere01");
    Click(GetDlgItem(dialog, IDC_BROWSE));
    HWND picker = setup.WaitForWindow(PICKER_CAPTION);
    ASSERT_NE(picker, nullptr);
    // The list has the focus, its entries in the scene's order: Box01 first.
    PressKey(GetDlgItem(picker, IDC_SELECT_LIST), VK_HOME);
    // Enter in the list confirms the selected entry through the picker's default button.
    PressKey(GetDlgItem(picker, IDC_SELECT_LIST), VK_RETURN);
    // The name changes only after the picker has closed and the control dialog has taken the
    // choice, so this wait also keeps the next input from coming too early.
    EXPECT_TRUE(WaitUntil([&] { return ItemText(dialog, IDC_NODE_NAME) == "Box01"; }));

    EXPECT_TRUE(TypeAndWait(GetDlgItem(dialog, IDC_SIZE_EDIT), "30"));
    Click(GetDlgItem(dialog, IDC_COLOR_SWATCH));
    HWND chooser = setup.WaitForWindow(CHOOSER_CAPTION);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(TypeAndWait(GetDlgItem(chooser, COLOR_RED), "0"));
    EXPECT_TRUE(TypeAndWait(GetDlgItem(chooser, COLOR_GREEN), "255"));
    EXPECT_TRUE(TypeAndWait(GetDlgItem(chooser, COLOR_BLUE), "0"));
    Click(GetDlgItem(chooser, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    // Waits until the control dialog is enabled again after the modal chooser, and checks that it
    // is the same window and not a new one.
    EXPECT_EQ(setup.WaitForWindow(CONTROL_CAPTION), dialog);
    Click(GetDlgItem(dialog, IDOK));
    // The scene file is read only after the process has ended, when setup has finished writing.
    ASSERT_EQ(setup.Wait(), 0) << setup.Err();

    const std::string after = ReadFile(scenePath);
    EXPECT_NE(after, before);
    // Only the block changed: every other field stays as written, none is added.
    nlohmann::ordered_json written = nlohmann::ordered_json::parse(after);
    const nlohmann::ordered_json original = nlohmann::ordered_json::parse(before);
    // A whole number must not come back as a floating-point one, such as 45 turned into 45.0.
    EXPECT_TRUE(written["camera"]["fieldOfView"].is_number_integer());
    // With the old settings put back, the two texts can be compared whole. The ordered_json type
    // keeps the order of the keys, so a moved field would fail as well.
    written["filters"][0]["settings"] = original["filters"][0]["settings"];
    EXPECT_EQ(written.dump(), original.dump());
    const SettingsBlock stored = StoredBlock(scenePath);
    EXPECT_EQ(stored.Word(0), 0x1D995372u);
    EXPECT_EQ(stored.Name(), "Box01");
    EXPECT_EQ(stored.Size(), 30);
    // The chooser works in 0 to 255 and the block in 0 to 1, so the typed 0, 255, 0 is stored as
    // 0, 1, 0.
    EXPECT_EQ(stored.Component(0), 0.0f);
    EXPECT_EQ(stored.Component(1), 1.0f);
    EXPECT_EQ(stored.Component(2), 0.0f);
    // No file of this name may remain beside the scene once setup has ended.
    EXPECT_EQ(GetFileAttributesA((scenePath + ".partial").c_str()), INVALID_FILE_ATTRIBUTES);

    const std::string frames = folder + "\\frames";
    HostProgram render({"render", scenePath, "--out", frames, "--plugins", TarnelModuleFolder()},
                       folder);
    ASSERT_EQ(render.Wait(), 0) << render.Err();
    for (const char* name : {"frame-p0000000.png", "frame-p0000011.png"}) {
        SCOPED_TRACE(name);
        const PngPicture frame = ReadPng(frames + "\\" + name);
        // Fatal, because the pixel lookup beside the crossing needs a picture that has pixels.
        ASSERT_GT(frame.width, 0);
        int green = 0;
        const POINT crossing = MarkerCrossing(frame, RGB(0, 255, 0), green);
        int yellow = 0;
        // The colour the scene had before setup; only the count matters here, so the crossing is
        // dropped.
        MarkerCrossing(frame, RGB(255, 217, 0), yellow);
        // Two runs of 30 pixels share the one where they cross: 30 + 30 - 1 = 59.
        EXPECT_EQ(green, 2 * 30 - 1);
        EXPECT_EQ(yellow, 0);
        // Off the runs, beside the crossing, lies the red Box01's disc.
        const COLORREF beside = frame.At(crossing.x + 4, crossing.y + 4);
        // Asks only that red leads the other two channels by more than 40, so the exact shade of
        // the disc may vary.
        EXPECT_GT(GetRValue(beside), GetGValue(beside) + 40);
        EXPECT_GT(GetRValue(beside), GetBValue(beside) + 40);
    }
}

// Changes size and node first, so that there is something to lose, and then leaves with Escape.
// The file must stay the same byte for byte.
TEST_F(HostSetupTest, CancelLeavesTheSceneFileUntouched) {
    const std::string before = ReadFile(scenePath);
    HostProgram setup({"setup", scenePath, "--plugins", TarnelModuleFolder()}, folder);
    HWND dialog = setup.WaitForWindow(CONTROL_CAPTION);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(TypeAndWait(GetDlgItem(dialog, IDC_SIZE_EDIT), "77"));
    Click(GetDlgItem(dialog, IDC_BROWSE));
    HWND picker = setup.WaitForWindow(PICKER_CAPTION);
    ASSERT_NE(picker, nullptr);
    PressKey(GetDlgItem(picker, IDC_SELECT_LIST), VK_HOME);
    PressKey(GetDlgItem(picker, IDC_SELECT_LIST), VK_RETURN);
    // Makes sure the new node has reached the dialog before Escape; otherwise the test could pass
    // with nothing changed.
    EXPECT_TRUE(WaitUntil([&] { return ItemText(dialog, IDC_NODE_NAME) == "Box01"; }));
    PressKey(GetDlgItem(dialog, IDC_SIZE_EDIT), VK_ESCAPE);
    ASSERT_EQ(setup.Wait(), 0) << setup.Err();
    // Cancelling also exits with code 0, so only the printed text tells it from a confirmed setup.
    EXPECT_NE(setup.Out().find("cancelled"), std::string::npos) << setup.Out();
    EXPECT_EQ(ReadFile(scenePath), before);
    EXPECT_EQ(GetFileAttributesA((scenePath + ".partial").c_str()), INVALID_FILE_ATTRIBUTES);
}

struct AboutEnding {
    WPARAM key;
    const char* said;
};

// Enter presses the default button and ends the box with 1, Escape cancels it with 0; the program
// prints that result.
const AboutEnding ABOUT_ENDINGS[] = {{VK_RETURN, "ended with 1"}, {VK_ESCAPE, "ended with 0"}};

TEST_F(HostSetupTest, AboutShowsTheAboutBoxUntilItEnds) {
    for (const AboutEnding& ending : ABOUT_ENDINGS) {
        SCOPED_TRACE(ending.said);
        // Each key closes the box and ends the program, so each ending needs a process of its own.
        HostProgram about({"about", "--plugins", TarnelModuleFolder()}, folder);
        HWND box = about.WaitForWindow(ABOUT_CAPTION);
        ASSERT_NE(box, nullptr);
        PressKey(GetDlgItem(box, IDOK), ending.key);
        // The exit code is 0 for both endings; the box's own result is looked up in the output
        // below.
        ASSERT_EQ(about.Wait(), 0) << about.Err();
        EXPECT_NE(about.Out().find(ending.said), std::string::npos) << about.Out();
    }
}

} // namespace
