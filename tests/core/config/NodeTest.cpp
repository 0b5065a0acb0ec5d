#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using util::xml::Element;

TEST(NodeTest, FindSearchesDepthFirstAndMinusOneIsTheElementItself) {
    ExamplePanel panel;
    Node* options = panel.root->getChild(1);

    EXPECT_EQ(panel.root->find(-1), panel.root.get());
    EXPECT_EQ(options->find(-1), options);
    EXPECT_EQ(panel.root->find(2), options->getChild(1));
    EXPECT_EQ(panel.root->find(4), panel.root->getChild(3));
    EXPECT_EQ(panel.root->find(5), nullptr);
    EXPECT_EQ(options->find(0), nullptr);
}

TEST(NodeTest, ParametersReachValueElementsOnly) {
    ExamplePanel panel;
    std::string mode = "Fast";
    panel.root->insertAt(new element::ComboBox(5, "Mode", "", {"Fast"}, &mode, nullptr), -1);
    panel.root->insertAt(new element::Label(6, "Note", 40, nullptr), -1);

    EXPECT_EQ(panel.root->getParameter(0), 1.0);
    EXPECT_EQ(panel.root->getParameter(1), 1.0);
    EXPECT_EQ(panel.root->getParameter(4), 3.0);
    for (int id : {-1, 2, 3, 5, 6, 99}) {
        EXPECT_EQ(panel.root->getParameter(id), 0.0) << id;
        panel.root->setParameter(id, 1.0);
    }
    EXPECT_EQ(panel.tag, "A1");
    EXPECT_EQ(mode, "Fast");

    panel.root->setParameter(0, 2.25);
    panel.root->setParameter(1, 0.0);
    panel.root->setParameter(4, 6.0);
    EXPECT_EQ(panel.speed, 2.25);
    EXPECT_FALSE(panel.loop);
    EXPECT_EQ(panel.count, 6);
}

TEST(NodeTest, CheckBoxParameterIsSetByAnyNumberButZero) {
    const struct {
        double number;
        bool set;
    } cases[] = {{0.5, true}, {-1, true}, {std::nan(""), true}, {0.0, false}, {-0.0, false}};
    for (const auto& example : cases) {
        bool value = !example.set;
        element::CheckBox box(0, "B", "", &value, nullptr);
        box._setParameter(example.number);
        EXPECT_EQ(value, example.set) << example.number;
        EXPECT_EQ(box._getParameter(), example.set ? 1.0 : 0.0);
    }
}

TEST(NodeTest, IntegerSpinnerParameterTruncatesTowardZero) {
    const struct {
        double number;
        int stored;
    } cases[] = {
        {-2.9, -2},
        {2.9, 2},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        // No int stands for NaN; the value stays.
        {std::nan(""), 17},
    };
    for (const auto& example : cases) {
        int value = 17;
        element::Spinner_Int spinner(0, "N", "", &value, 0, 100, 1, 1, nullptr);
        spinner._setParameter(example.number);
        EXPECT_EQ(value, example.stored) << example.number;
    }
}

TEST(NodeTest, OnlyTemplatePanelsSerialize) {
    ExamplePanel panel;
    for (Node* node :
         {panel.root.get(), panel.root->getChild(0), panel.root->getChild(1), panel.root->getChild(2)}) {
        const Element serialized = node->serialize();
        EXPECT_EQ(serialized.value, "");
        EXPECT_TRUE(serialized.attributes.empty());
        EXPECT_TRUE(serialized.children.empty());
    }
}

TEST(NodeTest, LabelsAndButtonsLeaveNoProfileTrace) {
    element::Label label(0, "Note", 20, nullptr);
    element::Button button(1, "Go", "", nullptr);
    EXPECT_EQ(label.getProfile().value, "");
    EXPECT_EQ(button.getProfile().value, "");
}

// Records its own destruction, so the order in which a tree goes can be read.
class ProbeNode : public element::Group {
public:
    ProbeNode(const std::string& name, std::vector<std::string>& log)
        : element::Group(-1, name, ""), log(log) {}
    ~ProbeNode() override { log.push_back(getLabel()); }

private:
    std::vector<std::string>& log;
};

TEST(NodeTest, DestroyingTheRootDestroysTheTreeLastChildFirst) {
    std::vector<std::string> log;
    auto* root = new ProbeNode("root", log);
    auto* first = new ProbeNode("first", log);
    root->insertAt(first, -1);
    first->insertAt(new ProbeNode("first.a", log), -1);
    first->insertAt(new ProbeNode("first.b", log), -1);
    root->insertAt(new ProbeNode("second", log), -1);

    root->destroyMe();

    EXPECT_EQ(log, (std::vector<std::string>{"root", "second", "first", "first.b", "first.a"}));
}

TEST(NodeTest, DestroyingAChildLeavesItsParent) {
    ExamplePanel panel;
    panel.root->getChild(1)->destroyMe();
    ASSERT_EQ(panel.root->getChildCount(), 3);
    EXPECT_EQ(panel.root->find(1), nullptr);
    EXPECT_EQ(panel.root->getChild(1)->getID(), 3);
}

TEST(NodeTest, ListenersHearTheElementGo) {
    MessageLog log;
    auto* root = new element::Root;
    log.listenTo(root);
    root->destroyMe();
    EXPECT_EQ(log.count(util::Message::NodeDestroyed), 1);
    EXPECT_EQ(log.getSources(), 0);
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
