#include "program/FilterChain.h"

#include "program/ConfiguredFilter.h"
#include "program/FrameRanges.h"
#include "standin/QuotedText.h"

bool FilterChain::Build(const SceneDescription& scene, const PluginCatalog& catalog,
                        std::string& problem) {
    for (std::size_t i = 0; i < scene.filters.size(); ++i) {
        std::unique_ptr<PluginFilter> filter =
            CreateConfiguredFilter(catalog, scene.filters[i], problem);
        if (filter == nullptr) {
            problem = "filters[" + std::to_string(i) + "]: " + problem;
            return false;
        }
        links.push_back({std::move(filter), scene.filters[i].className, {}});
    }
    return true;
}

void FilterChain::Run(HostBitmap& frame, int frameNumber) {
    for (Link& link : links) {
        link.filter->SetSource(&frame);
        if (link.filter->Render(nullptr) != TRUE) {
            link.framesWithoutDrawing.push_back(frameNumber);
        }
    }
}

std::vector<std::string> FilterChain::NothingDrawn() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (!links[i].framesWithoutDrawing.empty()) {
            lines.push_back("filters[" + std::to_string(i) + "] (" +
                            EscapedText(links[i].className) + ") drew nothing on " +
                            FrameRangesText(links[i].framesWithoutDrawing));
        }
    }
    return lines;
}
