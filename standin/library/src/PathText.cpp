#include "standin/PathText.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    const char last = folder.back();
    if (last == '/' || last == '\\') {
        return folder + name;
    }
    // The folder's own kind of separator, so that a path reads as one style.
    const bool slashesOnly =
        folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
    return folder + (slashesOnly ? "/" : "\\") + name;
}
