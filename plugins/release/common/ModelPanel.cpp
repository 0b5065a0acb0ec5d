/*
 * Publishes a model's inputs and settings to the host, as properties for controls and as panel
 * spinners. The spinners are given the addresses of the fields they edit, so a model's values
 * change in place. Input spinners carry no callback, while a setting's spinner names the tool as
 * its callback.
 */
#include "common/ModelPanel.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

namespace {

using unidevice::Control;

constexpr int axisTypes = Control::TYPE_TRINARY | Control::TYPE_FINITE | Control::TYPE_INFINITE;
// Buttons come on top of the axis types, so an input that accepts buttons still takes axes.
constexpr int axisOrButtonTypes = axisTypes | Control::TYPE_BINARY;
constexpr double responseExponent = 1.3;

} // namespace

unidevice::Property* registerInput(CInterface& host, const std::string& name, bool acceptsButtons) {
    unidevice::Property* property =
        host.registerProperty(name, acceptsButtons ? axisOrButtonTypes : axisTypes);
    // Without a property from the host, null is returned and lands in the caller's array at that
    // input's index.
    if (property) {
        property->exponent = responseExponent;
    }
    return property;
}

void registerInputs(CInterface& host, const FilteredInput* inputs, std::size_t count,
                    unidevice::Property** properties) {
    for (std::size_t index = 0; index < count; ++index) {
        properties[index] = registerInput(host, inputs[index].name, inputs[index].bAcceptsButtons);
    }
}

void addInputSpinners(CInterface& panel, FilteredInput* inputs, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        FilteredInput& input = inputs[index];
        // The name is also the tooltip: an input "Throttle" gives "Throttle Response Factor" and
        // "Throttle Maximum".
        const std::string responseFactor = input.name + " Response Factor";
        const std::string maximum = input.name + " Maximum";
        panel.addSpinner(responseFactor, responseFactor, &input.dResponseFactor, -1e16, 1, 0.001, 10, false,
                         nullptr, nullptr);
        panel.addSpinner(maximum, maximum, &input.dMaximum, -input.dMaximumBound, input.dMaximumBound, 0.001,
                         10, false, nullptr, nullptr);
    }
}

void addSettingSpinner(CInterface& panel, RangeSetting& setting, CInterface::Callback* tool) {
    panel.addSpinner(setting.name, setting.name, &setting.value, setting.minimum, setting.maximum, 0.001, 1,
                     true, nullptr, tool);
}

} // namespace kiv::mrl::addon
