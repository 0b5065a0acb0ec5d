#include "config/element/Spinner_Int.h"

#include "config/BoundControls.h"
#include "config/PanelLayout.h"
#include "config/ProfileItem.h"

#include "kiv/gui/componentinterface/Spinner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;
using SpinnerControl = gui::componentinterface::Spinner;

namespace {

// A double beyond the range of int has no int to truncate to; it is held to the nearest end.
void storeTruncated(double number, int& target) {
    if (std::isnan(number)) {
        return;
    }
    const double lowest = std::numeric_limits<int>::min();
    const double highest = std::numeric_limits<int>::max();
    target = static_cast<int>(std::trunc(std::fmin(std::fmax(number, lowest), highest)));
}

} // namespace

Spinner_Int::Spinner_Int(int id, const std::string& label, const std::string& tooltip, int* value, int min,
                         int max, int step, int triggerLength, CInterface::Callback* callback)
    : Node(id, label, tooltip, callback), min(min), max(max), step(step), triggerLength(triggerLength),
      value(value), declared(*value) {}

void Spinner_Int::updateComponents() {
    boundcontrols::showInEach<SpinnerControl>(
        *this, [this](SpinnerControl& control) { control.setValue(static_cast<double>(*value)); });
}

Element Spinner_Int::getProfile() const {
    Element item = profileitem::make(id);
    item.setAttribute("label", label);
    item << util::xml::Text(std::to_string(*value));
    return item;
}

void Spinner_Int::setProfile(const Element& profile) {
    if (profileitem::apply(profile, id, label, *value)) {
        updateComponents();
    }
}

std::optional<std::string> Spinner_Int::holdToRange() {
    const int was = *value;
    const int held = std::clamp(was, min, max);
    if (held == was || was == declared) {
        return std::nullopt;
    }
    *value = held;
    updateComponents();
    return heldText(label, was, held);
}

double Spinner_Int::_getParameter() {
    return *value;
}

void Spinner_Int::_setParameter(double newValue) {
    storeTruncated(newValue, *value);
}

void Spinner_Int::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == SpinnerControl::EditFinished || message.code == SpinnerControl::ValueChanged) {
        afterUserEdit(boundcontrols::readSender<SpinnerControl>(
            message, [this](SpinnerControl& control) { storeTruncated(control.getValue(), *value); }));
    }
    Node::onMessage(message, broadcast);
}

gui::Component* Spinner_Int::_createComponent() {
    return panellayout::buildControl(*this, getLayout());
}

Element Spinner_Int::getLayout() const {
    Element control = util::xml::Tag("spinner");
    panellayout::addControlSize(control);
    control.setAttribute("id", std::to_string(id));
    control.setAttribute("decimals", "0");
    panellayout::setNumber(control, "min", min);
    panellayout::setNumber(control, "max", max);
    panellayout::setNumber(control, "step", step);
    panellayout::setNumber(control, "triggerlength", triggerLength);
    panellayout::setNumber(control, "defaultvalue", *value);
    control << panellayout::tooltip(tooltip);
    return panellayout::labelRow(label, tooltip, control);
}

} // namespace kiv::mrl::core::configadaptor::element
