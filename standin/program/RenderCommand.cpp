#include "program/CommandOptions.h"
#include "program/Commands.h"
#include "program/ContactSheet.h"
#include "program/DefaultScene.h"
#include "program/FilterChain.h"
#include "program/FrameFileName.h"
#include "program/Interruption.h"
#include "standin/OutputFiles.h"
#include "program/PngFile.h"
#include "program/ProgramFolder.h"
#include "program/Renderer.h"
#include "program/SceneFile.h"
#include "program/Stage.h"
#include "program/TakenClassIds.h"
#include "standin/ProgramOutput.h"
#include "standin/SceneImplementation.h"
#include "standin/StorageImplementation.h"

namespace {

int Fail(const std::string& problem) {
    Say(Channel::Err, "render: %s\n", problem.c_str());
    return EXIT_FAILED;
}

// Stopped between two rows by Ctrl+C: false with problem empty, and no file left.
bool WriteFrame(const std::string& path, HostFrame& frame, const Interruption& interruption,
                std::string& problem) {
    const int width = frame.Width();
    const BMM_Color_64* pixels = frame.Pixels();
    return WritePng(
        path, width, frame.Height(),
        [&](int row, unsigned char* rgb) {
            FrameRowToRgb(pixels + static_cast<std::size_t>(row) * width, width, rgb);
            return !interruption.Requested();
        },
        problem);
}

std::string FramesWritten(const SceneDescription& scene, int written, int count) {
    const std::string of = " (" + std::to_string(written) + " of " + std::to_string(count) + ")";
    if (written == 0) {
        return "no frame is written, and there is no contact sheet";
    }
    if (written == 1) {
        return "frame " + std::to_string(scene.firstFrame) + " is written" + of +
               ", with its contact sheet";
    }
    return "frames " + std::to_string(scene.firstFrame) + " to " +
           std::to_string(scene.firstFrame + written - 1) + " are written" + of +
           ", with their contact sheet";
}

} // namespace

// Memory holds one frame and the contact sheet, however many frames the scene has: each frame
// is written, and shrunk onto the sheet, before the next is drawn into the same storage.
// Ctrl+C stops the render between two frames or two rows of a frame's file; the frame under
// way is dropped, and the sheet of the frames written is written.
int RenderCommand(const Arguments& arguments) {
    // From the start, so that Ctrl+C while the scene and the plug-ins load stops the run too.
    const Interruption interruption;
    CommandOptions options;
    std::string problem;
    if (!ReadCommandOptions(arguments, {"--out", "--plugins"}, 1, options, problem)) {
        return UsageError("render", problem);
    }
    const std::string out = options.Value("--out", "frames");
    SceneDescription scene;
    const bool read = options.positional.empty()
                          ? ParseScene(DefaultSceneJson(), "default scene", scene, problem)
                          : ReadSceneFile(options.positional[0], scene, problem);
    if (!read) {
        return Fail(problem);
    }

    // The catalog outlives the filters its modules made.
    PluginCatalog catalog;
    const std::string plugins = options.Value("--plugins", ProgramFolder());
    std::vector<std::string> skipped;
    catalog.LoadFolder(plugins, skipped);
    SayTakenClassIds("render", catalog);
    FilterChain chain;
    if (!chain.Build(scene, catalog, problem)) {
        if (!skipped.empty()) {
            problem += " (plug-ins skipped in " + plugins + ": " + skipped.front() +
                       (skipped.size() > 1 ? ", ..." : "") + ")";
        }
        return Fail(problem);
    }
    if (!MakeFolders(out, problem)) {
        return Fail(problem);
    }

    Stage stage(scene);
    // The scene is the filters' host interface meanwhile.
    ScopedHostInterface registered(stage.Scene());
    RenderInfo info = stage.FrameInfo(scene.firstFrame);
    HostFrame storage(scene.width, scene.height, &info);
    if (storage.Width() != scene.width) {
        const double megabytes =
            static_cast<double>(sizeof(BMM_Color_64)) * scene.width * scene.height / (1 << 20);
        return Fail("out of memory for a frame of " + std::to_string(scene.width) + " x " +
                    std::to_string(scene.height) + " (" +
                    std::to_string(static_cast<int>(megabytes + 0.5)) + " MB)");
    }
    const int count = scene.lastFrame - scene.firstFrame + 1;
    ContactSheet sheet(count, scene.width, scene.height);
    int written = 0;
    bool stopped = false;
    for (; written < count; ++written) {
        if (interruption.Requested()) {
            stopped = true;
            break;
        }
        const int frame = scene.firstFrame + written;
        info = stage.FrameInfo(frame);
        PaintFrame(scene, stage, info, storage);
        chain.Run(storage, frame);
        const std::string path = JoinPath(out, FrameFileName(frame));
        if (!WriteFrame(path, storage, interruption, problem)) {
            if (!problem.empty()) {
                return Fail(problem);
            }
            stopped = true;
            break;
        }
        sheet.Place(written, storage.Pixels());
        Say(Channel::Out, "frame %d (%d of %d): %s\n", frame, written + 1, count, path.c_str());
    }
    for (const std::string& line : chain.Warnings()) {
        Say(Channel::Err, "render: %s\n", line.c_str());
    }

    if (written > 0) {
        const std::string sheetPath = JoinPath(out, "contact-sheet.png");
        if (!WritePng(sheetPath, sheet.Sheet(), problem, sheet.HeightHolding(written))) {
            return Fail(problem);
        }
        Say(Channel::Out, "contact sheet: %s\n", sheetPath.c_str());
    }
    if (stopped) {
        Say(Channel::Err, "render: interrupted at frame %d (%d of %d): %s\n",
            scene.firstFrame + written, written + 1, count,
            FramesWritten(scene, written, count).c_str());
        return EXIT_INTERRUPTED;
    }
    return EXIT_DONE;
}
