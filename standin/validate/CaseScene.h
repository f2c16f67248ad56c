#pragma once

#include <string>
#include <vector>

#include "validate/RenderCases.h"

// A scene file that standin-host render renders as the render check rendered a case: its
// frame, its camera, its node in its pose under each name the filter asked for, and the
// filter of the class with the case's block.
struct CaseScene {
    bool written = false;
    std::string json;              // the scene file's text, when written
    std::string whyNot;            // why no scene can hold the case, when not
    std::vector<std::string> gaps; // what of the case the scene still does not carry
};

// namesCut: whether the filter asked for more names than namesAsked holds. blockTaken: whether
// the filter took the case's block; a refused one left it its defaults, which a scene gives by
// giving no settings (render refuses settings the filter refuses).
CaseScene SceneOfCase(const RenderCase& render, const std::string& className, bool classNameShared,
                      const std::vector<std::string>& namesAsked, bool namesCut, bool blockTaken);
