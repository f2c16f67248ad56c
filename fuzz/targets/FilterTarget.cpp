// The filter target: bytes become a settings block, a frame, a node pose and a camera; the
// filter takes or refuses the block, and its render must make exactly the PutPixels calls,
// with exactly the pixel, and give the result, that the rules make.
//
// Input, front to back (missing bytes read as zeros):
//   280  the block handed to LoadConfigure
//   1    the host: bit 0 no source bitmap, 1 no storage, 2 no render information, 3 no host
//        interface, 4 no node of the name, 5 parallel projection, 6 field rendering
//   2 2  the frame's width and height, 0 to 65,535
//   4    the frame's answer to a refused write, any but 1 (1 reads as 0)
//   4    the render time
//   48   the node's object-to-world transform, four rows of three floats
//   48   the camera's world-to-camera transform
//   16   the camera mapping's kx, ky, xc, yc
#include <cstdint>
#include <cstring>
#include <string>

#include "Scene.h"
#include "dialogs/ColorToRGB.h"
#include "filter/MarkerFilter.h"
#include "standins/FrameStorage.h"
#include "hostlibs/HostSession.h"
#include "product/ProductIdentity.h"
#include "rules/ExactReferences.h"
#include "rules/MarkerRules.h"
#include "support/Finding.h"
#include "support/InputBytes.h"

namespace {

class NativeNode final : public INode {
public:
    explicit NativeNode(const Matrix3& transform) : transform(transform) {}

    Matrix3 GetObjectTM(TimeValue t, Interval* valid) override {
        Expect(valid == nullptr, "the node's transform was asked with an interval to fill");
        timesAsked.push_back(t);
        return transform;
    }
    const char* GetName() override { Finding("the render asked the node for its name"); }

    std::vector<TimeValue> timesAsked;

private:
    Matrix3 transform;
};

// A scene that holds, by the choice of the input, one node of the name the block holds.
class NativeScene final : public Interface {
public:
    NativeScene(std::string nodeName, INode* node) : nodeName(std::move(nodeName)), node(node) {}

    INode* GetNodeByName(const char* name) override {
        namesAsked.emplace_back(name);
        return node != nullptr && nodeName == name ? node : nullptr;
    }
    BOOL SelectByNameDialog(SelectByNameCallback*) override {
        Finding("the render opened the host's select-by-name dialog");
    }

    std::vector<std::string> namesAsked;

private:
    std::string nodeName;
    INode* node;
};

Matrix3 TakeMatrix(InputBytes& input) {
    Matrix3 matrix;
    for (int row = 0; row < 4; ++row) {
        Point3 point;
        point.x = input.Take<float>();
        point.y = input.Take<float>();
        point.z = input.Take<float>();
        matrix.SetRow(row, point);
    }
    return matrix;
}

std::string Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[48];
    std::snprintf(text, sizeof text, "%a (0x%08x)", static_cast<double>(value), bits);
    return text;
}

std::string CallText(const PixelCall& call) {
    return "PutPixels(" + std::to_string(call.x) + ", " + std::to_string(call.y) + ", " +
           std::to_string(call.pixels) + ", {" + std::to_string(call.pixel.r) + ", " +
           std::to_string(call.pixel.g) + ", " + std::to_string(call.pixel.b) + ", " +
           std::to_string(call.pixel.a) + "})";
}

bool SameCall(const PixelCall& a, const PixelCall& b) {
    return a.x == b.x && a.y == b.y && a.pixels == b.pixels && a.pixel.r == b.pixel.r &&
           a.pixel.g == b.pixel.g && a.pixel.b == b.pixel.b && a.pixel.a == b.pixel.a;
}

void ExpectSameCalls(const std::vector<PixelCall>& seen, const std::vector<PixelCall>& expected,
                     const std::string& when) {
    for (std::size_t i = 0; i < seen.size() || i < expected.size(); ++i) {
        if (i < seen.size() && i < expected.size() && SameCall(seen[i], expected[i])) {
            continue;
        }
        Finding(when + ": call " + std::to_string(i) + " of the render (of " +
                std::to_string(seen.size()) + " made, " + std::to_string(expected.size()) +
                " expected): seen " + (i < seen.size() ? CallText(seen[i]) : "no call") +
                ", expected " + (i < expected.size() ? CallText(expected[i]) : "no call"));
    }
}

void ExpectIdentity(MarkerFilter& filter) {
    Expect(std::strcmp(filter.Description(), TARNEL_CLASS_NAME) == 0, "the description");
    Expect(std::strcmp(filter.AuthorName(), TARNEL_AUTHOR_LINE) == 0, "the author");
    Expect(std::strcmp(filter.LegalNotice(), TARNEL_RIGHTS_LINE) == 0, "the legal notice");
    Expect(filter.Version() == MARKER_CLASS_ID_A, "the version");
    Expect(filter.Capability() == 6, "the capability");
    Expect(filter.EvaluateConfigure() == BLOCK_BYTES, "EvaluateConfigure");
}

Block Saved(MarkerFilter& filter) {
    Block saved;
    Expect(filter.SaveConfigure(saved.data()) == TRUE, "SaveConfigure into a block");
    return saved;
}

// What the control dialog hands the colour swatch for this block's colour.
void ExpectSwatchColor(const MarkerFilter& filter) {
    const Color color = filter.settings.color;
    const COLORREF expected = ReferenceSwatchByte(color.r) | ReferenceSwatchByte(color.g) << 8 |
                              ReferenceSwatchByte(color.b) << 16;
    const COLORREF seen = ColorToRGB(color);
    Expect(seen == expected, "ColorToRGB of (" + Bits(color.r) + ", " + Bits(color.g) + ", " +
                                 Bits(color.b) + "): seen " + std::to_string(seen) + ", expected " +
                                 std::to_string(expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputBytes input(data, size);
    Block handed;
    input.TakeInto(handed.data(), handed.size());
    const std::uint8_t choices = input.Take<std::uint8_t>();
    const int width = input.Take<std::uint16_t>();
    const int height = input.Take<std::uint16_t>();
    int refusal = input.Take<std::int32_t>();
    refusal = refusal == 1 ? 0 : refusal;
    RenderInfo info;
    info.renderTime[0] = input.Take<TimeValue>();
    const Matrix3 nodeTransform = TakeMatrix(input);
    info.worldToCam[0] = TakeMatrix(input);
    info.kx = input.Take<float>();
    info.ky = input.Take<float>();
    info.xc = input.Take<float>();
    info.yc = input.Take<float>();
    info.projectionType = (choices & 0x20) != 0 ? PROJECTION_PARALLEL : PROJECTION_PERSPECTIVE;
    info.fieldRender = (choices & 0x40) != 0 ? TRUE : FALSE;
    // The second field's time and camera, which the marker never reads, differ from the first.
    info.renderTime[1] =
        static_cast<TimeValue>(static_cast<std::uint32_t>(info.renderTime[0]) + 80);
    info.worldToCam[1] = nodeTransform;

    MarkerFilter filter;
    ExpectIdentity(filter);
    Expect(filter.LoadConfigure(nullptr) == FALSE, "LoadConfigure of no block");
    Expect(filter.SaveConfigure(nullptr) == FALSE, "SaveConfigure into no block");
    const ModelSettings model = SettingsAfterLoad(handed);
    const BOOL taken = filter.LoadConfigure(handed.data());
    Expect(taken == (model.taken ? TRUE : FALSE),
           "LoadConfigure answered " + std::to_string(taken) + " for a block with the tag " +
               std::to_string(handed[0] | handed[1] << 8 | handed[2] << 16 | handed[3] << 24u));
    Expect(Saved(filter) == model.block, "the block saved after LoadConfigure");
    Expect(filter.EvaluateConfigure() == BLOCK_BYTES, "EvaluateConfigure after LoadConfigure");
    ExpectSwatchColor(filter);

    ModelHost host;
    host.source = (choices & 0x01) == 0;
    host.storage = (choices & 0x02) == 0;
    host.renderInfo = (choices & 0x04) == 0;
    host.hostInterface = (choices & 0x08) == 0;
    host.nodeOfTheName = (choices & 0x10) == 0;
    host.info = &info;
    host.nodeTransform = nodeTransform;
    host.width = width;
    host.height = height;

    FrameStorage frame(width, height, refusal, host.renderInfo ? &info : nullptr);
    Bitmap bitmap(host.storage ? &frame : nullptr);
    NativeNode node(nodeTransform);
    NativeScene scene(NameInBlock(model.block), host.nodeOfTheName ? &node : nullptr);
    RegisterHostInterface(host.hostInterface ? &scene : nullptr);
    filter.SetSource(host.source ? &bitmap : nullptr);

    const ModelRender expected = RenderByTheRules(model.block, host);
    // The render keeps nothing between frames: a second one is the first again.
    for (const char* when : {"first render", "second render"}) {
        frame.calls.clear();
        frame.renderInfoAsked = 0;
        scene.namesAsked.clear();
        node.timesAsked.clear();
        const BOOL result = filter.Render(nullptr);
        const std::string what =
            std::string(when) + " (screen from kx " + Bits(info.kx) + ", ky " + Bits(info.ky) +
            ", xc " + Bits(info.xc) + ", yc " + Bits(info.yc) + "; frame " + std::to_string(width) +
            " x " + std::to_string(height) + ", refusal " + std::to_string(refusal) + ")";
        Expect(frame.renderInfoAsked == expected.renderInfoAsked,
               what + ": render information asked " + std::to_string(frame.renderInfoAsked) +
                   " times, expected " + std::to_string(expected.renderInfoAsked));
        Expect(scene.namesAsked == expected.namesAsked, what + ": the names asked of the scene");
        Expect(node.timesAsked == expected.transformTimesAsked,
               what + ": the times the node's transform was asked at");
        ExpectSameCalls(frame.calls, expected.calls, what);
        Expect(result == expected.result, what + ": Render answered " + std::to_string(result) +
                                              ", expected " + std::to_string(expected.result));
    }
    Expect(Saved(filter) == model.block, "the block saved after the renders");
    RegisterHostInterface(nullptr);
    return 0;
}
