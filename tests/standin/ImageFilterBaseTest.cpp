#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Bitmap.h"
#include "ImageFilter.h"
#include "standin/HostScene.h"
#include "standin/HostSession.h"

namespace {

// The least a plug-in writes: everything else comes from the host's base.
class BareFilter final : public ImageFilter {
public:
    const char* Description() override { return "bare"; }
    const char* AuthorName() override { return ""; }
    const char* LegalNotice() override { return ""; }
    DWORD Version() override { return 1; }
    DWORD Capability() override { return 0; }
    int ShowAbout(HWND) override { return 0; }
    BOOL Render(HWND) override { return sourceMap != nullptr; }

    Bitmap* Source() const { return sourceMap; }
    Bitmap* Foreground() const { return foregroundMap; }
    Bitmap* Mask() const { return maskMap; }
    ImageFilterInfo* Info() const { return filterInfo; }
};

TEST(ImageFilterBase, KeepsWhatTheHostHandsOver) {
    BareFilter filter;
    EXPECT_EQ(filter.Source(), nullptr);
    Bitmap source, foreground, mask;
    // The host's job information is opaque to the base: any address stands for it.
    char job = 0;
    auto* info = reinterpret_cast<ImageFilterInfo*>(&job);
    filter.SetSource(&source);
    filter.SetForeground(&foreground);
    filter.SetMask(&mask);
    filter.SetFilterInfo(info);
    EXPECT_EQ(filter.Source(), &source);
    EXPECT_EQ(filter.Foreground(), &foreground);
    EXPECT_EQ(filter.Mask(), &mask);
    EXPECT_EQ(filter.Info(), info);
    EXPECT_EQ(filter.Render(nullptr), TRUE);
}

TEST(ImageFilterBase, MaxIsTheInterfaceTheRunningHostRegistered) {
    BareFilter filter;
    HostScene scene;
    EXPECT_EQ(filter.Max(), nullptr);
    RegisterHostInterface(&scene);
    EXPECT_EQ(filter.Max(), &scene);
    RegisterHostInterface(nullptr);
    EXPECT_EQ(filter.Max(), nullptr);
}

TEST(ImageFilterBase, OffersNoSettingsPreviewOrControlOfItsOwn) {
    BareFilter filter;
    char block[4] = {};
    EXPECT_EQ(filter.EvaluateConfigure(), 0u);
    EXPECT_EQ(filter.LoadConfigure(block), FALSE);
    EXPECT_EQ(filter.SaveConfigure(block), FALSE);
    EXPECT_EQ(filter.ShowControl(nullptr), FALSE);
    EXPECT_EQ(filter.CreatePreview(nullptr, nullptr, 0, 1, 1, 1.0f, nullptr, 0), FALSE);
    EXPECT_EQ(filter.ChannelsRequired(), 0u);
}

TEST(ImageFilterBase, LerpStaysInsideTheIntegerRange) {
    BareFilter filter;
    EXPECT_EQ(filter.Lerp(0, 100, 0.25f), 25);
    EXPECT_EQ(filter.Lerp(-10, 10, 1.0f), 10);
    EXPECT_EQ(filter.Lerp(0, 255, 51), 51);
    EXPECT_EQ(filter.Lerp(100, 0, 255), 0);
    EXPECT_EQ(filter.Lerp(INT_MIN, INT_MAX, 2.0f), INT_MAX);
    EXPECT_EQ(filter.Lerp(INT_MAX, INT_MIN, 2.0f), INT_MIN);
    EXPECT_EQ(filter.Lerp(INT_MIN, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(filter.Lerp(7, 9, NAN), 7);
}

} // namespace
