/*
 * Implements the helpers with which the tests read and operate the configuration window. The tree
 * helpers fetch the tree from the window's component on each call and walk its nodes, either to
 * write them as one string or to find the node of a tool or group. The spinner helpers go from a
 * tool's instance to the Qt widget that shows a setting at that moment, so their result is valid
 * only until the panel is rebuilt.
 */
#include "ConfigWindowFixture.h"

#include "config/Node.h"

#include "kiv/gui/componentinterface/Tree.h"

#include <QTest>

namespace kiv::mrl::core::test {

namespace {

using Node = ConfigWindow::ConfigTreeNode;

gui::componentinterface::Tree& configTree() {
    gui::componentinterface::Tree* tree = nullptr;
    CoreImplementation::instance()
        ->getMainDlg()
        .getConfigWindowComponent()
        ->find(ConfigId::tree)
        ->bindInterface(tree);
    return *tree;
}

// Works recursively: a node "Rig" with the suffix "Panel Probe" and the children A and C, where C
// holds D, gives "Rig - Panel Probe(A,C(D))". Without a suffix the dash is left out, without
// children the brackets.
std::string shapeOf(const gui::componentinterface::Tree::Node& node) {
    std::string shape = node.getLabel();
    if (!node.getSuffix().empty()) {
        shape += " - " + node.getSuffix();
    }
    if (node.getChildCount() > 0) {
        shape += "(";
        for (int index = 0; index < node.getChildCount(); ++index) {
            shape += (index > 0 ? "," : "") + shapeOf(*node.getChild(index));
        }
        shape += ")";
    }
    return shape;
}

Node* find(Node* node, const InstanceReference& tool, const std::string& group) {
    if (!node) {
        return nullptr;
    }
    // A tool's groups carry the same reference as the tool's own node; what tells them apart is
    // that a group's element has a parent element.
    const bool isGroup = node->getElement() && node->getElement()->getParent();
    if (node->getReference() == &tool && (group.empty() ? !isGroup : isGroup && node->getLabel() == group)) {
        return node;
    }
    // Searches depth first, so of two groups of a tool with the same label the first in tree order
    // is found.
    for (int index = 0; index < node->getChildCount(); ++index) {
        if (Node* found = find(static_cast<Node*>(node->getChild(index)), tool, group)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void ConfigWindowTest::TearDown() {
    mainDlg().closeConfigWindow();
    MainWindowTest::TearDown();
}

// The window's own id is answered directly; other ids are searched for below it.
gui::Component* ConfigWindowTest::part(int id) {
    gui::Component* window = configWindow().getComponent();
    return id == ConfigId::window ? window : window->find(id);
}

InstanceReference& ConfigWindowTest::createPanelTool(const std::string& name, InstanceReference* parent) {
    InstanceReference* tool = core().createInstance(panelTool, name, parent);
    EXPECT_NE(tool, nullptr);
    return *tool;
}

std::string ConfigWindowTest::treeShape() {
    const auto* content = configTree().getContent();
    return content ? shapeOf(*content) : std::string();
}

Node* ConfigWindowTest::nodeOf(const InstanceReference& tool, const std::string& group) {
    return find(static_cast<Node*>(configTree().getContent()), tool, group);
}

void ConfigWindowTest::select(Node* node) {
    ASSERT_NE(node, nullptr);
    configTree().select(node);
    ASSERT_EQ(configWindow().getSelectedNode(), node);
}

// Null when the setting is not on the panel now, and also when its widget is not a double spin
// box.
QDoubleSpinBox* ConfigWindowTest::spinner(const InstanceReference& tool, int id) {
    gui::Component* shown = tool.getInstance()->getConfigComponent(id);
    return shown ? qobject_cast<QDoubleSpinBox*>(static_cast<QWidget*>(shown->getHandle())) : nullptr;
}

void ConfigWindowTest::editSpinner(const InstanceReference& tool, int id, const QString& value) {
    QDoubleSpinBox* box = spinner(tool, id);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // With the old number selected, the typed keys replace it instead of being inserted into it.
    box->selectAll();
    QTest::keyClicks(box, value);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace kiv::mrl::core::test
