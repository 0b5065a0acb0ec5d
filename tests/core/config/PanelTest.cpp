#include "PanelWindow.h"

#include "kiv/gui/Toolkit.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/TextBox.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace kiv::mrl::core::configadaptor::test {
namespace {

namespace face = gui::componentinterface;

template <typename Interface> Interface* controlOf(gui::Component* component) {
    Interface* control = nullptr;
    if (component != nullptr) {
        component->bindInterface(control);
    }
    return control;
}

TEST(PanelTest, ExamplePanelIsAScrollAreaOfRowsGroupsAndButtons) {
    ExamplePanel example;
    PanelWindow window;
    gui::Component* panel = window.show(*example.root);
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(panel->getType(), "scroll");
    gui::Component* list = panel->getChild(0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildCount(), 4);
    EXPECT_EQ(list->getChild(0)->getType(), "list");
    EXPECT_EQ(list->getChild(1)->getType(), "group");
    EXPECT_EQ(list->getChild(1)->getLabel(), "Options");
    EXPECT_EQ(list->getChild(2)->getType(), "button");
    EXPECT_EQ(list->getChild(3)->getType(), "list");

    // Id 1 leads to the grouped check box, not to the group's inner list.
    EXPECT_EQ(panel->find(1)->getType(), "checkbox");
    EXPECT_EQ(panel->find(3), list->getChild(2));
}

TEST(PanelTest, ControlsShowTheBoundValuesWhenBuilt) {
    ExamplePanel example;
    std::string mode = "Slow";
    example.root->insertAt(new element::ComboBox(5, "Mode", "", {"Fast", "Slow"}, &mode, nullptr), -1);
    example.speed = 2.5;
    example.count = -4;
    PanelWindow window;
    gui::Component* panel = window.show(*example.root);
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(controlOf<face::Spinner>(panel->find(0))->getValue(), 2.5);
    EXPECT_TRUE(controlOf<face::CheckBox>(panel->find(1))->getValue());
    EXPECT_EQ(controlOf<face::TextBox>(panel->find(2))->getText(), "A1");
    EXPECT_EQ(controlOf<face::Spinner>(panel->find(4))->getValue(), -4.0);
    EXPECT_EQ(controlOf<face::Spinner>(panel->find(4))->getDecimals(), 0);
    EXPECT_EQ(controlOf<face::ComboBox>(panel->find(5))->getCurrentText(), "Slow");
}

TEST(PanelTest, ElementsKnowTheirControlInsideEachPanel) {
    ExamplePanel example;
    PanelWindow window;
    gui::Component* first = window.show(*example.root);
    gui::Component* second = window.show(*example.root);
    Node* speed = example.root->find(0);
    Node* reset = example.root->find(3);

    EXPECT_EQ(example.root->getRootComponent(1), second);
    EXPECT_EQ(speed->getRootComponent(0)->getType(), "list");
    EXPECT_EQ(speed->getComponent(0), first->find(0));
    EXPECT_EQ(speed->getComponent(1), second->find(0));
    EXPECT_EQ(reset->getRootComponent(1), second->find(3));
    EXPECT_EQ(reset->getComponent(0), nullptr);
    EXPECT_EQ(speed->getComponent(2), nullptr);
    EXPECT_EQ(speed->getRootComponent(-1), nullptr);

    window.drop(first);

    EXPECT_EQ(example.root->getRootComponent(0), second);
    EXPECT_EQ(example.root->getRootComponent(1), nullptr);
    EXPECT_EQ(speed->getComponent(0), second->find(0));
    EXPECT_EQ(reset->getComponentCount(), 1);
}

TEST(PanelTest, RootWithoutChildrenBuildsAnEmptyList) {
    element::Root root;
    PanelWindow window;
    gui::Component* panel = window.show(root);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getChildCount(), 1);
    EXPECT_EQ(panel->getChild(0)->getChildCount(), 0);
}

TEST(PanelTest, NothingIsBuiltWithoutRegisteredKinds) {
    ExamplePanel example;
    gui::quit();
    gui::Component* panel = example.root->createComponent();
    gui::init();

    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(example.root->getComponentCount(), 0);
    EXPECT_EQ(example.root->find(0)->getComponentCount(), 0);
}

TEST(PanelTest, PanelsOutliveTheirElementTree) {
    PanelWindow window;
    gui::Component* panel = nullptr;
    {
        ExamplePanel example;
        panel = window.show(*example.root);
        ASSERT_NE(panel, nullptr);
    }
    // The user goes on working in a panel whose tool is gone.
    widgetOf<QCheckBox>(panel->find(1))->click();
    controlOf<face::Spinner>(panel->find(0))->setValue(4);
    EXPECT_EQ(controlOf<face::Spinner>(panel->find(0))->getValue(), 4.0);
}

TEST(PanelTest, ElementTreeOutlivesItsPanels) {
    ExamplePanel example;
    {
        PanelWindow window;
        window.show(*example.root);
        window.show(*example.root);
    }
    EXPECT_EQ(example.root->getComponentCount(), 0);
    EXPECT_EQ(example.root->find(0)->getComponentCount(), 0);
    example.root->updateComponents();
    example.root->setProfile(example.root->getProfile());
    EXPECT_EQ(example.speed, 1.0);
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
