/*
 * Loads a spinner's settings from its layout element, lets the owner change them, and writes back
 * those that differ from the initial values. The same initial constants initialise the fields and
 * decide what serialize() leaves out, so an omitted attribute reads back as the value it had.
 */
#include "kiv/gui/component/Spinner.h"

#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

// Written only when it differs from the value a spinner starts with.
template <typename T>
void writeUnlessInitial(util::xml::DataInterface& attributes, const std::string& name, T value, T initial) {
    // The comparison is exact, so even a tiny difference from the initial value gets written. Both
    // arguments share one type T, which keeps whole-number settings as int.
    if (value != initial) {
        attributes.setAttribute(name, value);
    }
}

} // namespace

Spinner::Spinner(const Element& element) : StdComponent(element) {
    const util::xml::DataInterface_Const attributes(element);
    // The fields already hold their initial values here, and each extraction works directly on its
    // field.
    attributes.extractAttribute("defaultvalue", defaultValue);
    attributes.extractAttribute("min", minimum);
    attributes.extractAttribute("max", maximum);
    attributes.extractAttribute("step", step);
    attributes.extractAttribute("decimals", decimals);
    attributes.extractAttribute("triggerlength", triggerLength);
}

std::string Spinner::getType() const {
    return "spinner";
}

Component::MessageSpace Spinner::getReservedMessageSpace() const {
    // The span starts at the number where the list box's ends, so widening either one would make
    // them overlap.
    return {0x4200, 0x4240};
}

Element Spinner::serialize() const {
    Element element = StdComponent::serialize();
    util::xml::DataInterface attributes(element);
    // Each line pairs a field with its own constant: a spinner changed only to a maximum of 10
    // writes "max" and none of the other five.
    writeUnlessInitial(attributes, "defaultvalue", defaultValue, initialDefaultValue);
    writeUnlessInitial(attributes, "min", minimum, initialMin);
    writeUnlessInitial(attributes, "max", maximum, initialMax);
    writeUnlessInitial(attributes, "step", step, initialStep);
    writeUnlessInitial(attributes, "decimals", decimals, initialDecimals);
    writeUnlessInitial(attributes, "triggerlength", triggerLength, initialTriggerLength);
    return element;
}

void* Spinner::_getInterfacePtr() {
    return static_cast<componentinterface::Spinner*>(this);
}

double Spinner::getMin() const {
    return minimum;
}

double Spinner::getMax() const {
    return maximum;
}

void Spinner::setMin(double newMin) {
    // Stored without touching the maximum, the default value or the step.
    minimum = newMin;
}

void Spinner::setMax(double newMax) {
    maximum = newMax;
}

double Spinner::getStep() const {
    return step;
}

void Spinner::setStep(double newStep) {
    step = newStep;
}

int Spinner::getTriggerLength() const {
    return triggerLength;
}

void Spinner::setTriggerLength(int pixels) {
    triggerLength = pixels;
}

int Spinner::getDecimals() const {
    return decimals;
}

void Spinner::setDecimals(int newDecimals) {
    decimals = newDecimals;
}

void Spinner::setDefaultValue(double value) {
    defaultValue = value;
}

double Spinner::getDefaultValue() const {
    return defaultValue;
}

} // namespace kiv::gui::component
