#pragma once

#include "config/Node.h"

namespace kiv::mrl::core::configadaptor::element {

// A labelled whole-number field bound to an int of the tool. Every change of the control's value
// is stored, truncated toward zero, including the changes a refresh makes.
class Spinner_Int : public Node {
public:
    Spinner_Int(int id, const std::string& label, const std::string& tooltip, int* value, int min, int max,
                int step, int triggerLength, CInterface::Callback* callback);

    void updateComponents() override;
    // An item holding the value in decimal.
    util::xml::Element getProfile() const override;
    void setProfile(const util::xml::Element& profile) override;
    double _getParameter() override;
    std::optional<std::string> holdToRange() override;
    // Truncated toward zero and held to the range of int; a NaN changes nothing.
    void _setParameter(double newValue) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    gui::Component* _createComponent() override;

    // The label row with the "spinner" control showing no decimals.
    util::xml::Element getLayout() const;

private:
    int min;
    int max;
    int step;
    int triggerLength;
    // The tool's; never null.
    int* value;
    // What the tool held when it declared the item: a tool may start outside the range the user
    // can set, and reloading that value is no fault of the saved data.
    int declared;
};

} // namespace kiv::mrl::core::configadaptor::element
