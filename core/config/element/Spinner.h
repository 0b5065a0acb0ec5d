#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// A labelled number field bound to a double of the tool. The user's value is stored when editing
// finishes (or Return or Enter is pressed), not while the value is being stepped.
class Spinner : public Node {
public:
    Spinner(int id, const std::string& label, const std::string& tooltip, double* value, double min,
            double max, double step, int triggerLength, CInterface::Callback* callback);

    void updateComponents() override;
    // An item of type "blob": Base64 of the double's eight bytes, so the value comes back exactly.
    util::xml::Element getProfile() const override;
    void setProfile(const util::xml::Element& profile) override;
    double _getParameter() override;
    std::optional<std::string> holdToRange() override;
    void _setParameter(double newValue) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    gui::Component* _createComponent() override;

    // The label row with the "spinner" control.
    util::xml::Element getLayout() const;

private:
    double min;
    double max;
    double step;
    int triggerLength;
    // The tool's; never null.
    double* value;
    // What the tool held when it declared the item: a tool may start outside the range the user
    // can set, and reloading that value is no fault of the saved data.
    double declared;
};

} // namespace kiv::mrl::core::configadaptor::element
