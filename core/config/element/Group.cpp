#include "config/element/Group.h"

#include "config/PanelLayout.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;

namespace {

const char* const groupFrame = "<group><list><label/><border><list id=\"1\"/></border></list></group>";
constexpr int innerListID = 1;

} // namespace

Group::Group(int id, const std::string& label, const std::string& tooltip)
    : Node(id, label, tooltip, nullptr) {}

void Group::updateComponents() {
    updateChildComponents();
}

Element Group::getProfile() const {
    Element group = util::xml::Tag("group");
    group.setAttribute("id", std::to_string(id));
    group.setAttribute("label", label);
    appendChildProfiles(group);
    return group;
}

void Group::setProfile(const Element& profile) {
    int testedID = -1;
    util::xml::DataInterface_Const(profile).extractAttribute("id", testedID);
    if (testedID != -1 && testedID != id) {
        return;
    }
    for (int index = 0; index < profile.findCount("group"); ++index) {
        setChildProfiles(profile.find("group", index));
    }
}

gui::Component* Group::_createComponent() {
    gui::Component* box = panellayout::build(getLayout());
    if (box == nullptr) {
        return nullptr;
    }
    gui::Component* inner = box->find(innerListID);
    if (inner == nullptr) {
        return box;
    }
    buildChildComponents(*inner);
    // Once built, id 1 must lead to the element that bears it, not to this list.
    inner->setID(-1);
    return box;
}

Element Group::getLayout() const {
    Element box(groupFrame);
    box.setAttribute("label", label);
    box.setAttribute("id", std::to_string(id));
    box.setAttribute("valign", "top");
    box.setAttribute("padding", "5 0 0 0");
    box.setAttribute("desiredwidth", "500");
    Element& column = box.find("list");
    column.setAttribute("type", "vertical");
    if (!tooltip.empty()) {
        Element& description = column.find("label");
        description.setAttribute("label", tooltip);
        description.setAttribute("enabled", "no");
        description.setAttribute("minheight", "30");
        description.setAttribute("minwidth", "30");
    }
    Element& frame = column.find("border");
    frame.setAttribute("style", "none");
    frame.setAttribute("padding", "0 15 0 0");
    return box;
}

} // namespace kiv::mrl::core::configadaptor::element
