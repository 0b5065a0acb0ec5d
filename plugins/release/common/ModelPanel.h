#pragma once

#include "common/FilteredInput.h"

#include "sdk/CInterface.h"

#include <array>
#include <cstddef>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// Registers one input as the instance's property: for axes, and for buttons too where it accepts
// them, with the response exponent 1.3.
unidevice::Property* registerInput(CInterface& host, const std::string& name, bool acceptsButtons);

// Registers the first count inputs as the instance's properties, in order: for axes, and for
// buttons too where the input accepts them, each with the response exponent 1.3; properties[i]
// receives input i's property.
void registerInputs(CInterface& host, const FilteredInput* inputs, std::size_t count,
                    unidevice::Property** properties);

template <std::size_t size>
void registerInputs(CInterface& host, const std::array<FilteredInput, size>& inputs,
                    std::array<unidevice::Property*, size>& properties, std::size_t count = size) {
    registerInputs(host, inputs.data(), count < size ? count : size, properties.data());
}

// The panel's spinners of each input in order: its name followed by " Response Factor" (at most 1)
// and by " Maximum" (within the input's bound either way).
void addInputSpinners(CInterface& panel, FilteredInput* inputs, std::size_t count);

template <std::size_t size>
void addInputSpinners(CInterface& panel, std::array<FilteredInput, size>& inputs) {
    addInputSpinners(panel, inputs.data(), size);
}

// The spinner of a model's setting, over the setting's own range, published as an input property
// ("Spinner: " and its name); a change reaches the tool.
void addSettingSpinner(CInterface& panel, RangeSetting& setting, CInterface::Callback* tool);

} // namespace kiv::mrl::addon
