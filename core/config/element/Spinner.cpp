#include "config/element/Spinner.h"

#include "config/BoundControls.h"
#include "config/PanelLayout.h"
#include "config/ProfileItem.h"

#include "kiv/gui/componentinterface/Spinner.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;
using SpinnerControl = gui::componentinterface::Spinner;

// Profiles carry the double's bytes in little-endian order, which is the order they lie in here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "profile blobs are little-endian");

Spinner::Spinner(int id, const std::string& label, const std::string& tooltip, double* value, double min,
                 double max, double step, int triggerLength, CInterface::Callback* callback)
    : Node(id, label, tooltip, callback), min(min), max(max), step(step), triggerLength(triggerLength),
      value(value), declared(*value) {}

void Spinner::updateComponents() {
    boundcontrols::showInEach<SpinnerControl>(*this,
                                              [this](SpinnerControl& control) { control.setValue(*value); });
}

Element Spinner::getProfile() const {
    return profileitem::makeBlob(id, label, *value);
}

void Spinner::setProfile(const Element& profile) {
    if (profileitem::apply(profile, id, label, *value)) {
        updateComponents();
    }
}

std::optional<std::string> Spinner::holdToRange() {
    const double was = *value;
    const double held = std::isnan(was) ? std::clamp(0.0, min, max) : std::clamp(was, min, max);
    if (!std::isnan(was) && (held == was || was == declared)) {
        return std::nullopt;
    }
    *value = held;
    updateComponents();
    return heldText(label, was, held);
}

double Spinner::_getParameter() {
    return *value;
}

void Spinner::_setParameter(double newValue) {
    *value = newValue;
}

void Spinner::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == SpinnerControl::EditFinished) {
        afterUserEdit(boundcontrols::readSender<SpinnerControl>(
            message, [this](SpinnerControl& control) { *value = control.getValue(); }));
    }
    Node::onMessage(message, broadcast);
}

gui::Component* Spinner::_createComponent() {
    return panellayout::buildControl(*this, getLayout());
}

Element Spinner::getLayout() const {
    Element control = util::xml::Tag("spinner");
    panellayout::addControlSize(control);
    control.setAttribute("id", std::to_string(id));
    panellayout::setNumber(control, "min", min);
    panellayout::setNumber(control, "max", max);
    panellayout::setNumber(control, "step", step);
    panellayout::setNumber(control, "triggerlength", triggerLength);
    panellayout::setNumber(control, "defaultvalue", *value);
    control << panellayout::tooltip(tooltip);
    return panellayout::labelRow(label, tooltip, control);
}

} // namespace kiv::mrl::core::configadaptor::element
