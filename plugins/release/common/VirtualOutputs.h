#pragma once

#include "sdk/CInterface.h"

#include "kiv/unidevice/Control.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// Values a tool publishes as controls of its instance's virtual device, which other tools' inputs
// bind like controller inputs.

// One output: where the tool keeps the control, its label and its control type.
struct OutputSlot {
    unidevice::Control** control;
    std::string label;
    int type;
};

// Publishes the outputs in order, each starting at 0, when the host offers extension 41;
// otherwise every control stays null and the tool works without outputs.
void publishOutputs(CInterface& host, const std::vector<OutputSlot>& outputs);

// One change step of the output: its value becomes the previous one and value the current one.
// Nothing for an output that was not published.
void writeOutput(unidevice::Control* output, double value);

// Writes the control when it is one of the tool's outputs, with the value valueOf(position) of its
// position among them; any other control, or null, is left alone.
template <std::size_t count, typename ValueOf>
void writeOwnOutput(const std::array<unidevice::Control*, count>& outputs, const void* control, ValueOf valueOf) {
    for (std::size_t position = 0; control && position < count; ++position) {
        if (outputs[position] == control) {
            writeOutput(outputs[position], valueOf(position));
            return;
        }
    }
}

// Where the value lies between the limits, 0 at the minimum to 1 at the maximum and clamped to
// that; limits in reverse order run the other way. Equal limits give 1 from the limit up, else 0.
double inLimitsOf(double value, double minimum, double maximum);

// 1 when the value lies strictly above the limit, else 0.
inline double triggerAbove(double value, double limit) {
    return value > limit ? 1.0 : 0.0;
}

} // namespace kiv::mrl::addon
