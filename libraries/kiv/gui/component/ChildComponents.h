#pragma once

#include "kiv/gui/StdComponent.h"
#include "kiv/util/xml/Element.h"

namespace kiv::gui::component {

// How many of its child elements a container keeps as child components.
enum class ChildLimit { FirstOnly, Every };

// Builds the child elements of a container's layout element through the component registry, in
// document order, and appends what they give to the container's children. Reserved words and
// elements that no factory builds are passed over; with FirstOnly, reading stops at the first
// component built.
void attachChildComponents(StdComponent& container, const util::xml::Element& element, ChildLimit limit);

} // namespace kiv::gui::component
