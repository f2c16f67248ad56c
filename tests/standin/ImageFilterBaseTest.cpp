// The host's ImageFilter base, reached through the real TRNL.FLT's filter: everything but the
// identity, settings, control, about and render operations is the base's.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "standin/HostScene.h"
#include "standin/StorageImplementation.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

namespace {

constexpr BMM_Color_64 BACKGROUND = {1, 2, 3, 4};

// Where the filter's one-pixel marker lands: with the render information's defaults a node at
// (x, -y, -1) is on screen at (x, y).
constexpr int MARK_X = 3;
constexpr int MARK_Y = 2;

// The base part as a plug-in's own code sees it, laid out as the host declares it: the vtable,
// then the bitmaps and job information the host handed over. The bridge's handles are the
// objects' addresses.
struct BasePart {
    const void* vtable;
    BridgeBitmap* sourceMap;
    BridgeBitmap* foregroundMap;
    BridgeBitmap* maskMap;
    void* filterInfo;
};

class ImageFilterBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        filter = tarnel.CreateFilter();
        ASSERT_NE(filter, nullptr);
    }
    void TearDown() override { RegisterHostInterface(nullptr); }

    const BasePart& Base() const { return *reinterpret_cast<const BasePart*>(filter->Handle()); }

    // A frame the filter can mark: its node stands in the scene, the scene is the host's.
    void PrepareToMark() {
        SceneNode* node = scene.AddNode("Box01");
        ASSERT_NE(node, nullptr);
        node->SetPositionKey(0, {MARK_X, -MARK_Y, -1});
        RegisterHostInterface(&scene);
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName("Box01");
        block.SetSize(1);
        block.SetColor(1.0f, 1.0f, 1.0f);
        ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
    }

    // Whether the frame holds the marker, and nothing but the background elsewhere.
    static bool Marked(HostFrame& frame) {
        bool marked = false;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const BMM_Color_64 pixel = frame.Pixels()[y * frame.Width() + x];
                const bool background = pixel.r == BACKGROUND.r && pixel.g == BACKGROUND.g &&
                                        pixel.b == BACKGROUND.b && pixel.a == BACKGROUND.a;
                if (x == MARK_X && y == MARK_Y) {
                    marked = !background;
                } else {
                    EXPECT_TRUE(background) << "pixel " << x << ", " << y;
                }
            }
        }
        return marked;
    }

    TarnelModule tarnel;
    std::unique_ptr<PluginFilter> filter;
    HostScene scene;
};

TEST_F(ImageFilterBase, RendersIntoTheSourceItWasLastHanded) {
    PrepareToMark();
    RenderInfo info;
    HostFrame first(8, 8, &info);
    HostFrame second(8, 8, &info);
    HostFrame foreground(8, 8, &info);
    HostFrame mask(8, 8, &info);
    HostBitmap firstMap(&first);
    HostBitmap secondMap(&second);
    HostBitmap foregroundMap(&foreground);
    HostBitmap maskMap(&mask);
    const auto clear = [&] {
        for (HostFrame* frame : {&first, &second, &foreground, &mask}) {
            frame->Fill(BACKGROUND);
        }
    };

    clear();
    EXPECT_EQ(filter->Render(), FALSE);
    EXPECT_FALSE(Marked(first));

    filter->SetSource(&firstMap);
    EXPECT_EQ(filter->Render(), TRUE);
    EXPECT_TRUE(Marked(first));

    // Foreground, mask and job information go to the base's other fields, not over the source.
    clear();
    filter->SetSource(&secondMap);
    filter->SetForeground(&foregroundMap);
    filter->SetMask(&maskMap);
    char job = 0;
    filter->SetFilterInfo(&job);
    EXPECT_EQ(filter->Render(), TRUE);
    EXPECT_FALSE(Marked(first));
    EXPECT_TRUE(Marked(second));
    EXPECT_FALSE(Marked(foreground));
    EXPECT_FALSE(Marked(mask));

    clear();
    filter->SetSource(nullptr);
    EXPECT_EQ(filter->Render(), FALSE);
    EXPECT_FALSE(Marked(second));
}

TEST_F(ImageFilterBase, KeepsWhatTheHostHandsOverWhereAPluginReadsIt) {
    EXPECT_EQ(Base().sourceMap, nullptr);
    EXPECT_EQ(Base().foregroundMap, nullptr);
    EXPECT_EQ(Base().maskMap, nullptr);
    EXPECT_EQ(Base().filterInfo, nullptr);

    HostBitmap source;
    HostBitmap foreground;
    HostBitmap mask;
    // The host's job information is opaque to the base: any address stands for it.
    char job = 0;
    filter->SetSource(&source);
    filter->SetForeground(&foreground);
    filter->SetMask(&mask);
    filter->SetFilterInfo(&job);
    EXPECT_EQ(Base().sourceMap, source.Handle());
    EXPECT_EQ(Base().foregroundMap, foreground.Handle());
    EXPECT_EQ(Base().maskMap, mask.Handle());
    EXPECT_EQ(Base().filterInfo, &job);

    filter->SetForeground(nullptr);
    filter->SetMask(nullptr);
    filter->SetFilterInfo(nullptr);
    EXPECT_EQ(Base().sourceMap, source.Handle());
    EXPECT_EQ(Base().foregroundMap, nullptr);
    EXPECT_EQ(Base().maskMap, nullptr);
    EXPECT_EQ(Base().filterInfo, nullptr);
}

TEST_F(ImageFilterBase, MaxIsTheInterfaceTheRunningHostRegistered) {
    const std::unique_ptr<PluginFilter> other = tarnel.CreateFilter();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(filter->Max(), nullptr);
    RegisterHostInterface(&scene);
    EXPECT_EQ(filter->Max(), scene.Handle());
    EXPECT_EQ(other->Max(), scene.Handle());
    {
        HostScene next;
        RegisterHostInterface(&next);
        EXPECT_EQ(filter->Max(), next.Handle());
    }
    // A scene that went while registered is no longer the host's.
    EXPECT_EQ(filter->Max(), nullptr);
    RegisterHostInterface(&scene);
    RegisterHostInterface(nullptr);
    EXPECT_EQ(filter->Max(), nullptr);
}

struct MaxAsked {
    PluginFilter& filter;
    BridgeScene* answer;
};

DWORD WINAPI AskMax(void* context) {
    auto* asked = static_cast<MaxAsked*>(context);
    asked->answer = asked->filter.Max();
    return 0;
}

// What Max gives on another thread than the test's, asked of the same filter there.
BridgeScene* MaxOnAnotherThread(PluginFilter& filter) {
    MaxAsked asked = {filter, nullptr};
    const HANDLE thread = CreateThread(nullptr, 0, AskMax, &asked, 0, nullptr);
    EXPECT_NE(thread, nullptr);
    if (thread != nullptr) {
        EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
        CloseHandle(thread);
    }
    return asked.answer;
}

// A host that renders on several threads gives each render a scene of its own: Max gives the
// calling thread's scene where it has one, else the running host's.
TEST_F(ImageFilterBase, MaxIsTheCallingThreadsOwnSceneWhereItHasOne) {
    RegisterHostInterface(&scene);
    {
        HostScene own;
        RegisterThreadHostInterface(&own);
        EXPECT_EQ(filter->Max(), own.Handle());
        EXPECT_EQ(MaxOnAnotherThread(*filter), scene.Handle());
        RegisterThreadHostInterface(nullptr);
        EXPECT_EQ(filter->Max(), scene.Handle());
        ScopedThreadHostInterface again(own);
        EXPECT_EQ(filter->Max(), own.Handle());
    }
    EXPECT_EQ(filter->Max(), scene.Handle());
    {
        HostScene gone;
        RegisterThreadHostInterface(&gone);
    }
    // A thread's scene that went while registered is no longer the thread's.
    EXPECT_EQ(filter->Max(), scene.Handle());
    RegisterHostInterface(nullptr);
    EXPECT_EQ(filter->Max(), nullptr);
}

TEST_F(ImageFilterBase, OffersNoPreviewAndNeedsNoExtraChannels) {
    EXPECT_EQ(filter->CreatePreview(nullptr, nullptr, 0, 1, 1, 1.0f, nullptr, 0), FALSE);
    HostFrame frame(4, 4);
    HostBitmap source(&frame);
    BridgeBitmap* sourceHandle = source.Handle();
    BridgeBitmap* preview = nullptr;
    EXPECT_EQ(filter->CreatePreview(nullptr, &sourceHandle, 3, 4, 4, 1.5f, &preview, 0xFFFFFFFF),
              FALSE);
    EXPECT_EQ(preview, nullptr);
    EXPECT_EQ(sourceHandle, source.Handle());
    EXPECT_EQ(filter->ChannelsRequired(), 0u);
}

TEST_F(ImageFilterBase, LerpStaysInsideTheIntegerRange) {
    struct ByFraction {
        int a, b;
        float amount;
        int expected;
    };
    const ByFraction byFraction[] = {
        {0, 100, 0.25f, 25},
        {0, 1000, 0.5f, 500},
        {-10, 10, 1.0f, 10},
        {10, 20, -1.0f, 0},
        {INT_MIN, INT_MAX, 2.0f, INT_MAX},
        {INT_MAX, INT_MIN, 2.0f, INT_MIN},
        {7, 9, NAN, 7},
    };
    for (const ByFraction& c : byFraction) {
        EXPECT_EQ(filter->Lerp(c.a, c.b, c.amount), c.expected)
            << c.a << " to " << c.b << " by " << c.amount;
    }
    struct BySteps {
        int a, b, amount, expected;
    };
    const BySteps bySteps[] = {
        {0, 255, 51, 51},
        {0, 25500, 51, 5100},
        {0, 1000, 255, 1000},
        {100, 0, 255, 0},
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {-40, 40, 0, -40},
    };
    for (const BySteps& c : bySteps) {
        EXPECT_EQ(filter->Lerp(c.a, c.b, c.amount), c.expected)
            << c.a << " to " << c.b << " in " << c.amount << " of 255 steps";
    }
}

} // namespace
