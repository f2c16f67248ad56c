#pragma once

#include <cstddef>
#include <vector>

#include "BenchStage.h"

// What any filter working through the host must pay for this frame: the host calls the
// render makes (the frame's render information, the host interface, one look-up by name, one
// object-to-world transform, one point carried through the camera transform, one
// camera-to-screen mapping, and the same PutPixels calls), made directly one after another.
// Returns the number of writes that succeeded.
int HostFloor(BenchStage& stage);

// The frame offsets of the pixels the render writes.
std::vector<std::size_t> WrittenOffsets(BenchStage& stage);

// The same pixels stored straight into the frame's memory: below this no filter can go.
void PhysicalLimit(BenchStage& stage, const std::vector<std::size_t>& offsets);
