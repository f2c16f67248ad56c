/*
 * Turns a seed into one complete render case and prints such a case as text. MakeSweepCase runs a
 * single generator through the helpers in a fixed order: frame size, settings block, what the host
 * provides, camera and node, the frame's refusals, and last the x87 mode. Later draws depend on
 * earlier ones, both through the generator's state and through values such as the frame size and
 * the node's position, so adding or moving a draw changes what existing seeds produce.
 * DescribeSweepCase prints the seed for a replay along with the exact values.
 */
#include "SweepCase.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "TestRandom.h"
#include "standin/CameraRig.h"

namespace {

// The name field follows the four bytes of the tag word and holds at most 259 characters and a
// terminator.
constexpr int NAME_AT = 4;
constexpr int NAME_BYTES = 260;

struct FrameSize {
    int width;
    int height;
};

// Mostly small frames, where every pixel is cheap to check; a few of the usual sizes.
FrameSize PickFrame(TestRandom& rng) {
    const FrameSize frames[] = {{1, 1},  {2, 1},   {1, 2},     {3, 3},    {5, 4},   {16, 9},
                                {17, 9}, {64, 48}, {100, 1},   {1, 100},  {32, 32}, {64, 48},
                                {5, 4},  {17, 9},  {320, 200}, {640, 480}};
    // Sizes listed twice come up twice as often: 64 x 48 in 2 of 16 draws, 640 x 480 in 1 of 16.
    return rng.Pick(frames);
}

std::uint32_t PickTag(TestRandom& rng) {
    if (rng.Chance(88)) {
        return SettingsBlock::TAG;
    }
    // The two draws in this list happen whichever entry is picked, so this branch uses up the same
    // number of values from the generator each time.
    const std::uint32_t others[] = {0u,          SettingsBlock::TAG + 1,
                                    0x7253991Du, 0x43E956E9u,
                                    0xFFFFFFFFu, SettingsBlock::TAG ^ (1u << rng.Below(32)),
                                    rng.Word()};
    const std::uint32_t tag = rng.Pick(others);
    // The random word may hit the real tag by chance; 0 then replaces it, as this branch is meant
    // for other tags.
    return tag == SettingsBlock::TAG ? 0u : tag;
}

unsigned char NameCharacter(TestRandom& rng) {
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _-.#";
    // The subtraction leaves out the literal's closing zero, which would cut the name short.
    return static_cast<unsigned char>(letters[rng.Below(sizeof letters - 1)]);
}

unsigned char NonZeroByte(TestRandom& rng) {
    return static_cast<unsigned char>(rng.Between(1, 255));
}

// Branches that return have settled the whole field themselves; those that break leave a length,
// and the last line puts the terminator there.
void FillName(TestRandom& rng, SettingsBlock& block) {
    unsigned char* name = block.data() + NAME_AT;
    // What lies after a terminator carries no meaning, so it is anything at all.
    for (int i = 0; i < NAME_BYTES; ++i) {
        name[i] = static_cast<unsigned char>(rng.Word());
    }
    // Variants of Box01 that differ only in a space or in case, and names with bytes outside
    // printable ASCII.
    const char* known[] = {"Box01", "Camera01", " Box01", "box01", "Box01 ", "Node\xE9", "\x7F"};
    int length = 0;
    switch (rng.Below(8)) {
    case 0: // empty: no node chosen
        name[0] = 0;
        return;
    case 1:
        length = rng.Between(1, 16);
        for (int i = 0; i < length; ++i) {
            name[i] = NameCharacter(rng);
        }
        break;
    case 2: // the longest name the field holds
        // 259 characters put the terminator into the field's last byte.
        length = NAME_BYTES - 1;
        for (int i = 0; i < length; ++i) {
            name[i] = NameCharacter(rng);
        }
        break;
    case 3: // a name that fills the field without a terminator
        for (int i = 0; i < NAME_BYTES; ++i) {
            name[i] = NameCharacter(rng);
        }
        return;
    case 4: // any bytes: zeros wherever they fall, often none
        return;
    // Unterminated like case 3, but with bytes from the whole nonzero range instead of plain
    // letters.
    case 5:
        for (int i = 0; i < NAME_BYTES; ++i) {
            name[i] = NonZeroByte(rng);
        }
        return;
    case 6:
        length = rng.Between(1, NAME_BYTES - 1);
        for (int i = 0; i < length; ++i) {
            name[i] = NonZeroByte(rng);
        }
        break;
    default: {
        const char* text = rng.Pick(known);
        length = static_cast<int>(std::strlen(text));
        std::memcpy(name, text, length);
        break;
    }
    }
    // The length is at most 259 here, so the write stays inside the field and does not touch the
    // size behind it.
    name[length] = 0;
}

// Mixes everyday sizes with ones that reach past the frame or strain 32-bit arithmetic. For a 64 x
// 48 frame the frame-related ones are 64, 65, 129, 48, 96 and 112.
int PickSize(TestRandom& rng, int width, int height) {
    const int common[] = {0, 1, 2, 3, 20, 21, 100, 101};
    const int negative[] = {-1, -2, -20, -21, INT_MIN, INT_MIN + 1};
    const int extreme[] = {INT_MAX, INT_MAX - 1, 1 << 30, (1 << 30) + 1};
    const int frame[] = {width, width + 1, 2 * width + 1, height, 2 * height, width + height};
    switch (rng.Below(6)) {
    case 0:
        return rng.Pick(common);
    case 1:
        return rng.Pick(negative);
    case 2:
        return rng.Pick(extreme);
    case 3:
        return rng.Pick(frame);
    case 4:
        return rng.Between(-50, 300);
    default:
        return static_cast<int>(rng.Word());
    }
}

float PickComponent(TestRandom& rng) {
    const float nominal[] = {0.0f, 1.0f, 0.5f, 0.25f, 1.0f / 255.0f, 0.999f};
    // Several of these sit at edges of the conversion: 32768.5 x 65535 is 2147483647.5, whose
    // whole part just fits a signed 32-bit integer, while 32769 x 65535 does not fit. 1.00002 x
    // 65535 is about 65536.3, so its low 16 bits are 0.
    const float extreme[] = {NAN,      -NAN,     INFINITY, -INFINITY,     -1.0f,    2.0f,    1e6f,
                             -1e6f,    1e30f,    -1e30f,   FLT_MAX,       -FLT_MAX, 1e-45f,  -0.0f,
                             65536.0f, 32768.5f, 32769.f,  2147483648.0f, -32769.f, 1.00002f};
    switch (rng.Below(4)) {
    case 0:
        return rng.Pick(nominal);
    case 1:
        return static_cast<float>(rng.Unit());
    case 2:
        return rng.Pick(extreme);
    default:
        return rng.AnyFloat();
    }
}

// A screen coordinate along a side of the frame that is extent pixels long: inside, on and
// beside the edges, far off, at the ends of the 32-bit range and beyond, not finite, or any
// bits at all.
float PickScreenCoordinate(TestRandom& rng, int extent) {
    // The pixel is the coordinate plus 0.5, truncated: 3.49 stays on pixel 3, 3.5 moves on to 4,
    // and 2.5 also gives 3.
    const float fractions[] = {0.0f, 0.25f, 0.49f, 0.4999999f, -0.5f, -0.49f, 0.5f};
    const float e = static_cast<float>(extent);
    // Truncation goes toward zero, so -1, -0.51 and -0.5 all land on pixel 0. At the far edge of a
    // side of 3 pixels, 2.49 is still pixel 2 but 2.5 gives 3, which is off the frame.
    const float edges[] = {-1.0f, -0.5f,    -0.51f,    0.0f, 0.49999997f, 0.5f,
                           e - 1, e - 0.5f, e - 0.51f, e,    e + 0.5f,    e + 1};
    // 2147483520 is the largest float below 2^31; the next one, 2147483648, is already outside the
    // signed 32-bit range.
    const float rangeEnds[] = {2147483520.0f,  2147483392.0f,  1073741824.0f, -1073741824.0f,
                               -2147483520.0f, -2147483648.0f, 2147483648.0f, -2147483904.0f,
                               4294967296.0f,  -1073741950.0f};
    const float beyond[] = {3e9f, -3e9f, 1e20f, -1e20f, FLT_MAX, -FLT_MAX};
    const float notFinite[] = {INFINITY, -INFINITY, NAN, -NAN};
    // Three of the nine values lead to a coordinate on or next to a pixel of the frame, so that a
    // good share of markers is visible.
    switch (rng.Below(9)) {
    case 0:
    case 1:
    case 2: {
        const float whole = static_cast<float>(rng.Below(extent));
        return whole + rng.Pick(fractions);
    }
    case 3:
        return rng.Pick(edges);
    case 4: {
        const float sign = rng.Chance(50) ? -1.0f : 1.0f;
        return sign * static_cast<float>(rng.Between(extent, 10000000));
    }
    case 5:
        return rng.Pick(rangeEnds);
    case 6:
        return rng.Pick(beyond);
    case 7:
        return rng.Pick(notFinite);
    default:
        return rng.AnyFloat();
    }
}

// Spreads the draw evenly around zero: 0.75 with a scale of 50 gives 25.
float PickSpan(TestRandom& rng, float scale) {
    return static_cast<float>((rng.Unit() * 2.0 - 1.0) * scale);
}

Point3 PickPoint(TestRandom& rng, float scale) {
    // Braces evaluate their elements from left to right, so x, y and z take their draws in that
    // order; plain function arguments would not promise this.
    return {PickSpan(rng, scale), PickSpan(rng, scale), PickSpan(rng, scale)};
}

TimeValue PickTime(TestRandom& rng) {
    const TimeValue times[] = {0, 160, -160, 4800, INT_MAX, INT_MIN, 80};
    return rng.Chance(70) ? rng.Pick(times) : static_cast<TimeValue>(rng.Word());
}

Matrix3 Translation(Point3 offset) {
    Matrix3 matrix;
    matrix.SetTrans(offset);
    return matrix;
}

// The camera of the frame and where the node stands at the first render time.
void PlaceCameraAndNode(TestRandom& rng, SweepCase& c) {
    const TimeValue time = PickTime(rng);
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    // Relies on the four camera kinds having the values 0 to 3.
    c.cameraKind = static_cast<CameraKind>(rng.Below(4));
    RenderInfo& info = c.camera;
    switch (c.cameraKind) {
    case CameraKind::ScreenAligned: {
        info.projectionType = PROJECTION_PARALLEL;
        // With unit scale and no offset, the node's world x is its screen x and its world y is the
        // negated screen y. PickFrameAnswers counts on this to find the node's pixel.
        info.kx = info.ky = 1.0f;
        info.xc = info.yc = 0.0f;
        const float sx = PickScreenCoordinate(rng, c.width);
        const float sy = PickScreenCoordinate(rng, c.height);
        c.nodePosition = {sx, -sy, PickSpan(rng, 100.0f)};
        break;
    }
    case CameraKind::Parallel: {
        const float scales[] = {1.0f, 0.5f, 2.0f, -1.0f, 1e-3f, 1e6f, 0.0f, 3.0f};
        info.projectionType = PROJECTION_PARALLEL;
        info.kx = rng.Pick(scales);
        info.ky = rng.Chance(70) ? info.kx : rng.Pick(scales);
        info.xc = rng.Chance(70) ? w / 2 : PickScreenCoordinate(rng, c.width);
        info.yc = rng.Chance(70) ? h / 2 : PickScreenCoordinate(rng, c.height);
        if (rng.Chance(50)) {
            info.worldToCam[0] = Translation(PickPoint(rng, 50.0f));
        } else {
            const Point3 eye = PickPoint(rng, 200.0f);
            const Point3 target = PickPoint(rng, 20.0f);
            // The look-at matrix places the camera in the world, so its inverse is what takes
            // world points to the camera.
            info.worldToCam[0] = InvertRigid(LookAt(eye, target));
        }
        // Mostly within two frame widths of the origin, so up to 640 either way for a width of
        // 320, and otherwise anywhere up to 1e9.
        c.nodePosition = PickPoint(rng, rng.Chance(80) ? 2.0f * w : 1e9f);
        break;
    }
    case CameraKind::CameraSpace: {
        info.projectionType = PROJECTION_PERSPECTIVE;
        info.kx = info.ky = w / 2 / 0.41421356f;
        info.xc = w / 2;
        info.yc = h / 2;
        // Depths so close to the camera plane that dividing by them can give huge or infinite
        // results; the exact plane, with either sign of zero, has its own case.
        const float tiny[] = {1e-30f, -1e-30f, 1e-20f, -1e-20f, 1e-7f, -1e-7f, 1e-45f, -1e-45f};
        const float plane[] = {0.0f, -0.0f};
        float depth = 0.0f;
        switch (rng.Below(6)) {
        case 0:
        case 1:
            depth = -static_cast<float>(0.5 + rng.Unit() * 500.0); // in front
            break;
        case 2:
            depth = static_cast<float>(0.5 + rng.Unit() * 500.0); // behind the camera
            break;
        case 3:
            depth = rng.Pick(plane);
            break;
        case 4:
            depth = rng.Pick(tiny);
            break;
        default:
            depth = rng.AnyFloat();
            break;
        }
        // Aimed at a screen coordinate when in front; the mapping decides the rest.
        const float sx = PickScreenCoordinate(rng, c.width);
        const float sy = PickScreenCoordinate(rng, c.height);
        // The camera looks along negative z. A depth at or behind the plane, or NaN, which fails
        // the comparison, has no distance to aim with and takes 1.
        const float reach = depth < 0.0f ? -depth : 1.0f;
        // Undoes the projection. With a width of 640, kx is about 772.5 and xc is 320; aiming at
        // screen x 330 from depth -100 gives 10 x 100 / 772.5, about 1.29. The y difference is
        // turned round because screen y grows downward.
        c.nodePosition = {(sx - info.xc) * reach / info.kx, (info.yc - sy) * reach / info.ky,
                          depth};
        // One case in five drops the aim, so the node can stand anywhere relative to the view.
        if (rng.Chance(20)) {
            c.nodePosition.x = PickSpan(rng, 1e3f);
            c.nodePosition.y = rng.AnyFloat();
        }
        break;
    }
    case CameraKind::AimedPerspective: {
        CameraLens lens;
        lens.projection = rng.Chance(80) ? PROJECTION_PERSPECTIVE : PROJECTION_PARALLEL;
        lens.fieldOfViewDegrees = static_cast<float>(rng.Between(5, 150));
        lens.parallelWidth = static_cast<float>(rng.Between(1, 400));
        const Point3 eye = PickPoint(rng, 300.0f);
        const Point3 target = PickPoint(rng, 30.0f);
        info = MakeRenderInfo(lens, c.width, c.height, time, InvertRigid(LookAt(eye, target)),
                              FALSE, Matrix3());
        const Point3 offset = PickPoint(rng, rng.Chance(80) ? 40.0f : 1e6f);
        c.nodePosition =
            rng.Chance(10) ? eye
                           : Point3{target.x + offset.x, target.y + offset.y, target.z + offset.z};
        break;
    }
    }
    // Set for every camera kind after the switch, so both fields agree unless the block below
    // changes the second one.
    info.renderTime[0] = time;
    info.renderTime[1] = time;
    info.worldToCam[1] = info.worldToCam[0];
    if (rng.Chance(30)) {
        // The second field lies later, with the camera moved: a projection that read it would
        // land somewhere else.
        info.fieldRender = TRUE;
        // Adding 80 to a time above INT_MAX - 80 would overflow a signed integer, so such times go
        // to INT_MIN instead.
        info.renderTime[1] = time > INT_MAX - 80 ? INT_MIN : time + 80;
        info.worldToCam[1] = Translation({37.0f, -11.0f, 5.0f});
    }
    c.neighbourKeys = rng.Chance(50);
    // The constants shift the range off centre: x drifts between about -37 and 63, y between about
    // -43 and 57.
    c.drift = {PickSpan(rng, 50.0f) + 13.0f, PickSpan(rng, 50.0f) + 7.0f, 0.0f};
}

// Must run after PlaceCameraAndNode, since it reads the camera kind and the node's position.
void PickFrameAnswers(TestRandom& rng, SweepCase& c) {
    const int refusals[] = {0, 0, 0, -1, 2, INT_MIN, INT_MAX, 1000};
    c.refusal = rng.Pick(refusals);
    c.blocked = rng.Chance(40);
    if (!c.blocked) {
        return;
    }
    // Near the node's pixel when it is on the frame, on its row or column, so that the block
    // often ends a run in the middle.
    int x = rng.Below(c.width);
    int y = rng.Below(c.height);
    if (c.cameraKind == CameraKind::ScreenAligned) {
        const float sx = c.nodePosition.x;
        const float sy = -c.nodePosition.y;
        // The range check comes before the casts because converting a float that does not fit an
        // int is undefined. A NaN fails the comparisons and keeps the random position.
        if (sx >= 0.0f && sx < c.width && sy >= 0.0f && sy < c.height) {
            x = static_cast<int>(sx);
            y = static_cast<int>(sy);
            if (rng.Chance(50)) {
                x += rng.Between(-4, 4);
            } else {
                y += rng.Between(-4, 4);
            }
            // The shift may leave the frame: in a frame 5 wide, 2 + 4 gives 6 and is pulled back
            // to 4.
            x = x < 0 ? 0 : x >= c.width ? c.width - 1 : x;
            y = y < 0 ? 0 : y >= c.height ? c.height - 1 : y;
        }
    }
    c.blockedX = x;
    c.blockedY = y;
}

// Every rounding, with the precision of this program's run time or of a host built with
// Microsoft's compiler. Drawn last, so that a seed noted down earlier still gives the same
// frame, block and scene.
void PickHostMode(TestRandom& rng, SweepCase& c) {
    const unsigned roundings[] = {_RC_NEAR, _RC_NEAR, _RC_DOWN, _RC_UP, _RC_CHOP};
    const unsigned precisions[] = {_PC_64, _PC_53};
    c.hostMode.rounding = rng.Pick(roundings);
    c.hostMode.precision = rng.Pick(precisions);
}

std::string Hex(std::uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(word));
    return text;
}

// Nine significant digits identify a finite float, and the bits also tell apart what the digits
// may not, such as one NaN from another.
std::string Exact(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[64];
    std::snprintf(text, sizeof text, "%.9g (%s)", static_cast<double>(value), Hex(bits).c_str());
    return text;
}

std::string Exact(Point3 p) {
    return "(" + Exact(p.x) + ", " + Exact(p.y) + ", " + Exact(p.z) + ")";
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

const char* KindName(CameraKind kind) {
    switch (kind) {
    case CameraKind::ScreenAligned:
        return "screen-aligned parallel";
    case CameraKind::Parallel:
        return "parallel";
    case CameraKind::CameraSpace:
        return "perspective, node in camera space";
    case CameraKind::AimedPerspective:
        return "aimed camera";
    }
    return "?";
}

} // namespace

SweepCase MakeSweepCase(std::uint64_t seed) {
    TestRandom rng(seed);
    SweepCase c;
    c.seed = seed;
    const FrameSize frame = PickFrame(rng);
    c.width = frame.width;
    c.height = frame.height;

    // Tag, name, size and colour are drawn in this order, and the size needs the frame's
    // dimensions from above.
    c.block.SetWord(0, PickTag(rng));
    FillName(rng, c.block);
    c.block.SetSize(PickSize(rng, c.width, c.height));
    // One draw after the other: the compiler may evaluate arguments in any order.
    const float red = PickComponent(rng);
    const float green = PickComponent(rng);
    const float blue = PickComponent(rng);
    c.block.SetColor(red, green, blue);

    // These are drawn independently, so about 73 cases in 100 have everything in place and the
    // rest lack at least one thing.
    c.hasSource = rng.Chance(97);
    c.hasStorage = rng.Chance(95);
    c.hasRenderInfo = rng.Chance(93);
    c.hostRunning = rng.Chance(95);
    c.nodeInScene = rng.Chance(90);
    PlaceCameraAndNode(rng, c);
    PickFrameAnswers(rng, c);
    c.renders = rng.Chance(15) ? 2 : 1;
    PickHostMode(rng, c);
    return c;
}

std::string DescribeSweepCase(const SweepCase& c) {
    std::ostringstream out;
    out << "seed " << c.seed << " (replay it alone: TARNEL_SWEEP_SEED=" << c.seed << ")\n";
    out << "frame " << c.width << " x " << c.height << "; source " << YesNo(c.hasSource)
        << ", storage " << YesNo(c.hasStorage) << ", render information " << YesNo(c.hasRenderInfo)
        << ", host running " << YesNo(c.hostRunning) << ", node in scene " << YesNo(c.nodeInScene)
        << "; renders " << c.renders << "\n";
    const RenderInfo& info = c.camera;
    out << "camera: " << KindName(c.cameraKind) << ", "
        << (info.projectionType == PROJECTION_PARALLEL ? "parallel" : "perspective") << " kx "
        << Exact(info.kx) << " ky " << Exact(info.ky) << " xc " << Exact(info.xc) << " yc "
        << Exact(info.yc) << "\n";
    out << "  field render " << YesNo(info.fieldRender) << ", times " << info.renderTime[0] << " / "
        << info.renderTime[1] << "\n";
    // Both matrices are printed even without field rendering, when the second is a copy of the
    // first.
    for (int field = 0; field < 2; ++field) {
        out << "  worldToCam[" << field << "]";
        for (int row = 0; row < 4; ++row) {
            out << " " << Exact(info.worldToCam[field].GetRow(row));
        }
        out << "\n";
    }
    out << "node at " << Exact(c.nodePosition) << " at the first render time";
    if (c.neighbourKeys) {
        out << ", moving by " << Exact(c.drift) << " per neighbouring key";
    }
    out << "\n";
    out << "host rounds " << RoundingName(c.hostMode.rounding) << ", with "
        << PrecisionName(c.hostMode.precision) << " precision\n";
    out << "frame refuses with " << c.refusal;
    if (c.blocked) {
        out << ", and refuses (" << c.blockedX << ", " << c.blockedY << ") too";
    }
    out << "\n";
    out << "block: tag " << Hex(c.block.Word(0)) << ", size " << c.block.Size() << ", colour "
        << Exact(c.block.Component(0)) << " " << Exact(c.block.Component(1)) << " "
        << Exact(c.block.Component(2)) << "\n";
    out << "block bytes:";
    // The raw bytes show what the fields above leave out, the name and whatever lies behind its
    // terminator. A new line starts after 40 bytes, and text has room for two digits and the
    // closing zero.
    for (std::size_t i = 0; i < c.block.bytes.size(); ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%02x", c.block.bytes[i]);
        out << (i % 40 == 0 ? "\n  " : " ") << text;
    }
    out << "\n";
    return out.str();
}
