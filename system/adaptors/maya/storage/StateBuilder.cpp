#include "adaptors/maya/storage/StateBuilder.h"

#include <algorithm>
#include <vector>

namespace kiv::mrl::adaptor::maya {

util::xml::Element StateBuilder::build() const {
    std::vector<const StateBuilder*> children;
    for (int index = 0; index < getChildCount(); ++index) {
        children.push_back(getChild(index));
    }
    std::stable_sort(children.begin(), children.end(), compare);
    util::xml::Element built = element;
    for (const StateBuilder* child : children) {
        const util::xml::Element childElement = child->build();
        if (!childElement.value.empty()) {
            built << childElement;
        }
    }
    return built;
}

bool StateBuilder::compare(const StateBuilder* first, const StateBuilder* second) {
    return first->childIndex < second->childIndex;
}

} // namespace kiv::mrl::adaptor::maya
