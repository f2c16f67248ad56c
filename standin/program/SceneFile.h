#pragma once

#include <string>

#include "program/SceneDescription.h"
#include "program/SceneText.h"

// The whole text of a scene file, refused beyond the size a scene may have.
bool ReadSceneText(const std::string& path, std::string& text, std::string& problem);
bool ReadSceneFile(const std::string& path, SceneDescription& scene, std::string& problem);
