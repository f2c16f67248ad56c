// The names a filter asks the validator's scene for come from the module under check: a name
// at the end of readable memory, without its terminating zero, must not crash the validator's
// own reading of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validate/GuardedBlock.h"
#include "validate/PoseScene.h"

namespace {

const char* AtPageEnd(PageEndBlock& block) {
    return static_cast<const char*>(block.Data());
}

TEST(PoseScene, KeepsTheNamesAskedForOnlyWhenTheyReadAsTexts) {
    PageEndBlock terminated(std::vector<unsigned char>{'B', 'o', 'x', '\0'});
    PageEndBlock unterminated(std::vector<unsigned char>{'N', 'o', 'd', 'e'});
    PoseScene scene;
    scene.keepsNames = true;
    EXPECT_EQ(scene.GetNodeByName(AtPageEnd(terminated)), &scene.node);
    EXPECT_EQ(scene.GetNodeByName(AtPageEnd(unterminated)), &scene.node);
    EXPECT_EQ(scene.names, std::vector<std::string>{"Box"});
    EXPECT_TRUE(scene.namesUnread);
    EXPECT_FALSE(scene.namesCut);
}

// The checks that need no names read none of them.
TEST(PoseScene, ReadsNoNameUnlessAsked) {
    PageEndBlock unterminated(std::vector<unsigned char>{'N', 'o', 'd', 'e'});
    PoseScene scene;
    EXPECT_EQ(scene.GetNodeByName(AtPageEnd(unterminated)), &scene.node);
    EXPECT_TRUE(scene.names.empty());
    EXPECT_FALSE(scene.namesUnread);
}

} // namespace
