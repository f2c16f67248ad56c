/*
 * Loads a scene in two steps, text first and then its parsing, so that a caller who also needs the
 * raw text can take the first step alone. Each way the reading can fail becomes one line in
 * problem that starts with the path.
 */
#include "program/SceneFile.h"

#include "standin/WholeFile.h"

namespace {

// A larger scene file is refused before it is read.
constexpr long long MAX_SCENE_FILE_BYTES = 128ll << 20;

} // namespace

bool ReadSceneText(const std::string& path, std::string& text, std::string& problem) {
    WholeFile file = ReadWholeFile(path, MAX_SCENE_FILE_BYTES);
    switch (file.result) {
    case WholeFile::Result::Read:
        text = std::move(file.bytes);
        return true;
    case WholeFile::Result::NotOpened:
        problem = path + ": cannot open the scene file (" + file.error + ")";
        break;
    case WholeFile::Result::NotRead:
        problem = path + ": cannot read the scene file (" + file.error + ")";
        break;
    case WholeFile::Result::TooLarge:
        problem = path + ": the scene file is " + std::to_string(file.size >> 20) +
                  " MB; a scene file may have " + std::to_string(MAX_SCENE_FILE_BYTES >> 20) +
                  " MB at most";
        break;
    case WholeFile::Result::OutOfMemory:
        problem = path + ": out of memory reading the scene file";
        break;
    }
    return false;
}

bool ReadSceneFile(const std::string& path, SceneDescription& scene, std::string& problem) {
    std::string text;
    // Parsing is tried once the text has been read; otherwise the problem that ReadSceneText wrote
    // stands.
    return ReadSceneText(path, text, problem) && ParseScene(text, path, scene, problem);
}
