#include <cstdio>
#include <memory>

#include "program/Commands.h"
#include "program/ConfiguredFilter.h"
#include "program/ContactSheet.h"
#include "program/DefaultScene.h"
#include "program/OutputFiles.h"
#include "program/PngFile.h"
#include "program/ProgramFolder.h"
#include "program/Renderer.h"
#include "program/SceneFile.h"
#include "program/Stage.h"
#include "standin/SceneImplementation.h"
#include "standin/StorageImplementation.h"

namespace {

struct RenderOptions {
    std::string scene; // empty: the default scene
    std::string out = "frames";
    std::string plugins;
};

bool ReadOptions(const Arguments& arguments, RenderOptions& options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--out" || argument == "--plugins") {
            if (i + 1 == arguments.size()) {
                return false;
            }
            (argument == "--out" ? options.out : options.plugins) = arguments[++i];
        } else if (argument.rfind("--", 0) == 0 || !options.scene.empty()) {
            return false;
        } else {
            options.scene = argument;
        }
    }
    return true;
}

std::string FrameFileName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frame);
    return name;
}

// The filters of a scene, deleted by the host as it deletes filters.
class FilterChain {
public:
    bool Build(const SceneDescription& scene, const PluginCatalog& catalog, std::string& problem) {
        for (std::size_t i = 0; i < scene.filters.size(); ++i) {
            std::unique_ptr<PluginFilter> filter =
                CreateConfiguredFilter(catalog, scene.filters[i], problem);
            if (filter == nullptr) {
                problem = "filters[" + std::to_string(i) + "]: " + problem;
                return false;
            }
            filters.push_back(std::move(filter));
        }
        return true;
    }

    void Run(HostBitmap& frame) {
        for (const auto& filter : filters) {
            filter->SetSource(&frame);
            filter->Render(nullptr);
        }
    }

private:
    std::vector<std::unique_ptr<PluginFilter>> filters;
};

int Fail(const std::string& problem) {
    std::fprintf(stderr, "render: %s\n", problem.c_str());
    return EXIT_FAILED;
}

} // namespace

int RenderCommand(const Arguments& arguments) {
    RenderOptions options;
    if (!ReadOptions(arguments, options)) {
        std::fprintf(stderr, "usage: standin-host render [SCENE.json] [--out DIR] "
                             "[--plugins DIR]\n");
        return EXIT_USAGE;
    }
    std::string problem;
    SceneDescription scene;
    const bool read = options.scene.empty()
                          ? ParseScene(DefaultSceneJson(), "default scene", scene, problem)
                          : ReadSceneFile(options.scene, scene, problem);
    if (!read) {
        return Fail(problem);
    }

    // The catalog outlives the filters its modules made.
    PluginCatalog catalog;
    const std::string plugins = options.plugins.empty() ? ProgramFolder() : options.plugins;
    std::vector<std::string> skipped;
    catalog.LoadFolder(plugins, skipped);
    FilterChain chain;
    if (!chain.Build(scene, catalog, problem)) {
        if (!skipped.empty()) {
            problem += " (plug-ins skipped in " + plugins + ": " + skipped.front() +
                       (skipped.size() > 1 ? ", ..." : "") + ")";
        }
        return Fail(problem);
    }
    if (!MakeFolders(options.out, problem)) {
        return Fail(problem);
    }

    Stage stage(scene);
    RegisterHostInterface(&stage.Scene());
    std::vector<Image8> frames;
    const int count = scene.lastFrame - scene.firstFrame + 1;
    for (int frame = scene.firstFrame; frame <= scene.lastFrame; ++frame) {
        RenderInfo info = stage.FrameInfo(frame);
        HostFrame storage(scene.width, scene.height, &info);
        if (storage.Width() != scene.width) {
            RegisterHostInterface(nullptr);
            return Fail("no memory for a frame of " + std::to_string(scene.width) + " x " +
                        std::to_string(scene.height));
        }
        PaintFrame(scene, stage, info, storage);
        HostBitmap bitmap(&storage);
        chain.Run(bitmap);
        frames.push_back(ToImage8(storage));
        const std::string path = JoinPath(options.out, FrameFileName(frame));
        if (!WritePng(path, frames.back(), problem)) {
            RegisterHostInterface(nullptr);
            return Fail(problem);
        }
        std::printf("frame %d (%d of %d): %s\n", frame, frame - scene.firstFrame + 1, count,
                    path.c_str());
        std::fflush(stdout);
    }
    RegisterHostInterface(nullptr);

    const std::string sheetPath = JoinPath(options.out, "contact-sheet.png");
    if (!WritePng(sheetPath, MakeContactSheet(frames), problem)) {
        return Fail(problem);
    }
    std::printf("contact sheet: %s\n", sheetPath.c_str());
    return EXIT_DONE;
}
