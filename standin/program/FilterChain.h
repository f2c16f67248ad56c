#pragma once

#include <string>
#include <vector>

#include "program/HostedFilter.h"
#include "program/SceneDescription.h"
#include "standin/PluginCatalog.h"
#include "standin/StorageImplementation.h"

// The filters of a scene in their order, deleted by the host as it deletes filters. It
// remembers the frames on which a filter's render reported that it drew nothing, and those on
// which it handed the frame's PutPixels no pixels.
class FilterChain {
public:
    // False, with one line in problem, when a filter cannot be made or configured.
    bool Build(const SceneDescription& scene, const PluginCatalog& catalog, std::string& problem);
    void Run(HostFrame& frame, int frameNumber);
    // For each filter in its order: a line for the frames on which it handed PutPixels no
    // pixels, then one for those on which it drew nothing, where there are some.
    std::vector<std::string> Warnings() const;

private:
    struct Link {
        HostedFilter filter;
        std::string name;
        std::vector<int> framesWithoutDrawing;
        std::vector<int> framesWithNullPixels;
    };
    std::vector<Link> links;
};
