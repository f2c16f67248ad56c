#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DialogScript.h"
#include "HostWindow.h"
#include "standin/HostScene.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

// A filter made by the real TRNL.FLT, a host window to open its dialogs over, and the stand-in
// scene that the filter's Max() hands to it.
class FilterFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Loaded());
        filter = module.CreateFilter();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(host.Window(), nullptr);
        for (const char* name : {"Box01", "Sphere01", "Camera01.Target"}) {
            scene.AddNode(name);
        }
        RegisterHostInterface(&scene);
    }

    void TearDown() override { RegisterHostInterface(nullptr); }

    SettingsBlock Saved() {
        SettingsBlock block;
        EXPECT_EQ(filter->SaveConfigure(block.data()), 1);
        return block;
    }

    void Load(SettingsBlock block) { ASSERT_EQ(filter->LoadConfigure(block.data()), 1); }

    static SettingsBlock Block(const std::string& name, int size, float r, float g, float b) {
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName(name);
        block.SetSize(size);
        block.SetColor(r, g, b);
        return block;
    }

    // The control dialog opened through the filter, driven by the script; its end code.
    INT_PTR ShowControl(DialogScript& script) {
        const INT_PTR code = script.Run([&] { return filter->ShowControl(host.Window()); });
        EXPECT_TRUE(script.Completed()) << script.Problem();
        return code;
    }

    INT_PTR ShowAbout(DialogScript& script) {
        const INT_PTR code = script.Run([&] { return filter->ShowAbout(host.Window()); });
        EXPECT_TRUE(script.Completed()) << script.Problem();
        return code;
    }

    TarnelModule module;
    std::unique_ptr<PluginFilter> filter;
    HostWindow host;
    HostScene scene;
};
