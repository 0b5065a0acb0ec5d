#include "kiv/gui/componentinterface/TreeNode.h"

#include <algorithm>

namespace kiv::gui::componentinterface {

Tree::Node::~Node() {
    // A view that kept this node as its content would ask it again at its next repaint.
    const std::vector<Tree*> shownIn = std::move(views);
    views.clear();
    for (Tree* view : shownIn) {
        view->setContent(nullptr, false);
    }
}

void Tree::Node::parentIsDestroyed() {
    destroyMe();
}

std::string Tree::Node::getSuffix() const {
    return {};
}

bool Tree::Node::labelIsEditable() const {
    return true;
}

void Tree::Node::onBeginEdit() {}

void Tree::Node::onEndEdit() {}

void Tree::Node::setLabel(const std::string&) {}

void Tree::Node::setFlag(int, State, bool) {}

Tree::State Tree::Node::getFlag(int) const {
    return Undetermined;
}

void Tree::Node::saveFlag(int) {}

void Tree::Node::resetFlag(int) {}

void Tree::Node::setSemiFlag(int) {}

int Tree::Node::getFlagMask() const {
    return 0;
}

bool Tree::Node::isChecked(int column) const {
    return getFlag(column) == Ticked;
}

int Tree::Node::getIconID(Tree*) const {
    return -1;
}

util::xml::Element Tree::Node::getPopupMenu() const {
    return {};
}

void Tree::Node::onMenuEvent(int) {}

void Tree::Node::onSelect() {}

void Tree::Node::onUnSelect() {}

void Tree::Node::onChildPostAttach(Node*, int) {
    notifyViews();
}

void Tree::Node::onChildPostDetach(Node*, int) {
    notifyViews();
}

void Tree::Node::addView(Tree* view) {
    if (view != nullptr && std::find(views.begin(), views.end(), view) == views.end()) {
        views.push_back(view);
    }
}

void Tree::Node::removeView(Tree* view) {
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void Tree::Node::notifyViews() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        // A view may take another content while it is told, which changes the list.
        const std::vector<Tree*> told = node->views;
        for (Tree* view : told) {
            view->nodeLayoutChanged();
        }
    }
}

} // namespace kiv::gui::componentinterface
