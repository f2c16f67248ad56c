#pragma once

#include <string>

// A name within a folder, with the separator the folder's own text uses (a backslash unless
// it has only slashes); an empty folder is the current one.
std::string JoinPath(const std::string& folder, const std::string& name);
