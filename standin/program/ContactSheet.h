#pragma once

#include <vector>

#include "program/Image8.h"

// All frames side by side, in rows, in their order; each scaled down to a thumbnail.
Image8 MakeContactSheet(const std::vector<Image8>& frames);
