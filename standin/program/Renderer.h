#pragma once

#include "RenderInfo.h"
#include "program/SceneDescription.h"
#include "program/Stage.h"
#include "standin/StorageImplementation.h"

// The stand-in renderer: a background, and each node as a shaded disc where the frame's own
// render information puts it, so that a filter's marks can be checked against the discs.
void PaintFrame(const SceneDescription& description, const Stage& stage, RenderInfo info,
                HostFrame& frame);
