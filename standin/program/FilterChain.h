#pragma once

#include <string>
#include <vector>

#include "program/HostedFilter.h"
#include "program/SceneDescription.h"
#include "standin/PluginCatalog.h"
#include "standin/StorageImplementation.h"

// The filters of a scene in their order, deleted by the host as it deletes filters. It
// remembers the frames on which a filter's render reported that it drew nothing.
class FilterChain {
public:
    // False, with one line in problem, when a filter cannot be made or configured.
    bool Build(const SceneDescription& scene, const PluginCatalog& catalog, std::string& problem);
    void Run(HostBitmap& frame, int frameNumber);
    // One line per filter that drew nothing on some frames, naming them.
    std::vector<std::string> NothingDrawn() const;

private:
    struct Link {
        HostedFilter filter;
        std::string name;
        std::vector<int> framesWithoutDrawing;
    };
    std::vector<Link> links;
};
