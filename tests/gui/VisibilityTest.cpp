/*
 * Runs short scripts of show and enable calls on a chain of three nested boxes and compares the
 * effective state of each box afterwards. The two states follow different rules. Visibility is
 * kept by each component and combined with that of its ancestors, whereas the enabled state is
 * handed down to the children and overwrites theirs.
 */
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kiv::gui::testkind {
namespace {

// One call on one box: the two flags are passed on as they are. The id must be 1, 2 or 3, since it
// is turned into a position in the chain.
struct Step {
    enum Operation { Show, Enable } operation;
    int componentID;
    bool on;
    bool propagateUp;
};

struct StateCase {
    const char* name;
    std::vector<Step> steps;
    // Effective states of the grandparent 1, the parent 2 and the child 3.
    std::array<bool, 3> visible;
    std::array<bool, 3> enabled;
};

// Short names that keep the table below readable.
constexpr Step::Operation Show = Step::Show;
constexpr Step::Operation Enable = Step::Enable;

using VisibilityTest = ToolkitFixture;

// In the first case box 3 is hidden on its own and stays hidden when box 2 is shown again. In the
// second, the same steps with enabling bring box 3 back.
TEST_F(VisibilityTest, ChildrenKeepTheirVisibilityButTakeTheEnabledState) {
    const StateCase cases[] = {
        {"showing a parent keeps a child hidden on its own",
         {{Show, 3, false, false}, {Show, 2, false, false}, {Show, 2, true, false}},
         {true, true, false},
         {true, true, true}},
        {"enabling a parent enables a child disabled on its own",
         {{Enable, 3, false, false}, {Enable, 2, false, false}, {Enable, 2, true, false}},
         {true, true, true},
         {true, true, true}},
        {"showing with propagateUp shows the hidden chain above",
         {{Show, 1, false, false}, {Show, 2, false, false}, {Show, 3, true, true}},
         {true, true, true},
         {true, true, true}},
        {"enabling with propagateUp enables the disabled chain above",
         {{Enable, 1, false, false}, {Enable, 3, true, true}},
         {true, true, true},
         {true, true, true}},
        {"without propagateUp a hidden ancestor still hides the child",
         {{Show, 1, false, false}, {Show, 3, true, false}},
         {false, false, false},
         {true, true, true}},
        {"without propagateUp a disabled ancestor still disables the child",
         {{Enable, 1, false, false}, {Enable, 3, true, false}},
         {true, true, true},
         {false, false, false}},
        {"hiding never goes up", {{Show, 3, false, true}}, {true, true, false}, {true, true, true}},
        {"disabling never goes up", {{Enable, 3, false, true}}, {true, true, true}, {true, true, false}},
        {"hiding the middle hides only its subtree",
         {{Show, 2, false, false}},
         {true, false, false},
         {true, true, true}},
    };
    for (const StateCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Built anew for each case, so no state carries over.
        const ComponentPtr root = build("<box id=\"1\"><box id=\"2\"><box id=\"3\"/></box></box>");
        ASSERT_NE(root, nullptr);
        const std::array<Component*, 3> chain = {root.get(), root->find(2), root->find(3)};
        for (const Step& step : testCase.steps) {
            // Ids start at 1 and positions at 0: id 3 is chain[2], the innermost box.
            Component* target = chain[step.componentID - 1];
            if (step.operation == Show) {
                target->setVisibility(step.on, step.propagateUp);
            } else {
                target->enable(step.on, step.propagateUp);
            }
        }
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(chain[index]->isVisible(), testCase.visible[index]) << "visible of " << index + 1;
            EXPECT_EQ(chain[index]->isEnabled(), testCase.enabled[index]) << "enabled of " << index + 1;
        }
    }
}

} // namespace
} // namespace kiv::gui::testkind
