/*
 * Checks that a block's colour reaches the swatch as a packed COLORREF and that OK stores the
 * swatch's colour, not the floats that were loaded. Each case loads a block, reads the swatch
 * while the dialog is open and compares the saved components afterwards.
 */
#include "ControlDialogSteps.h"
#include "FilterFixture.h"

namespace {

struct Entering {
    float r, g, b;
    COLORREF packed;
};

// The block's colour enters the swatch through the packing conversion, whose own table is in
// DialogRoutinesTest.cpp.
const Entering ENTERINGS[] = {
    {0.0f, 0.0f, 1.0f, 0xFF0000},
    {1.0f, 0.0f, 0.5f, 0x8000FF},
    {0.2f, 0.4f, 0.6f, 0x996633},
};

using ControlDialogColorTest = FilterFixture;

TEST_F(ControlDialogColorTest, BlockColourEntersTheSwatchPackedAndOkStoresTheSwatchsColour) {
    for (const Entering& entering : ENTERINGS) {
        SCOPED_TRACE(testing::Message() << std::hex << entering.packed);
        Load(Block("Box01", 20, entering.r, entering.g, entering.b));
        HWND dialog = nullptr;
        DialogScript script;
        script.Then(WaitFor(CONTROL_CAPTION, dialog)).Do([&] {
            EXPECT_EQ(BridgeSwatchColor(GetDlgItem(dialog, IDC_COLOR_SWATCH)), entering.packed);
            Click(GetDlgItem(dialog, IDOK));
        });
        EXPECT_EQ(ShowControl(script), 1);
        const SettingsBlock saved = Saved();
        // Red is the low byte of a COLORREF. For 0x8000FF the third component comes back as 128 /
        // 255, about 0.502, although 0.5 was loaded.
        EXPECT_EQ(saved.Component(0), (entering.packed & 0xFF) / 255.0f);
        EXPECT_EQ(saved.Component(1), (entering.packed >> 8 & 0xFF) / 255.0f);
        EXPECT_EQ(saved.Component(2), (entering.packed >> 16 & 0xFF) / 255.0f);
    }
}

} // namespace
