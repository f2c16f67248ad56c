/*
 * Checks how a scene node's position follows its keys over time and how a scene finds its nodes.
 * The node tests set keys, then read the translation of the transform at chosen times, along with
 * the interval over which that transform holds. One test repeats this through the bridge
 * functions, which take the node's handle. The scene tests add nodes and look them up by name and
 * by index. Each test builds its own node or scene, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "standin/HostScene.h"

namespace {

TEST(SceneNode, FollowsItsKeysLinearlyAndHoldsBeyondThem) {
    SceneNode node("Box01");
    // Out of order on purpose: keys are kept in time order.
    node.SetPositionKey(300, {10, 0, 30});
    node.SetPositionKey(0, {0, 0, 0});
    node.SetPositionKey(100, {10, -20, 30});
    struct Case {
        TimeValue time;
        Point3 position;
    };
    // Time 200 is halfway between the keys at 100 and 300, so y is halfway from -20 to 0, which is
    // -10.
    const Case cases[] = {
        {-1000, {0, 0, 0}},   {0, {0, 0, 0}},     {50, {5, -10, 15}},       {100, {10, -20, 30}},
        {200, {10, -10, 30}}, {300, {10, 0, 30}}, {INT32_MAX, {10, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const Point3 at = node.GetObjectTM(c.time, nullptr).GetTrans();
        EXPECT_FLOAT_EQ(at.x, c.position.x);
        EXPECT_FLOAT_EQ(at.y, c.position.y);
        EXPECT_FLOAT_EQ(at.z, c.position.z);
    }
}

TEST(SceneNode, TellsHowLongItsTransformHolds) {
    SceneNode node("Box01");
    node.SetPositionKey(0, {0, 0, 0});
    node.SetPositionKey(100, {10, 0, 0});
    Interval valid;
    node.GetObjectTM(50, &valid);
    EXPECT_EQ(valid.Start(), 50);
    EXPECT_EQ(valid.End(), 50);
    // The interval still holds 50 to 50 from the call before. The expected 100 to INT32_MAX shows
    // that it is overwritten, not intersected.
    node.GetObjectTM(400, &valid);
    EXPECT_EQ(valid.Start(), 100);
    EXPECT_EQ(valid.End(), INT32_MAX);
}

TEST(SceneNode, AKeyAtAKeyedTimeReplacesIt) {
    SceneNode node("Box01");
    node.SetPositionKey(0, {1, 2, 3});
    node.SetPositionKey(0, {4, 5, 6});
    EXPECT_EQ(node.Transform().KeyCount(), 1u);
    EXPECT_FLOAT_EQ(node.GetObjectTM(0).GetTrans().x, 4);
}

TEST(SceneNode, KeysFarApartInterpolateWithoutOverflow) {
    SceneNode node("Box01");
    node.SetPositionKey(INT32_MIN, {0, 0, 0});
    node.SetPositionKey(INT32_MAX, {100, 0, 0});
    // The keys are 2^32 - 1 ticks apart, more than a 32-bit difference can hold. Time 0 lies
    // almost exactly midway, hence 50.
    EXPECT_NEAR(node.GetObjectTM(0).GetTrans().x, 50, 1e-3);
}

// What a plug-in reads of a node, through the host's INode: the node's own answers.
TEST(SceneNode, AnswersAsItselfThroughTheHostsNode) {
    SceneNode node("Box01");
    node.SetPositionKey(0, {0, 0, 0});
    node.SetPositionKey(100, {10, -20, 30});
    EXPECT_STREQ(BridgeNodeName(node.Handle()), "Box01");
    // This compares pointers, not text: the bridge must hand out the node's own name storage.
    EXPECT_EQ(BridgeNodeName(node.Handle()), node.GetName());
    struct Case {
        TimeValue time;
        Point3 position;
        TimeValue validStart, validEnd;
    };
    // Before the first key and after the last the interval is open-ended and includes the key's
    // own time; between keys it is the single time asked for.
    const Case cases[] = {
        {-5, {0, 0, 0}, INT32_MIN, 0},
        {50, {5, -10, 15}, 50, 50},
        {700, {10, -20, 30}, 100, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Interval valid;
        Matrix3 transform;
        BridgeNodeObjectTM(node.Handle(), c.time, &valid, &transform);
        EXPECT_FLOAT_EQ(transform.GetTrans().x, c.position.x);
        EXPECT_FLOAT_EQ(transform.GetTrans().y, c.position.y);
        EXPECT_FLOAT_EQ(transform.GetTrans().z, c.position.z);
        EXPECT_EQ(valid.Start(), c.validStart);
        EXPECT_EQ(valid.End(), c.validEnd);
        // The interval is optional: a null one must still yield the transform.
        BridgeNodeObjectTM(node.Handle(), c.time, nullptr, &transform);
        EXPECT_FLOAT_EQ(transform.GetTrans().x, c.position.x);
    }
}

TEST(HostScene, FindsNodesByTheirExactName) {
    HostScene scene;
    SceneNode* box = scene.AddNode("Box01");
    SceneNode* sphere = scene.AddNode("Sphere01");
    // Without these checks a null node would equal a failed lookup, and the comparisons below
    // would pass wrongly.
    ASSERT_NE(box, nullptr);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(scene.AddNode("Box01"), nullptr);
    EXPECT_EQ(scene.GetNodeByName("Box01"), box);
    EXPECT_EQ(scene.GetNodeByName("Sphere01"), sphere);
    // Differs by case, a missing character, a trailing space, emptiness and an extra character.
    for (const char* other : {"box01", "Box0", "Box01 ", "", "Sphere011"}) {
        EXPECT_EQ(scene.GetNodeByName(other), nullptr) << other;
    }
    EXPECT_EQ(scene.GetNodeByName(nullptr), nullptr);
    EXPECT_STREQ(scene.GetNodeByName("Box01")->GetName(), "Box01");
}

TEST(HostScene, FindsEachOfTenThousandNodes) {
    HostScene scene;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_NE(scene.AddNode(("Node" + std::to_string(i)).c_str()), nullptr);
    }
    ASSERT_EQ(scene.NodeCount(), 10000);
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "Node" + std::to_string(i);
        NodeImplementation* node = scene.GetNodeByName(name.c_str());
        ASSERT_NE(node, nullptr) << name;
        // Indices follow the order of adding, so the name lookup and the index must give the same
        // object.
        EXPECT_EQ(node, scene.Node(i));
    }
    EXPECT_EQ(scene.Node(10000), nullptr);
    EXPECT_EQ(scene.Node(-1), nullptr);
}

} // namespace
