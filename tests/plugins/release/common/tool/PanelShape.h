#pragma once

#include "config/Node.h"

#include "kiv/util/xml/Element.h"

#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

using PanelElement = core::configadaptor::Node;

// "label:id" for each element below node, depth first, groups holding their children in brackets.
inline std::string shapeOf(const PanelElement& node) {
    std::string shape;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const PanelElement* child = node.getChild(index);
        shape += (shape.empty() ? "" : " ") + child->getLabel() + ":" + std::to_string(child->getID());
        if (child->getChildCount() > 0) {
            shape += " [" + shapeOf(*child) + "]";
        }
    }
    return shape;
}

// The elements below node that hold no others, by their label.
inline std::map<std::string, const PanelElement*> elementsOf(const PanelElement& node) {
    std::map<std::string, const PanelElement*> elements;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const PanelElement* child = node.getChild(index);
        if (child->getChildCount() > 0) {
            elements.merge(elementsOf(*child));
        } else {
            elements[child->getLabel()] = child;
        }
    }
    return elements;
}

// The values of a configuration profile by element label, as its items hold them.
inline std::map<std::string, std::string> itemsOf(const util::xml::Element& profile) {
    std::map<std::string, std::string> items;
    for (int index = 0; index < profile.findCount("group"); ++index) {
        const util::xml::Element& group = profile.find("group", index);
        for (int item = 0; item < group.findCount("item"); ++item) {
            items[group.find("item", item).getAttribute("label")] = group.find("item", item).getText();
        }
    }
    return items;
}

} // namespace kiv::mrl::addon::test
