#pragma once

#include <cstddef>
#include <vector>

#include "BenchStage.h"

// The floor of floor/HostFloor.h for this stage's render.
int HostFloor(BenchStage& stage);

// The frame offsets of the pixels the render writes.
std::vector<std::size_t> WrittenOffsets(BenchStage& stage);

// The same pixels stored straight into the frame's memory: below this no filter can go.
void PhysicalLimit(BenchStage& stage, const std::vector<std::size_t>& offsets);
