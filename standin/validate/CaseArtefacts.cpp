#include "validate/CaseArtefacts.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include "program/Image8.h"
#include "program/PngFile.h"
#include "program/SettingsHex.h"
#include "standin/CommandLine.h"
#include "standin/OutputFiles.h"
#include "standin/PathText.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"
#include "validate/CaseScene.h"
#include "validate/PoseScene.h"
#include "validate/ValidatorIdentity.h"

namespace {

using Json = nlohmann::ordered_json;

// The picture's colours beside the frame's own: guard pixels as they were filled, in a dark
// checker; guard pixels that changed, in magenta; what lies outside the guarded region, black.
const unsigned char GUARD_DARK[3] = {48, 48, 48};
const unsigned char GUARD_LIGHT[3] = {72, 72, 72};
const unsigned char GUARD_CHANGED[3] = {255, 0, 255};
const unsigned char OUTSIDE[3] = {0, 0, 0};

std::size_t RowsFor(std::size_t pixels, int width) {
    return (pixels + width - 1) / width;
}

void Put(unsigned char* rgb, const unsigned char (&colour)[3]) {
    rgb[0] = colour[0];
    rgb[1] = colour[1];
    rgb[2] = colour[2];
}

// The guarded region laid out in rows of the frame's width, as it lies in memory: the guard
// pixels before the frame end on the row above its first, those after it start on the row
// below its last.
bool WriteGuardedFrame(const std::string& path, const GuardedFrame& frame, int width, int height,
                       int& top, int& changed, std::string& problem) {
    const long long guard = static_cast<long long>(GuardedFrame::GUARD_PIXELS);
    const long long pixels = static_cast<long long>(width) * height;
    const int above = static_cast<int>(RowsFor(GuardedFrame::GUARD_PIXELS, width));
    top = above;
    changed = static_cast<int>(frame.GuardPixelsChanged());
    const BMM_Color_64* region = frame.Region();
    return WritePng(
        path, width, above + height + above,
        [&](int row, unsigned char* rgb) {
            const long long first = (static_cast<long long>(row) - above) * width;
            if (first >= 0 && first < pixels) {
                FrameRowToRgb(region + guard + first, width, rgb);
                return true;
            }
            for (int x = 0; x < width; ++x) {
                const long long at = guard + first + x; // its place in the region
                unsigned char* pixel = rgb + 3 * x;
                if (at < 0 || at >= 2 * guard + pixels) {
                    Put(pixel, OUTSIDE);
                } else if (!frame.GuardIntact(static_cast<std::size_t>(at))) {
                    Put(pixel, GUARD_CHANGED);
                } else {
                    Put(pixel, (x + row) % 2 == 0 ? GUARD_DARK : GUARD_LIGHT);
                }
            }
            return true;
        },
        problem);
}

// The module alone in a folder of its own: render loads every module of its --plugins folder,
// and another one there with the same class name or identifier could be taken in its place.
bool CopyModule(const std::string& module, const std::string& plugins, std::string& problem) {
    if (!MakeFolders(plugins, problem)) {
        return false;
    }
    const std::string copy = JoinPath(plugins, FileNameOf(module));
    if (!CopyFileW(WideFromUtf8(module).c_str(), WideFromUtf8(copy).c_str(), FALSE)) {
        problem = "cannot copy " + module + " to " + copy + " (" +
                  FileErrorText(GetLastError(), copy) + ")";
        return false;
    }
    return true;
}

} // namespace

std::string CaseFolderName(int classIndex, long long seededCase, std::size_t fixedIndex,
                           int round) {
    return "class-" + std::to_string(classIndex) +
           (seededCase >= 0 ? "-case-" + std::to_string(seededCase)
                            : "-fixed-" + std::to_string(fixedIndex)) +
           (round > 0 ? "-round-" + std::to_string(round) : "");
}

std::string ReplayCommand(const std::string& module, long long seededCase, std::uint64_t seed,
                          int level, int repeat) {
    return std::string(VALIDATOR_NAME) + " " + QuotedArgument(module) + " --case " +
           std::to_string(seededCase) + " --seed " + std::to_string(seed) + " --level " +
           std::to_string(level) + (repeat > 1 ? " --repeat " + std::to_string(repeat) : "");
}

bool WriteCaseArtefacts(CaseArtefacts& where, const RenderedCase& rendered, std::string& problem) {
    const RenderCase& render = *rendered.render;
    const std::string folder =
        JoinPath(where.folder,
                 CaseFolderName(rendered.classIndex, rendered.mark.seededCase, rendered.fixedIndex,
                                where.repeat > 1 ? rendered.mark.round : 0));
    if (!MakeFolders(folder, problem)) {
        return false;
    }
    Json note;
    note["module"] = where.module;
    note["class"] = rendered.classIndex;
    note["className"] = rendered.className;
    note["case"] = rendered.mark.seededCase >= 0 ? Json(rendered.mark.seededCase) : Json(nullptr);
    note["caseName"] = render.name;
    note["seed"] = where.seed;
    note["level"] = where.level;
    note["failed"] = !rendered.finding.empty();
    note["finding"] = rendered.finding.empty() ? Json(nullptr) : Json(rendered.finding);
    note["replay"] = rendered.mark.seededCase >= 0
                         ? Json(ReplayCommand(where.module, rendered.mark.seededCase, where.seed,
                                              where.level, where.repeat))
                         : Json(nullptr);

    const std::vector<unsigned char> none;
    const std::vector<unsigned char>& block = render.loadsBlock   ? render.block
                                              : rendered.defaults ? *rendered.defaults
                                                                  : none;
    if (!block.empty()) {
        if (!WriteFileAtomically(JoinPath(folder, "settings.bin"), block, problem) ||
            !WriteFileAtomically(JoinPath(folder, "settings.hex"), HexFromBytes(block) + "\n",
                                 problem)) {
            return false;
        }
        note["settings"] = {
            {"binary", "settings.bin"},
            {"hex", "settings.hex"},
            {"bytes", block.size()},
            {"loaded", render.loadsBlock},
            {"taken", render.loadsBlock ? Json(rendered.blockTaken) : Json(nullptr)}};
    } else {
        note["settings"] = nullptr;
    }

    int top = 0;
    int changed = 0;
    if (!WriteGuardedFrame(JoinPath(folder, "frame.png"), *rendered.frame, render.width,
                           render.height, top, changed, problem)) {
        return false;
    }
    note["frame"] = {{"file", "frame.png"},
                     {"width", render.width},
                     {"height", render.height},
                     {"top", top},
                     {"guardPixels", GuardedFrame::GUARD_PIXELS},
                     {"guardPixelsChanged", changed}};

    CaseScene scene;
    if (rendered.namesUnread) {
        scene.whyNot = "the filter asked for a node by a name that does not read as a text "
                       "(unreadable, or not terminated within " +
                       std::to_string(PoseScene::NAME_BOUND) + " bytes), which no scene can hold";
    } else {
        scene = SceneOfCase(render, rendered.className, rendered.classNameShared,
                            rendered.namesAsked, rendered.namesCut, rendered.blockTaken);
    }
    if (scene.written) {
        const std::string plugins = JoinPath(where.folder, "plugins");
        const std::string scenePath = JoinPath(folder, "scene.json");
        if (!WriteFileAtomically(scenePath, scene.json, problem) ||
            (!where.moduleCopied && !CopyModule(where.module, plugins, problem))) {
            return false;
        }
        where.moduleCopied = true;
        note["scene"] = "scene.json";
        note["noScene"] = nullptr;
        note["notInScene"] = scene.gaps;
        note["render"] = "standin-host render " + QuotedArgument(scenePath) + " --plugins " +
                         QuotedArgument(plugins) + " --out " +
                         QuotedArgument(JoinPath(folder, "render"));
    } else {
        note["scene"] = nullptr;
        note["noScene"] = scene.whyNot;
        note["notInScene"] = Json::array();
        note["render"] = nullptr;
    }
    return WriteFileAtomically(JoinPath(folder, "note.json"), note.dump(2) + "\n", problem);
}
