#include "EventLog.h"
#include "TestKinds.h"
#include "ToolkitFixture.h"

#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

// Writes down the label of the display component each time a pointer message arrives.
class DisplayWatcher : public util::MessageNode {
public:
    explicit DisplayWatcher(const Component* display) : util::MessageNode("watcher"), display(display) {}

    void onMessage(const util::Message& message, bool) override {
        if (message.code == Component::PointerEntered || message.code == Component::PointerLeft) {
            labelsSeen.push_back(display->getLabel());
        }
    }

    std::vector<std::string> labelsSeen;

private:
    const Component* display;
};

// Component 3 is the status line; 4 has a tooltip text and sits below 2.
const char* const layout = R"(<box id="1"><box id="3" label="ready"/><box id="2"><box id="4">)"
                           R"(<tooltip>Hint</tooltip></box></box></box>)";

using TooltipTest = ToolkitFixture;

TEST_F(TooltipTest, TheTooltipIDIsInheritedFromTheNearestAncestor) {
    const ComponentPtr root = build(layout);
    const auto* child = static_cast<const StdComponent*>(root->find(4));
    EXPECT_EQ(child->getToolTipIDRecursive(), -1);

    root->find(2)->setToolTipID(3);
    EXPECT_EQ(child->getToolTipID(), -1);
    EXPECT_EQ(child->getToolTipIDRecursive(), 3);

    root->setToolTipID(8);
    EXPECT_EQ(child->getToolTipIDRecursive(), 3) << "the nearer id wins";
}

TEST_F(TooltipTest, TheTooltipTextShowsInTheDisplayComponentWhileThePointerIsOver) {
    const ComponentPtr root = build(layout);
    root->find(2)->setToolTipID(3);
    auto* child = static_cast<Box*>(root->find(4));
    const Component* display = root->find(3);
    DisplayWatcher watcher(display);
    watcher.listenTo(child);

    child->onPointerEnter();
    EXPECT_EQ(display->getLabel(), "Hint");
    child->onPointerLeave();
    EXPECT_EQ(display->getLabel(), "");

    const std::vector<std::string> expected = {"Hint", "Hint"};
    EXPECT_EQ(watcher.labelsSeen, expected) << "entering announces after showing, leaving before clearing";
}

TEST_F(TooltipTest, WithoutATooltipIDThePointerOnlyAnnouncesItself) {
    const ComponentPtr root = build(layout);
    auto* child = static_cast<Box*>(root->find(4));
    EventLog log;
    log.listenTo(child);

    child->onPointerEnter();
    child->onPointerLeave();

    EXPECT_EQ(root->find(3)->getLabel(), "ready");
    const std::vector<std::string> expected = {"pointerEntered 4", "pointerLeft 4"};
    EXPECT_EQ(log.entries, expected);
}

} // namespace
} // namespace kiv::gui::testkind
