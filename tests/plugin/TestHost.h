#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "RenderInfo.h"
#include "standin/SceneImplementation.h"
#include "standin/StorageImplementation.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

inline bool operator==(const BMM_Color_64& a, const BMM_Color_64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::ostream& operator<<(std::ostream& out, const BMM_Color_64& pixel) {
    return out << "{" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a << "}";
}

// A node that stands at one world position, or moves by a fixed step per tick.
class TestNode : public NodeImplementation {
public:
    TestNode(std::string name, Point3 position, Point3 stepPerTick = {})
        : name(std::move(name)), position(position), step(stepPerTick) {}

    const char* GetName() override { return name.c_str(); }
    Matrix3 GetObjectTM(TimeValue t, Interval* valid) override {
        times.push_back(t);
        validities.push_back(valid);
        Matrix3 tm;
        tm.SetRow(0, {2, 0, 0}); // a scaled, rotated node still stands at its translation
        tm.SetRow(1, {0, 0, 3});
        tm.SetRow(2, {0, -1, 0});
        tm.SetTrans({position.x + step.x * t, position.y + step.y * t, position.z + step.z * t});
        return tm;
    }

    std::string name;
    Point3 position;
    Point3 step;
    std::vector<TimeValue> times;      // of every transform asked for
    std::vector<Interval*> validities; // what each of those calls was handed for validity
};

class TestScene : public InterfaceImplementation {
public:
    NodeImplementation* GetNodeByName(const char* wanted) override {
        names.push_back(wanted);
        for (TestNode* node : nodes) {
            if (node->name == wanted) {
                return node;
            }
        }
        return nullptr;
    }
    BOOL SelectByNameDialog(PluginPicker picker) override {
        pickers.push_back(picker.Handle());
        return selectAnswer;
    }

    std::vector<TestNode*> nodes;
    std::vector<std::string> names; // of every look-up
    std::vector<BridgePicker*> pickers;
    BOOL selectAnswer = FALSE;
};

// A camera that maps world (x, y) straight to screen (x, -y): a node at world (10.5, -20.49)
// lands on screen (10.5, 20.49).
inline RenderInfo ScreenAlignedCamera() {
    RenderInfo info;
    info.projectionType = PROJECTION_PARALLEL;
    info.kx = 1.0f;
    info.ky = 1.0f;
    info.xc = 0.0f;
    info.yc = 0.0f;
    return info;
}

// Screen coordinate that the filter rounds to exactly this pixel.
inline float ScreenFor(int pixel) {
    return pixel < 0 ? static_cast<float>(pixel) - 0.5f : static_cast<float>(pixel);
}

// The loaded module, a scene with one node "Box01" registered as the running host's, and the
// screen-aligned camera: what a frame of the host's renderer hands the filter.
class MarkerHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        scene.nodes.push_back(&node);
        RegisterHostInterface(&scene);
    }
    void TearDown() override { RegisterHostInterface(nullptr); }

    void PlaceOnScreen(float screenX, float screenY) { node.position = {screenX, -screenY, 0.0f}; }

    // A filter holding a tagged block with this name, size and colour.
    std::unique_ptr<PluginFilter> FilterWith(const char* name, int size,
                                             Color colour = {1.0f, 0.5f, 0.0f}) {
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName(name);
        block.SetSize(size);
        block.SetColor(colour.r, colour.g, colour.b);
        std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
        EXPECT_NE(filter, nullptr);
        if (filter != nullptr) {
            EXPECT_EQ(filter->LoadConfigure(block.data()), TRUE);
        }
        return filter;
    }

    // One frame through the filter's render operation, on the given storage.
    BOOL RenderOnto(StorageHandle* storage, int size, const char* name = "Box01",
                    Color colour = {1.0f, 0.5f, 0.0f}) {
        std::unique_ptr<PluginFilter> filter = FilterWith(name, size, colour);
        if (filter == nullptr) {
            return -1;
        }
        HostBitmap map(storage);
        filter->SetSource(&map);
        return filter->Render();
    }

    TarnelModule tarnel;
    TestNode node{"Box01", {}};
    TestScene scene;
    RenderInfo camera = ScreenAlignedCamera();
};

enum Axis { Across, Down };

// The calls a run makes: from a start, along one axis, up to and including a refused write.
struct Segment {
    Axis axis;
    int x;
    int y;
    int count;
};

inline std::vector<PixelCall> Calls(std::initializer_list<Segment> segments) {
    std::vector<PixelCall> calls;
    for (const Segment& s : segments) {
        for (int i = 0; i < s.count; ++i) {
            calls.push_back(s.axis == Across ? PixelCall{s.x + i, s.y, 1}
                                             : PixelCall{s.x, s.y + i, 1});
        }
    }
    return calls;
}
