/*
 * Makes a scene's filters once, then runs them one after another on each frame. Build fills the
 * links in scene order, and Run hands the same bitmap to each link in turn, noting the frame
 * number when a filter drew nothing or passed null pixels. Warnings turns those notes into lines,
 * so it is called once the frames have run.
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
            // The place in the list goes in front of the reason, since two filters may share a
            // class name.
            problem = "filters[" + std::to_string(i) + "]: " + problem;
            return false;
        }
        links.push_back({std::move(filter), name, {}, {}});
    }
    return true;
}

void FilterChain::Run(HostFrame& frame, int frameNumber) {
    const std::string when = " on frame " + std::to_string(frameNumber);
    HostBitmap bitmap(&frame);
    for (Link& link : links) {
        // Cleared first: only this filter's refusals count against it.
        frame.TakeNullPixelsRefused();
        const BOOL drew = link.filter.In("Render", when, [&](PluginFilter& filter) {
            filter.SetSource(&bitmap);
            return filter.Render(nullptr);
        });
        if (frame.TakeNullPixelsRefused()) {
            link.framesWithNullPixels.push_back(frameNumber);
        }
        // BOOL is an int: a value other than TRUE counts as not drawn, not just FALSE. One frame
        // may enter both lists.
        if (drew != TRUE) {
            link.framesWithoutDrawing.push_back(frameNumber);
        }
    }
}

std::vector<std::string> FilterChain::Warnings() const {
    std::vector<std::string> lines;
    for (const Link& link : links) {
        if (!link.framesWithNullPixels.empty()) {
            lines.push_back(link.name + " handed PutPixels no pixels (a null pointer) on " +
                            FrameRangesText(link.framesWithNullPixels) +
                            ", which the host refused");
        }
        if (!link.framesWithoutDrawing.empty()) {
            lines.push_back(link.name + " drew nothing on " +
                            FrameRangesText(link.framesWithoutDrawing));
        }
    }
    return lines;
}
