#pragma once

#include <string>
#include <vector>

#include "Bitmap.h"
#include "RenderInfo.h"
#include "Scene.h"

// One PutPixels call as the filter made it.
struct PixelCall {
    int x;
    int y;
    int count;
    bool operator==(const PixelCall& other) const {
        return x == other.x && y == other.y && count == other.count;
    }
};

// A frame that records every write the filter attempts, refusing those outside it as the
// host's bitmaps do.
class RecordingStorage : public BitmapStorage {
public:
    RecordingStorage(int width, int height, RenderInfo* info)
        : width(width), height(height), info(info), pixels(width * height, Background()) {}

    static BMM_Color_64 Background() { return {1, 2, 3, 4}; }

    int Width() override { return width; }
    int Height() override { return height; }
    int PutPixels(int x, int y, int count, BMM_Color_64* ptr) override {
        calls.push_back({x, y, count});
        if (x < 0 || y < 0 || y >= height || count < 1 || x >= width || count > width - x) {
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            pixels[y * width + x + i] = ptr[i];
        }
        return 1;
    }
    int GetPixels(int x, int y, int count, BMM_Color_64* ptr) override {
        if (x < 0 || y < 0 || y >= height || count < 1 || x >= width || count > width - x) {
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            ptr[i] = pixels[y * width + x + i];
        }
        return 1;
    }
    RenderInfo* GetRenderInfo() override { return info; }

    BMM_Color_64 At(int x, int y) const { return pixels[y * width + x]; }

    int width;
    int height;
    RenderInfo* info;
    std::vector<BMM_Color_64> pixels;
    std::vector<PixelCall> calls;
};

// A node that stands at one world position, or moves by a fixed step per tick.
class TestNode : public INode {
public:
    TestNode(std::string name, Point3 position, Point3 stepPerTick = {})
        : name(std::move(name)), position(position), step(stepPerTick) {}

    const char* GetName() override { return name.c_str(); }
    Matrix3 GetObjectTM(TimeValue t, Interval*) override {
        ++transformCalls;
        lastTime = t;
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
    int transformCalls = 0;
    TimeValue lastTime = -1;
};

class TestScene : public Interface {
public:
    INode* GetNodeByName(const char* wanted) override {
        ++lookups;
        lastName = wanted;
        for (TestNode* node : nodes) {
            if (node->name == wanted) {
                return node;
            }
        }
        return nullptr;
    }
    BOOL SelectByNameDialog(SelectByNameCallback*) override { return FALSE; }

    std::vector<TestNode*> nodes;
    int lookups = 0;
    std::string lastName;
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
