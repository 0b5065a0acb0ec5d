#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// The top of a tool's configuration tree; its panel is a scroll area listing the top-level
// elements one under the other, and its profile is the whole "configprofile".
class Root : public Node {
public:
    Root();

    void updateComponents() override;
    // A "configprofile" of version "2.0" without a name, holding the children's shares in order.
    util::xml::Element getProfile() const override;
    // Takes a whole profile of any version; older ones are converted first.
    void setProfile(const util::xml::Element& profile) override;
    gui::Component* _createComponent() override;

    // The layout of the panel's frame, before the children's parts are added.
    util::xml::Element getLayout() const;
};

} // namespace kiv::mrl::core::configadaptor::element
