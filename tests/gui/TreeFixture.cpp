/*
 * Builds nodes that write the calls they receive into a shared journal, and turns a node and a
 * model column into a cell, a point and a mouse event. A test links nodes with add, shows them
 * with placeTree and acts through centreOf and click or sendMouse. What the view asked of the
 * nodes is then read from the journal. The nodes hold a reference to it, so it must outlive them.
 */
#include "TreeFixture.h"

#include "kiv/gui/component/qt/NodeModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

namespace kiv::gui::testkind {

RecordingNode::~RecordingNode() {
    // The body runs before the base class is destroyed, so a parent is journaled ahead of the
    // children that go with it.
    record("destroyed");
}

RecordingNode* RecordingNode::add(const std::string& childLabel) {
    auto* child = new RecordingNode(childLabel, journal);
    // Index -1 appends. The parent owns the child from here on; the returned pointer is not for
    // deletion.
    insertAt(child, -1);
    return child;
}

void RecordingNode::setLabel(const std::string& newLabel) {
    record("setLabel " + newLabel);
    label = newLabel;
}

void RecordingNode::setFlag(int column, State state, bool recursive) {
    // Written ahead of the range check, so a column outside 0 to 3 leaves an entry though no state
    // changes.
    record("setFlag " + std::to_string(column) + " " + std::to_string(state) +
           (recursive ? " recursive" : ""));
    if (column < 0 || column > 3) {
        return;
    }
    states[column] = state;
    if (recursive) {
        for (int index = 0; index < getChildCount(); ++index) {
            getChild(index)->setFlag(column, state, true);
        }
    }
}

RecordingNode::State RecordingNode::getFlag(int column) const {
    return column < 0 || column > 3 ? State::Undetermined : states[column];
}

void RecordingNode::resetFlag(int column) {
    record("resetFlag " + std::to_string(column));
}

void RecordingNode::setSemiFlag(int column) {
    record("setSemiFlag " + std::to_string(column));
}

componentinterface::Tree::Node* RecordingNode::clone() const {
    if (cloning == Cloning::Nothing) {
        return nullptr;
    }
    // The copy gets the mask and the states, but no children, suffix, icon path, popup or cloning
    // mode.
    auto* copy = new RecordingNode(label + " copy", journal);
    copy->mask = mask;
    std::copy(std::begin(states), std::end(states), std::begin(copy->states));
    if (cloning == Cloning::CopyPlacedBesideTheOriginal && getParent() != nullptr) {
        // This appends to the parent's children, so the caller receives a copy that already has a
        // parent.
        getParent()->insertAt(copy, -1);
    }
    return copy;
}

int RecordingNode::getIconID(componentinterface::Tree* view) const {
    // Without a path the view is not touched, so it may be null then.
    return iconPath.empty() ? -1 : view->getIconID(iconPath);
}

void RecordingNode::onMenuEvent(int itemID) {
    record("onMenuEvent " + std::to_string(itemID));
}

void RecordingNode::onSelect() {
    record("onSelect");
}

void RecordingNode::onUnSelect() {
    record("onUnSelect");
}

void RecordingNode::record(const std::string& entry) const {
    journal.push_back(label + " " + entry);
}

std::string outline(const componentinterface::Tree::Node& node) {
    std::string text;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const componentinterface::Tree::Node& child = *node.getChild(index);
        text += (index == 0 ? "" : " ") + child.getLabel();
        if (child.getChildCount() > 0) {
            text += "[" + outline(child) + "]";
        }
    }
    return text;
}

TreeFixture::Shown TreeFixture::placeTree(const std::string& layout) {
    Shown shown;
    shown.component = place(layout);
    shown.tree = interfaceOf<componentinterface::Tree>(shown.component);
    shown.view = shown.component == nullptr ? nullptr : dynamic_cast<QTreeView*>(widgetOf(shown.component));
    EXPECT_NE(shown.tree, nullptr) << layout;
    EXPECT_NE(shown.view, nullptr) << layout;
    return shown;
}

component::qt::NodeModel* TreeFixture::modelOf(const QTreeView* view) {
    return dynamic_cast<component::qt::NodeModel*>(view->model());
}

QModelIndex TreeFixture::cellOf(const QTreeView* view, const componentinterface::Tree::Node* node,
                                int column) {
    const component::qt::NodeModel* model = modelOf(view);
    // A node outside the view must not reach indexOf; it yields an invalid cell instead.
    if (model == nullptr || !model->isShown(node)) {
        return {};
    }
    const QModelIndex label = model->indexOf(node);
    return label.sibling(label.row(), column);
}

QPoint TreeFixture::centreOf(const QTreeView* view, const componentinterface::Tree::Node* node, int column) {
    // The rectangle is invalid for an invalid cell and for a row under a collapsed parent.
    const QRect cell = view->visualRect(cellOf(view, node, column));
    EXPECT_TRUE(cell.isValid()) << node->getLabel() << " column " << column;
    return cell.center();
}

void TreeFixture::sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::MouseButton button,
                            Qt::MouseButtons held) {
    QMouseEvent event(type, position, target->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void TreeFixture::click(QWidget* target, QPoint position, Qt::MouseButton button) {
    // The last argument names the buttons down after the event, so the press includes its own
    // button and the release does not.
    sendMouse(target, QEvent::MouseButtonPress, position, button, button);
    sendMouse(target, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

std::vector<std::string> TreeFixture::journalOf(const std::string& start) const {
    std::vector<std::string> kept;
    for (const std::string& entry : journal) {
        // A trailing space in the text keeps longer labels out: "R1 " matches "R1 setFlag 0 1" but
        // not "R1a setFlag 0 1".
        if (entry.compare(0, start.size(), start) == 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

} // namespace kiv::gui::testkind
