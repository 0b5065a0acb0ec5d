#include "config/Node.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"

#include "kiv/gui/Component.h"

#include <algorithm>
#include <sstream>

namespace kiv::mrl::core::configadaptor {

namespace {

bool isNodeOf(const gui::Component* component, const util::MessageNode* node) {
    return static_cast<const util::MessageNode*>(component) == node;
}

} // namespace

Node::Node(int id, const std::string& label, const std::string& tooltip, CInterface::Callback* callback)
    : util::MessageNode("configadaptor"), callback(callback), id(id), label(label), tooltip(tooltip) {}

Node::~Node() = default;

util::xml::Element Node::serialize() const {
    return util::xml::Element();
}

double Node::getParameter(int wantedID) {
    Node* found = find(wantedID);
    return found == nullptr ? 0.0 : found->_getParameter();
}

void Node::setParameter(int wantedID, double newValue) {
    if (Node* found = find(wantedID)) {
        found->_setParameter(newValue);
    }
}

double Node::_getParameter() {
    return 0.0;
}

void Node::_setParameter(double) {}

void Node::parentIsDestroyed() {
    destroyMe();
}

void Node::onMessage(const util::Message& message, bool) {
    if (message.code != util::Message::NodeDestroyed || message.sender == nullptr) {
        return;
    }
    // The dying component is only compared, never read.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&message](const gui::Component* component) {
                                        return isNodeOf(component, message.sender);
                                    }),
                     components.end());
}

Node* Node::find(int wantedID) {
    if (id == wantedID) {
        return this;
    }
    for (int index = 0; index < getChildCount(); ++index) {
        if (Node* found = getChild(index)->find(wantedID)) {
            return found;
        }
    }
    return nullptr;
}

gui::Component* Node::getRootComponent(int index) const {
    if (index < 0 || index >= getComponentCount()) {
        return nullptr;
    }
    return components[index];
}

gui::Component* Node::getComponent(int index) const {
    const gui::Component* root = getRootComponent(index);
    return root == nullptr ? nullptr : root->find(id);
}

gui::Component* Node::createComponent() {
    gui::Component* component = _createComponent();
    if (component == nullptr) {
        return nullptr;
    }
    components.push_back(component);
    listenTo(component);
    return component;
}

std::string Node::heldText(const std::string& label, double was, double held) {
    std::ostringstream text;
    text << '"' << label << "\" (" << was << " \u2192 " << held << ')';
    return text.str();
}

std::optional<std::string> Node::holdToRange() {
    return std::nullopt;
}

void Node::afterUserEdit(bool stored) {
    if (stored) {
        updateComponents();
        sendMessage(util::Message(ConfigurationChanged));
    }
    notifyTool();
}

void Node::notifyTool() {
    if (callback == nullptr) {
        return;
    }
    // Without a bound host there is no undo to bracket, but the tool still hears of the change.
    AdaptorInterface* adaptor = AdaptorManager::adaptorInterface;
    if (adaptor != nullptr) {
        adaptor->beginUndo(label);
    }
    callback->onEvent(std::string(label));
    if (adaptor != nullptr) {
        adaptor->acceptUndo();
    }
}

void Node::updateChildComponents() {
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->updateComponents();
    }
}

void Node::appendChildProfiles(util::xml::Element& share) const {
    for (int index = 0; index < getChildCount(); ++index) {
        share << getChild(index)->getProfile();
    }
}

void Node::setChildProfiles(const util::xml::Element& share) {
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->setProfile(share);
    }
}

void Node::buildChildComponents(gui::Component& list) {
    for (int index = 0; index < getChildCount(); ++index) {
        list.insertAt(getChild(index)->createComponent(), -1);
    }
}

} // namespace kiv::mrl::core::configadaptor
