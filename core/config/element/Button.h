#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// A push button whose click, like setting its parameter to any number, calls the tool's callback
// with the button's label inside an undo bracket; it holds no value.
class Button : public Node {
public:
    Button(int id, const std::string& label, const std::string& tooltip, CInterface::Callback* callback);

    void updateComponents() override {}
    util::xml::Element getProfile() const override { return util::xml::Element(); }
    void setProfile(const util::xml::Element&) override {}
    // A press; the number is ignored.
    void _setParameter(double newValue) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    gui::Component* _createComponent() override;

    util::xml::Element getLayout() const;
};

} // namespace kiv::mrl::core::configadaptor::element
