#pragma once

#include "kiv/util/AbstractFactory.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/xml/Element.h"

namespace kiv::gui {

class Component;

// What a component paints behind its widget. Owned by the component that holds it and released
// through destroyMe; the kinds are built by the background registry from a "background" element.
class Background : public util::DynamicObject, public util::AbstractFactory<Background> {
public:
    // Fills the whole widget of the component; runs inside the widget's paint event.
    virtual void paint(Component* component) = 0;
    // The "background" element that builds this background again.
    virtual util::xml::Element serialize() const = 0;
};

} // namespace kiv::gui
