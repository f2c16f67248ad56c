#pragma once

#include <string>

#include "program/SceneDescription.h"

// Reads a scene from JSON text. On failure problem holds one line, starting with source.
bool ParseScene(const std::string& text, const std::string& source, SceneDescription& scene,
                std::string& problem);
