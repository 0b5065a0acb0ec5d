#include "common/TemplateChildren.h"

#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

void copyTemplateChildren(CNode* templateNode, const std::vector<CNode*>& targets) {
    if (!templateNode || !templateNode->isSupported(ExtensionCode::CloneNode)) {
        return;
    }
    for (CNode* target : targets) {
        if (!target || target->getChildren() != 0) {
            continue;
        }
        for (int index = 0; index < templateNode->getChildren(); ++index) {
            CNode* child = templateNode->acquireChild(index);
            if (!child) {
                continue;
            }
            // The copy stays in the scene; its handle goes back to the node that made it.
            if (auto* copy = reinterpret_cast<CNode*>(child->execute(ExtensionCode::CloneNode, target))) {
                child->release(copy);
            }
            templateNode->release(child);
        }
    }
}

} // namespace kiv::mrl::addon
