#pragma once

#include "config/Node.h"

#include <string>

namespace kiv::mrl::core::configadaptor::element {

// A text field bound to a string of the tool; the field carries its label itself.
class TextBox : public Node {
public:
    TextBox(int id, const std::string& label, const std::string& tooltip, std::string* value,
            CInterface::Callback* callback);

    void updateComponents() override;
    // An item of type "text" holding the text.
    util::xml::Element getProfile() const override;
    void setProfile(const util::xml::Element& profile) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    gui::Component* _createComponent() override;

    // A horizontal "list" holding the "textbox" control.
    util::xml::Element getLayout() const;

private:
    // The tool's; never null.
    std::string* value;
};

} // namespace kiv::mrl::core::configadaptor::element
