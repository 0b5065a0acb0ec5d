#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

void attachChildComponents(StdComponent& container, const util::xml::Element& element, ChildLimit limit) {
    for (const auto& child : element.children) {
        // Text runs and comments could carry a kind's name as their text; only tags are components.
        if (child->kind != util::xml::Element::TagKind || container.isReservedWord(child->value)) {
            continue;
        }
        Component* built = Component::instance()->create(*child);
        if (built == nullptr) {
            continue;
        }
        container.insertAt(built, -1);
        if (limit == ChildLimit::FirstOnly) {
            return;
        }
    }
}

} // namespace kiv::gui::component
