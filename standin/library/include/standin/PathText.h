#pragma once

#include <string>

// A name within a folder, with the separator the folder's own text uses (a backslash unless
// it has only slashes); an empty folder is the current one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The last part of a path, after its last slash or backslash; the path when it has none.
std::string FileNameOf(const std::string& path);
