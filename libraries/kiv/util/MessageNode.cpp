#include "kiv/util/MessageNode.h"

#include <algorithm>

namespace kiv::util {

namespace {

bool contains(const std::vector<MessageNode*>& list, const MessageNode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

void removeFrom(std::vector<MessageNode*>& list, const MessageNode* node) {
    const auto found = std::find(list.begin(), list.end(), node);
    if (found != list.end()) {
        list.erase(found);
    }
}

MessageNode* entryAt(const std::vector<MessageNode*>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[index];
}

// Puts back the delivery fields of a message when a send ends, so that a receiver may forward
// the message it got and the outer send carries on with its own values.
class DeliveryScope {
public:
    explicit DeliveryScope(const Message& message)
        : message(message), sender(message.sender), constSender(message.constSender),
          receiver(message.receiver) {}
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    ~DeliveryScope() {
        message.sender = sender;
        message.constSender = constSender;
        message.receiver = receiver;
    }

private:
    const Message& message;
    MessageNode* sender;
    const MessageNode* constSender;
    const MessageNode* receiver;
};

} // namespace

MessageNode::MessageNode(const std::string& name) : name(name) {}

MessageNode::~MessageNode() {
    const Message destroyed(Message::NodeDestroyed);
    MessageNode::sendMessage(destroyed);
    dropSources();
    dropReceivers();
}

std::string MessageNode::setName(const std::string& newName) {
    name = newName;
    return name;
}

const std::string& MessageNode::getName() const {
    return name;
}

void MessageNode::onMessage(const Message&, bool) {}

void MessageNode::sendMessage(const Message& message) {
    broadcast(message, this);
}

void MessageNode::sendMessage(MessageNode* target, const Message& message) {
    sendDirect(target, message, this);
}

void MessageNode::sendMessage(const Message& message) const {
    broadcast(message, nullptr);
}

void MessageNode::sendMessage(MessageNode* target, const Message& message) const {
    sendDirect(target, message, nullptr);
}

bool MessageNode::listenTo(MessageNode* node) {
    if (node == nullptr) {
        return false;
    }
    if (contains(sources, node)) {
        return true;
    }
    if (contains(node->receivers, this)) {
        return false;
    }
    sources.push_back(node);
    node->receivers.push_back(this);
    const Message attached(Message::ListenerAttached);
    sendMessage(node, attached);
    return true;
}

bool MessageNode::stopListenTo(MessageNode* node) {
    if (node == nullptr) {
        return false;
    }
    if (!contains(sources, node)) {
        return true;
    }
    if (!contains(node->receivers, this)) {
        return false;
    }
    const Message detached(Message::ListenerDetached);
    sendMessage(node, detached);
    unlink(this, node);
    return true;
}

int MessageNode::getSources() const {
    return static_cast<int>(sources.size());
}

MessageNode* MessageNode::getSource(int index) const {
    return entryAt(sources, index);
}

int MessageNode::getReceivers() const {
    return static_cast<int>(receivers.size());
}

MessageNode* MessageNode::getReceiver(int index) const {
    return entryAt(receivers, index);
}

bool MessageNode::isReceiver(const MessageNode* node) const {
    return contains(receivers, node);
}

bool MessageNode::isSource(const MessageNode* node) const {
    return contains(sources, node);
}

MessageNode& MessageNode::operator=(const MessageNode& other) {
    if (&other == this) {
        return *this;
    }
    dropSources();
    dropReceivers();
    const std::vector<MessageNode*> otherReceivers = other.receivers;
    for (MessageNode* otherReceiver : otherReceivers) {
        otherReceiver->listenTo(this);
    }
    const std::vector<MessageNode*> otherSources = other.sources;
    for (MessageNode* otherSource : otherSources) {
        listenTo(otherSource);
    }
    return *this;
}

void MessageNode::broadcast(const Message& message, MessageNode* modifiableSender) const {
    const DeliveryScope scope(message);
    message.constSender = this;
    if (modifiableSender != nullptr) {
        message.sender = modifiableSender;
    }
    // Receivers linked during the broadcast miss it; those unlinked or destroyed before their
    // turn are skipped, so nobody is served twice or after its death.
    const std::vector<MessageNode*> snapshot = receivers;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
        if (!contains(receivers, *entry)) {
            continue;
        }
        message.receiver = *entry;
        (*entry)->onMessage(message, true);
    }
}

void MessageNode::sendDirect(MessageNode* target, const Message& message,
                             MessageNode* modifiableSender) const {
    if (target == nullptr) {
        return;
    }
    const DeliveryScope scope(message);
    message.constSender = this;
    if (modifiableSender != nullptr) {
        message.sender = modifiableSender;
    }
    target->onMessage(message, false);
}

// An override of stopListenTo that keeps the link would make these loops endless and, on
// destruction, leave a pointer to a dead node behind; such a link is cut here directly.
void MessageNode::dropSources() {
    while (!sources.empty()) {
        MessageNode* newest = sources.back();
        stopListenTo(newest);
        if (contains(sources, newest)) {
            unlink(this, newest);
        }
    }
}

void MessageNode::dropReceivers() {
    while (!receivers.empty()) {
        MessageNode* newest = receivers.back();
        newest->stopListenTo(this);
        if (contains(receivers, newest)) {
            unlink(newest, this);
        }
    }
}

void MessageNode::unlink(MessageNode* listener, MessageNode* source) {
    removeFrom(listener->sources, source);
    removeFrom(source->receivers, listener);
}

} // namespace kiv::util
