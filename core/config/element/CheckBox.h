#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// A labelled check box bound to a bool of the tool.
class CheckBox : public Node {
public:
    CheckBox(int id, const std::string& label, const std::string& tooltip, bool* value,
             CInterface::Callback* callback);

    void updateComponents() override;
    // An item holding "1" or "0".
    util::xml::Element getProfile() const override;
    void setProfile(const util::xml::Element& profile) override;
    // 1.0 when set, else 0.0.
    double _getParameter() override;
    // Any number but zero sets the box; a NaN sets it too.
    void _setParameter(double newValue) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    gui::Component* _createComponent() override;

    // The label row with the "checkbox" control.
    util::xml::Element getLayout() const;

private:
    // The tool's; never null.
    bool* value;
};

} // namespace kiv::mrl::core::configadaptor::element
