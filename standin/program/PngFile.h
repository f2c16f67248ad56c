#pragma once

#include <string>

#include "program/Image8.h"

bool WritePng(const std::string& path, const Image8& image, std::string& problem);
