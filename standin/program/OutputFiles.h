#pragma once

#include <string>
#include <vector>

// Creates the folder and any missing parents.
bool MakeFolders(const std::string& path, std::string& problem);
// Writes a temporary file beside path and renames it over path: readers see the old file or
// the whole new one, never a part.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string& problem);
std::string JoinPath(const std::string& folder, const std::string& name);
