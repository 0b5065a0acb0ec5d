#include "runtime/CoreNode.h"

namespace kiv::mrl::core {

CoreNode::CoreNode(CInterface* owner, const std::string& name) : owner(owner), name(name) {}

void CoreNode::addHPName(const std::string& name) {
    hpNames.push_back(name);
}

void CoreNode::getHPNames(const util::ReturnValue<std::vector<std::string>>& out) const {
    out = hpNames;
}

} // namespace kiv::mrl::core
