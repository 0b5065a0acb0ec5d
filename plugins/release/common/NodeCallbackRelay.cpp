/*
 * Forwards node events to a receiver until the relay is cut, after which they do nothing. A static
 * list owns the relays and only grows.
 */
#include "common/NodeCallbackRelay.h"

#include <memory>
#include <vector>

namespace kiv::mrl::addon {

NodeCallbackRelay* NodeCallbackRelay::toward(CInterface::Callback* receiver) {
    static std::vector<std::unique_ptr<NodeCallbackRelay>> relays;
    // The list may move its pointers as it grows, but each relay keeps its address.
    relays.emplace_back(new NodeCallbackRelay(receiver));
    return relays.back().get();
}

void NodeCallbackRelay::onEvent(const std::string& label) {
    if (receiver) {
        receiver->onEvent(label);
    }
}

void NodeCallbackRelay::onNodeDelete(CNode* node) {
    if (receiver) {
        receiver->onNodeDelete(node);
    }
}

void NodeCallbackRelay::onNodeCreate(CNode* node) {
    if (receiver) {
        receiver->onNodeCreate(node);
    }
}

} // namespace kiv::mrl::addon
