/*
 * Exercises the core's operations on whole trees and single tools: saving and adding states,
 * creating, selecting, loading profiles, passing on time changes and resetting. The cases build
 * small trees from tools with scene nodes, tools without them and groups, then call the core and
 * read the result from the tree, the probe logs or the calls recorded by the host. Trees are
 * compared as short texts in which children stand in brackets after their parent.
 */
#include "TakeCore.h"
#include "ToolTreeShape.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/Tool.h"
#include "runtime/UnlockedKey.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;

// The instance names of the "VXK_Plugin" elements below element, in document order, nested ones
// in brackets.
std::string savedNames(const util::xml::Element& element) {
    std::string text;
    for (const auto& child : element.children) {
        // Other child elements, such as the name itself, are not instances.
        if (child->value != "VXK_Plugin") {
            continue;
        }
        // A comma goes only before later siblings: "Rig" holding "Wheel", followed by "Bare",
        // gives "Rig(Wheel),Bare".
        text += (text.empty() ? "" : ",") + child->find("name").getText();
        const std::string nested = savedNames(*child);
        if (!nested.empty()) {
            text += "(" + nested + ")";
        }
    }
    return text;
}

class CoreImplementationTest : public TakeCoreTest {
protected:
    // Makes an instance without scene nodes, below the root if no parent is given.
    static InstanceReference* createNodeless(const std::string& name, InstanceReference* parent = nullptr) {
        return core().createInstance(nodelessTool, name, parent);
    }
};

TEST_F(CoreImplementationTest, NodelessStateHoldsTheTopSubtreesWithoutSceneNodes) {
    createNodeless("First");
    createTool("Car");
    createNodeless("Third");
    InstanceReference* group = core().createInstance("Group", "Rig", nullptr);
    createTool("Wheel", group);
    InstanceReference* bare = core().createInstance("Group", "Bare", nullptr);
    createNodeless("Inner", bare);

    util::xml::Element state;
    core().saveNodelessToolState(state);

    EXPECT_EQ(state.value, "VXK");
    // A top subtree is kept or dropped as a whole. "Rig" is a group like "Bare", but the "Wheel"
    // below it has scene nodes, so the entire "Rig" is left out.
    EXPECT_EQ(savedNames(state), "First,Third,Bare(Inner)");
    util::xml::Element whole;
    core().saveState(whole);
    EXPECT_EQ(savedNames(whole), "First,Car,Third,Rig(Wheel),Bare(Inner)");
}

TEST_F(CoreImplementationTest, ToolsAreCreatedByTypeOrAliasUnderTheRoot) {
    // "Bare" is an alias here; the returned instance name is built from the tool's own name and a
    // number.
    const std::string created = core().createTool("Bare");

    EXPECT_EQ(created, nodelessTool + "_01");
    ASSERT_EQ(core().getRoot()->getChildCount(), 1);
    EXPECT_EQ(core().getRoot()->getChild(0)->getInstance()->getTool()->getName(), nodelessTool);
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList.back().label, "Creating instance");
}

TEST_F(CoreImplementationTest, AStateIsAddedUnderTheRoot) {
    createTool("Car");
    // Without save data, so that the tools are made afresh rather than bound to saved scene nodes.
    const util::xml::Element state = core().getRoot()->getTemplate(0);
    // The state was taken before this reset and is still usable after the tools it describes are
    // gone.
    core().resetContent();
    EXPECT_EQ(core().getRoot()->getChildCount(), 0);

    ASSERT_NE(core().addState(state), nullptr);

    EXPECT_EQ(core().getRoot()->getChild(0)->getLabel(), "Car");
}

// Every tool of an added state hears that it was created once, and only when all of them stand in
// the tree.
TEST_F(CoreImplementationTest, AddedToolsHearOfTheirCreationOnceAllOfThemAreInTheTree) {
    InstanceReference* car = createTool("Car");
    createTool("Wheel", car);
    createTool("Van");
    util::xml::Element state = util::xml::Tag("VXK");
    // The template of "Car" brings "Wheel" along, so two templates are enough for three tools.
    state << car->getTemplate(0);
    state << core().getRoot()->getChild(1)->getTemplate(0);
    std::vector<std::string> told;
    std::vector<std::string> treeWhenTold;
    // Records the shape of the whole tree at the moment each tool is told, not just the name.
    probeLog().onAfterCreate = [&](const std::string& name) {
        told.push_back(name);
        treeWhenTold.push_back(toolTreeShape(*core().getRoot()));
    };

    core().addState(state);
    // The callback refers to local variables of this case, so it is removed before they go out of
    // scope.
    probeLog().onAfterCreate = nullptr;

    const std::string tree = toolTreeShape(*core().getRoot());
    ASSERT_EQ(tree, "Car(Wheel),Van,Car_01(Wheel_01),Van_01");
    EXPECT_EQ(told, (std::vector<std::string>{"Car_01", "Wheel_01", "Van_01"}));
    // Had "Car_01" been told before the others were placed, its snapshot would be shorter than the
    // final tree.
    EXPECT_EQ(treeWhenTold, std::vector<std::string>(3, tree));
}

TEST_F(CoreImplementationTest, SelectingAToolSelectsItsSceneNodes) {
    createTool("Car");
    createTool("Van");

    core().selectTool("Van", true);
    core().selectTool("Car", false);
    core().selectTool("Nobody", true);

    EXPECT_EQ(adaptor().calls.back(), "select Van_marker");
    // Two selections in all, the last of them for the marker of "Van", so neither the call with
    // false for "Car" nor the unknown name added one after it.
    EXPECT_EQ(std::count_if(adaptor().calls.begin(), adaptor().calls.end(),
                            [](const std::string& call) { return call.rfind("select ", 0) == 0; }),
              2);
}

TEST_F(CoreImplementationTest, AProfileIsLoadedByItsExactName) {
    Instance& car = *createTool("Car")->getInstance();
    // A copy of the current profile under a new name; adding it to the tool's manager makes it
    // loadable.
    util::xml::Element mine = car.getCurrentConfigProfile("Mine");
    car.getTool()->configProfileManager.addElement(mine, false, false);

    core().loadProfile("Car", "Mine");
    EXPECT_EQ(car.getCurrentConfigProfileName(), "Mine");
    // A name that differs only in case matches nothing and leaves the current profile in place.
    core().loadProfile("Car", "mine");
    EXPECT_EQ(car.getCurrentConfigProfileName(), "Mine");
    core().loadProfile("Car", "Factory Settings");
    EXPECT_EQ(car.getCurrentConfigProfileName(), "Factory Settings");
}

TEST_F(CoreImplementationTest, TimeChangesReachTheTickedToolsOutsideATake) {
    createTool("Car");
    // Unticked in the record column, this tool must not hear of the time change.
    createTool("Parked")->setFlag(InstanceReference::recordColumn, InstanceReference::unticked, false);

    core().onTimeChange(3);

    const std::vector<TakeEvent> changes = log().of(Kind::TimeChange);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].instance, "Car");
    EXPECT_EQ(changes[0].time, 3);
}

TEST_F(CoreImplementationTest, ResettingTheContentDestroysEveryTool) {
    InstanceReference* car = createTool("Car");
    createTool("Wheel", car);
    // Counted before the reset, so that the difference of two stands for "Car" and "Wheel".
    const int live = probeLog().live;

    core().resetContent();
    // A second reset meets an empty tree and has to leave it as it is.
    core().resetContent();

    EXPECT_EQ(core().getRoot()->getChildCount(), 0);
    EXPECT_EQ(probeLog().live, live - 2);
}

TEST_F(CoreImplementationTest, ComponentsGetTheImageFoldersAndAreBuiltByTheRegistry) {
    // Passing no component has to be accepted.
    core().setEnvironmentVariables(nullptr);
    gui::Component* label =
        core().instanciateComponent(util::xml::Element("<label label=\"[images]|[coreimages]\"/>"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(core().instanciateComponent(util::xml::Element("<nothing/>")), nullptr);

    // The variables are set after the label was built, because its placeholders are replaced only
    // when the text is parsed.
    core().setEnvironmentVariables(label);

    EXPECT_EQ(label->parseString(label->getLabel()), ":/marlune/data/core/images|:/marlune/data/core/images");
    label->destroyMe();
}

TEST_F(CoreImplementationTest, UnlockedKeysFillTheKeyTable) {
    // The table has 256 entries indexed by key code. Key 70 lands at index 70, while 300 lies
    // beyond the end and must not enlarge the table.
    std::vector<UnlockedKey> keys{{70, 0}, {300, 0}};

    core().setUnlockedKeys(keys);

    ASSERT_EQ(Hooks::unlockedkeys.size(), 256u);
    EXPECT_EQ(Hooks::unlockedkeys[70].key, 70);
}

} // namespace
} // namespace kiv::mrl::core::test
