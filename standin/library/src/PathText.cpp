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

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
