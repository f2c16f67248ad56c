/*
 * Builds a scene's filters once, then runs them in order over each frame. All of them get the same
 * bitmap, so a later filter works on what the earlier ones left there.
 */
#include "program/FilterChain.h"

#include "program/ConfiguredFilter.h"
#include "program/FrameRanges.h"
#include "standin/QuotedText.h"

bool FilterChain::Build(const SceneDescription& scene, const PluginCatalog& catalog,
                        std::string& problem) {
    for (std::size_t i = 0; i < scene.filters.size(); ++i) {
        const std::string name =
            "filters[" + std::to_string(i) + "] (" + EscapedText(scene.filters[i].className) + ")";
        HostedFilter filter = CreateConfiguredFilter(catalog, scene.filters[i], name, problem);
        if (!filter) {
            problem = "filters[" + std::to_string(i) + "]: " + problem;
            return false;
        }
        // The filter is moved in, as it cannot be copied. Links made before a failure stay until
        // the chain is destroyed.
        links.push_back({std::move(filter), name, {}});
    }
    return true;
}

void FilterChain::Run(HostBitmap& frame, int frameNumber) {
    const std::string when = " on frame " + std::to_string(frameNumber);
    for (Link& link : links) {
        const BOOL drew = link.filter.In("Render", when, [&](PluginFilter& filter) {
            // The source is set anew for each frame, before Render, which relies on it.
            filter.SetSource(&frame);
            return filter.Render(nullptr);
        });
        if (drew != TRUE) {
            // Frames must be run in ascending order, because FrameRangesText joins only neighbours
            // that ascend.
            link.framesWithoutDrawing.push_back(frameNumber);
        }
    }
}

std::vector<std::string> FilterChain::NothingDrawn() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (!links[i].framesWithoutDrawing.empty()) {
            lines.push_back(links[i].name + " drew nothing on " +
                            FrameRangesText(links[i].framesWithoutDrawing));
        }
    }
    return lines;
}
