#pragma once

#include <string>

#include "program/SceneDescription.h"

// Reads a scene from JSON text. On failure problem holds one line, starting with source.
bool ParseScene(const std::string& text, const std::string& source, SceneDescription& scene,
                std::string& problem);
// The whole text of a scene file, refused beyond the size a scene may have.
bool ReadSceneText(const std::string& path, std::string& text, std::string& problem);
bool ReadSceneFile(const std::string& path, SceneDescription& scene, std::string& problem);
