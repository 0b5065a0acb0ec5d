/*
 * Checks the undo brackets through the order in which probe records write to a shared log, and the
 * nodes through counters that rise when something is lent and fall when it is handed back. Each
 * test gets a fresh adaptor and log. The expected logs show what happened to a record and in which
 * order, so a record destroyed too early or undone out of turn gives a different list.
 */
#include "ScriptedAdaptor.h"
#include "SdkProbes.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The scripted adaptor stands for the host in the core's tests, so it must keep the promises of the
// adaptor interface that the core relies on.
namespace kiv::mrl::core {
namespace {

class ScriptedAdaptorTest : public testing::Test {
protected:
    CUndo* record(const std::string& name) { return new mrl::test::ProbeUndo(log, name); }

    // Declared before the adaptor and so destroyed after it: the adaptor's destructor still
    // destroys the records it holds, and those write to this log.
    std::vector<std::string> log;
    test::ScriptedAdaptor adaptor;
};

TEST_F(ScriptedAdaptorTest, RecordOutsideABracketIsDestroyedAtOnce) {
    EXPECT_FALSE(adaptor.isAcceptingUndo());
    EXPECT_EQ(adaptor.addUndo(record("a")), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, RecordIsRefusedWhileTheHostDoesNotRecordUndo) {
    adaptor.recordingUndo = false;
    adaptor.beginUndo("Record");
    EXPECT_FALSE(adaptor.isAcceptingUndo());
    // The bracket is open, so it is recordingUndo alone that turns the record away.
    EXPECT_EQ(adaptor.addUndo(record("a")), 1);
    adaptor.acceptUndo();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, NestedBracketsMakeOneEntryUnderTheOuterLabel) {
    adaptor.beginUndo("Create Tool");
    adaptor.addUndo(record("outer"));
    adaptor.beginUndo("Creating instance");
    adaptor.addUndo(record("inner"));
    adaptor.acceptUndo();
    // Closing the inner bracket only pops its label; both records wait for the outer one.
    EXPECT_TRUE(adaptor.undoList.empty());
    adaptor.acceptUndo();

    ASSERT_EQ(adaptor.undoList.size(), 1u);
    EXPECT_EQ(adaptor.undoList[0].label, "Create Tool");
    adaptor.undo();
    adaptor.redo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo inner", "undo outer", "redo outer", "redo inner"}));
}

TEST_F(ScriptedAdaptorTest, CancelInsideDiscardsTheWholeEntry) {
    adaptor.beginUndo("Creating instance");
    adaptor.addUndo(record("a"));
    adaptor.beginUndo("inner");
    // This closes only the inner bracket; the outer one's record is destroyed when acceptUndo
    // closes that.
    adaptor.cancelUndo();
    adaptor.acceptUndo();

    EXPECT_TRUE(adaptor.undoList.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, NewEntryDropsWhatCouldBeRedone) {
    adaptor.beginUndo("first");
    adaptor.addUndo(record("a"));
    adaptor.acceptUndo();
    // This puts undoPosition at 0 with one entry left to redo, so the next accepted bracket
    // destroys record a, empties the list and adds its own entry.
    adaptor.undo();
    adaptor.beginUndo("second");
    adaptor.addUndo(record("b"));
    adaptor.acceptUndo();

    ASSERT_EQ(adaptor.undoList.size(), 1u);
    EXPECT_EQ(adaptor.undoList[0].label, "second");
    EXPECT_EQ(log, (std::vector<std::string>{"undo a", "destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, KeepsTheDefaultsOfTheInterface) {
    AdaptorInterface& host = adaptor;
    EXPECT_TRUE(host.supportsViewportUpdates());
    host.setTimeDivider(4);
    EXPECT_TRUE(adaptor.calls.empty());
}

// A mesh's ray test sees the nearest triangle ahead within the host's reach, in the mesh's own
// coordinates, and is counted; the stacked squares are stored farthest first.
TEST_F(ScriptedAdaptorTest, MeshSnapshotsTestRaysLikeAHostsPolygonMesh) {
    util::CMesh squares;
    for (const double height : {-2000.0, -3.0, 0.0, 2.0}) {
        const auto first = static_cast<std::int32_t>(squares.vertexes.size());
        squares.vertexes.insert(squares.vertexes.end(),
                                {{-1, height, -1}, {-1, height, 1}, {1, height, 1}, {1, height, -1}});
        // Both triangles are wound so that their normal points to +y: for the first, (0, 0, 2) x
        // (2, 0, 2) = (0, 4, 0), hence the normalY of 1 below.
        squares.faces.insert(squares.faces.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    CNode* node = adaptor.createMesh(nullptr, "ground", nullptr, squares);
    auto* scene = static_cast<test::ScriptedNode*>(node);
    // In the scene the squares now span 4 to 6 in x and z, so the rays at 0.5 would miss them if
    // this offset were applied.
    scene->transform.setTranslation({5, 5, 5});
    CoreNode::Snapshot_Mesh* mesh = scene->acquireMesh(0);
    ASSERT_NE(mesh, nullptr);
    struct Case {
        util::Vector3<double> origin;
        util::Vector3<double> direction;
        int hit;
        double distance;
        double normalY;
    };
    // In the fourth case the square at -2000 is met at 1990, past the reach of 1000, and the one
    // at -3 at -7, behind the origin.
    const Case cases[] = {
        {{0.5, 1, 0.5}, {0, -1, 0}, 1, 1, 1},    // the square below, not the one stored first
        {{0.5, 1, 0.5}, {0, 0.5, 0}, 1, 2, 1},   // upwards; a parameter in lengths of the direction
        {{0.5, 0, 0.5}, {0, -1, 0}, 1, 0, 1},    // from a square's plane
        {{0.5, -10, 0.5}, {0, -1, 0}, 0, -1, 0}, // the next square lies beyond the reach
        {{3, 1, 0.5}, {0, -1, 0}, 0, -1, 0},     // beside the squares
    };
    for (const Case& c : cases) {
        double distance = -1;
        util::Vector3<double> normal;
        EXPECT_EQ(mesh->intersectRay(c.origin, c.direction, &distance, &normal), c.hit);
        EXPECT_EQ(distance, c.distance);
        EXPECT_EQ(normal.y, c.normalY);
    }
    // Every case asks for the normal at once, so none counts as a repeat of the ray before it.
    EXPECT_EQ(adaptor.rayTests, 5);
    scene->release(mesh);
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(ScriptedAdaptorTest, NodesAnswerSameObjectAndCountWhatTheyLend) {
    CNode* parent = adaptor.createMesh(nullptr, "parent", nullptr, util::CMesh());
    CNode* child = adaptor.createMesh(nullptr, "child", parent, util::CMesh());
    EXPECT_TRUE(child->isSupported(ExtensionCode::SameSceneObject));
    EXPECT_EQ(child->execute(ExtensionCode::SameSceneObject, child), 1);
    EXPECT_EQ(child->execute(ExtensionCode::SameSceneObject, parent), 0);
    child->execute(ExtensionCode::SkipAnimation, nullptr);
    EXPECT_TRUE(static_cast<test::ScriptedNode*>(child)->skipsAnimation);
    EXPECT_FALSE(static_cast<test::ScriptedNode*>(parent)->skipsAnimation);

    CNode* lentParent = child->acquireParent();
    CNode* lentChild = parent->acquireChild(0);
    EXPECT_EQ(lentParent, parent);
    EXPECT_EQ(lentChild, child);
    // Null answers are not counted, which is why four acquires leave lentNodes at 2.
    EXPECT_EQ(parent->acquireChild(1), nullptr);
    EXPECT_EQ(parent->acquireParent(), nullptr);
    EXPECT_EQ(adaptor.lentNodes, 2);
    child->release(lentParent);
    parent->release(lentChild);
    EXPECT_EQ(adaptor.lentNodes, 0);
}

} // namespace
} // namespace kiv::mrl::core
