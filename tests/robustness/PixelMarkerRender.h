#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostFloatingPoint.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

// One render of a 1-pixel marker of this colour on the named node, onto frame, with the x87
// in the host's mode while the filter renders: the render's result, FALSE when no filter took
// the block.
inline BOOL RenderPixelMarker(const TarnelModule& tarnel, RecordingFrame& frame,
                              const std::string& node, const Color& colour,
                              const FloatingPointMode& mode) {
    HostBitmap map(&frame);
    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName(node);
    block.SetSize(1);
    block.SetColor(colour.r, colour.g, colour.b);
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    EXPECT_NE(filter, nullptr);
    if (filter == nullptr) {
        return FALSE;
    }
    EXPECT_EQ(filter->LoadConfigure(block.data()), TRUE);
    filter->SetSource(&map);
    const ScopedFloatingPointMode host(mode);
    return filter->Render(nullptr);
}
