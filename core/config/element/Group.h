#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// A titled box around the elements declared between beginGroup and endGroup; its tooltip is shown
// as a greyed line at the top of the box.
class Group : public Node {
public:
    Group(int id, const std::string& label, const std::string& tooltip);

    void updateComponents() override;
    // A "group" with the id and label, holding the children's shares in order.
    util::xml::Element getProfile() const override;
    // Offers every "group" child of the share to every child element.
    void setProfile(const util::xml::Element& profile) override;
    gui::Component* _createComponent() override;

    // The layout of the box, before the children's parts are added to its inner list (id 1).
    util::xml::Element getLayout() const;
};

} // namespace kiv::mrl::core::configadaptor::element
