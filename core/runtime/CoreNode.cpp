/*
 * Builds scene names for tool nodes and keeps a node's high-poly names.
 */
#include "runtime/CoreNode.h"

#include <cctype>

namespace kiv::mrl::core {

std::string CoreNode::sceneObjectName(const std::string& toolName, const std::string& nodeName) {
    std::string name = toolName + "_" + nodeName;
    for (char& character : name) {
        // The cast keeps isalnum defined for negative chars, such as the bytes of a non-ASCII
        // name.
        if (!std::isalnum(static_cast<unsigned char>(character))) {
            character = '_';
        }
    }
    // The joining underscore means the name is never empty here. Tool "2" with node "a b" gives
    // "_2_a_b".
    return std::isdigit(static_cast<unsigned char>(name.front())) ? "_" + name : name;
}

CoreNode::CoreNode(CInterface* owner, const std::string& name) : owner(owner), name(name) {}

void CoreNode::addHPName(const std::string& name) {
    hpNames.push_back(name);
}

void CoreNode::getHPNames(const util::ReturnValue<std::vector<std::string>>& out) const {
    out = hpNames;
}

} // namespace kiv::mrl::core
