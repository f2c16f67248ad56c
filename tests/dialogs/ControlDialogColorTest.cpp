#include <limits>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

struct Entering {
    float r, g, b;
    COLORREF packed;
};

// The block's colour enters the swatch as each component times 255 plus 0.5, truncated, its
// low 8 bits; not a number gives 0.
const Entering ENTERINGS[] = {
    {0.0f, 0.0f, 1.0f, 0xFF0000},
    {1.0f, 0.0f, 0.5f, 0x8000FF},
    {0.2f, 0.4f, 0.6f, 0x996633},
    {1.0f / 255, 0.998f, 0.0f, 0x00FE01},
    {0.5f, 1.5f, -0.2f, 0xCE7F80},
    {-0.001f, -0.01f, 2.0f, 0xFEFE00},
    {100.25f, -100.25f, 0.9999f, 0xFF25DC},
    {1e7f, -1e7f, 3.4e38f, 0x008180},
    {NOT_A_NUMBER, UNBOUNDED, -UNBOUNDED, 0x000000},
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
        EXPECT_EQ(saved.Component(0), (entering.packed & 0xFF) / 255.0f);
        EXPECT_EQ(saved.Component(1), (entering.packed >> 8 & 0xFF) / 255.0f);
        EXPECT_EQ(saved.Component(2), (entering.packed >> 16 & 0xFF) / 255.0f);
    }
}

} // namespace
