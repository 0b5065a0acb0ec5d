/*
 * Builds small component trees from layout strings and checks their structure, their lookup and
 * the order in which they send messages. The order tests attach an EventLog after the build, so
 * the log holds only what the tested call causes, and compare its entries with a full expected
 * list; a missing, extra or misplaced message fails the test. An entry is the message name
 * followed by the id of the component concerned, which is why the layouts number their boxes.
 */
#include "EventLog.h"
#include "TestKinds.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

// Root 1 with the children 2 (holding 4) and 3; the "tooltip" and "style" elements between them
// are no components.
const char* const treeLayout = "<box id=\"1\"><box id=\"2\"><box id=\"4\"/></box><tooltip>Tip</tooltip>"
                               "<style>color: red;</style><unknown id=\"5\"/><box id=\"3\"/></box>";

using ComponentTreeTest = ToolkitFixture;

// The element with id 5 is of an unknown kind and is dropped without failing the build, so box 3
// moves up to index 1. The tooltip element becomes a property of the root instead of a child.
TEST_F(ComponentTreeTest, BuildsOnlyTheChildElementsThatAFactoryAccepts) {
    const ComponentPtr root = build(treeLayout);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildCount(), 2);
    EXPECT_EQ(root->getChild(0)->getID(), 2);
    EXPECT_EQ(root->getChild(1)->getID(), 3);
    ASSERT_EQ(root->getChild(0)->getChildCount(), 1);
    EXPECT_EQ(root->getChild(0)->getChild(0)->getID(), 4);
    EXPECT_EQ(root->getToolTip(), "Tip");
}

struct FindCase {
    const char* name;
    const char* layout;
    int wantedID;
    // Child indexes from the root down to the expected component; empty when none is found.
    std::vector<int> path;
};

// The search looks through the direct children first and then descends into one child after the
// other. It is therefore not breadth first: in the case for id 9 the match three levels down the
// first branch wins over the one two levels down the second.
TEST_F(ComponentTreeTest, FindSearchesTheDirectChildrenBeforeAnyGrandchild) {
    const FindCase cases[] = {
        {"a child wins over its own descendant",
         "<box><box id=\"7\"><box id=\"7\"/></box><box id=\"7\"/></box>",
         7,
         {0}},
        {"a later child wins over an earlier grandchild",
         "<box><box id=\"5\"><box id=\"7\"/></box><box id=\"7\"/></box>",
         7,
         {1}},
        {"deeper levels go depth first in child order",
         "<box><box><box><box id=\"9\"/></box></box><box><box id=\"9\"/></box></box>",
         9,
         {0, 0, 0}},
        {"the component itself is not searched", "<box id=\"7\"><box id=\"2\"/></box>", 7, {}},
        {"nothing has the id", "<box><box id=\"1\"/></box>", 8, {}},
    };
    for (const FindCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ComponentPtr root = build(testCase.layout);
        ASSERT_NE(root, nullptr);
        // An empty path leaves this null, which is what find returns when nothing matches.
        // Otherwise the indexes are followed from the root, so {0, 0, 0} ends at the first
        // great-grandchild.
        Component* expected = nullptr;
        if (!testCase.path.empty()) {
            expected = root.get();
            for (const int index : testCase.path) {
                expected = expected->getChild(index);
            }
        }
        EXPECT_EQ(root->find(testCase.wantedID), expected);
    }
}

TEST_F(ComponentTreeTest, StartAndStopSendTheirMessagesInTreeOrder) {
    const ComponentPtr root = build(treeLayout);
    EventLog log;
    log.listenToTree(root.get());

    root->start();
    // Starting goes down the tree in child order, and a component ends its start only after its
    // children have ended theirs: 4 lies inside 2, and 2 ends before 3 is announced.
    const std::vector<std::string> started = {
        "startBegins 1", "childPreStart 2", "startBegins 2", "childPreStart 4",
        "startBegins 4", "startEnded 4",    "startEnded 2",  "childPreStart 3",
        "startBegins 3", "startEnded 3",    "startEnded 1",
    };
    EXPECT_EQ(log.entries, started);

    log.entries.clear();
    root->stop();
    // Stopping visits the children in reverse, so 3 stops before 2. A childPostStop follows the
    // child's own stopEnded, and the root ends last.
    const std::vector<std::string> stopped = {
        "stopBegins 1", "stopBegins 3",    "stopEnded 3", "childPostStop 3", "stopBegins 2", "stopBegins 4",
        "stopEnded 4",  "childPostStop 4", "stopEnded 2", "childPostStop 2", "stopEnded 1",
    };
    EXPECT_EQ(log.entries, stopped);

    log.entries.clear();
    root->stop();
    EXPECT_TRUE(log.entries.empty()) << "stopping a stopped component sends nothing";
}

// The log is attached after the first start, so the stop pair it receives belongs to the second
// start alone.
TEST_F(ComponentTreeTest, StartingAStartedComponentStopsItFirst) {
    const ComponentPtr root = build("<box id=\"1\"/>");
    root->start();
    EventLog log;
    log.listenTo(root.get());

    root->start();

    const std::vector<std::string> expected = {"stopBegins 1", "stopEnded 1", "startBegins 1",
                                               "startEnded 1"};
    EXPECT_EQ(log.entries, expected);
    EXPECT_TRUE(root->isStarted());
}

TEST_F(ComponentTreeTest, DetachingAStartedChildStopsItWhileStillAttached) {
    const ComponentPtr root = build(treeLayout);
    root->start();
    EventLog log;
    log.listenToTree(root.get());

    // Index 1 is box 3. The operator takes it out of the root and the new ComponentPtr becomes its
    // owner; the childPostStop entry shows that the stop came before the parent link was cut.
    const ComponentPtr detached(*root >> root->getChild(1));

    const std::vector<std::string> expected = {"stopBegins 3", "stopEnded 3", "childPostStop 3"};
    EXPECT_EQ(log.entries, expected);
    EXPECT_FALSE(detached->isStarted());
    EXPECT_EQ(detached->getParent(), nullptr);
    EXPECT_EQ(root->getChildCount(), 1);
}

TEST_F(ComponentTreeTest, DestructionAnnouncesTheParentBeforeItsChildrenLastFirst) {
    ComponentPtr root = build(treeLayout);
    EventLog log;
    log.listenToTree(root.get());

    root.reset();

    const std::vector<std::string> expected = {"destroying 1", "destroying 3", "destroying 2",
                                               "destroying 4"};
    EXPECT_EQ(log.entries, expected);
    // The log outlives the tree, so the destroyed components must also have dropped out of the
    // nodes it listens to.
    EXPECT_EQ(log.getSources(), 0);
}

TEST_F(ComponentTreeTest, DestroyingAChildTakesItOutOfItsParent) {
    const ComponentPtr root = build(treeLayout);
    // Box 2 takes its own child 4 with it, and box 3 moves to index 0.
    root->getChild(0)->destroyMe();
    ASSERT_EQ(root->getChildCount(), 1);
    EXPECT_EQ(root->getChild(0)->getID(), 3);
    EXPECT_EQ(root->find(4), nullptr);
}

TEST_F(ComponentTreeTest, SizeAndPositionChangesAreAnnounced) {
    const ComponentPtr root = build("<box id=\"6\"/>");
    EventLog log;
    log.listenTo(root.get());

    root->setSize({30, 40});
    root->setPosition({5, 6});

    const std::vector<std::string> expected = {"sizeChanged 6", "positionChanged 6"};
    EXPECT_EQ(log.entries, expected);
    EXPECT_EQ(root->getSize(), (Component::Coordinate{30, 40}));
    EXPECT_EQ(root->getPosition(), (Component::Coordinate{5, 6}));
}

} // namespace
} // namespace kiv::gui::testkind
