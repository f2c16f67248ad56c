#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "validate/RenderCases.h"

// The cases --record and --compare render for each class: the same ones whatever --seed says,
// so that two builds are compared on the same frames. A case's blocks vary the class's default
// settings as recorded, so that a build whose defaults changed still renders the recorded set.
constexpr char REGRESSION_SET_NAME[] = "regression set 1";
constexpr std::uint64_t REGRESSION_SET_SEED = 0x7A4E1C0DE5EEDull;
constexpr int REGRESSION_CASES = 256;

// Case index of the set; its name says what it is: "64 x 48, perspective, drawn settings".
RenderCase RegressionCase(const std::vector<unsigned char>& defaults, int index);
