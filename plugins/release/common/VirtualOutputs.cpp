/*
 * Asks the host for one control per output slot, stores the returned pointer through the slot and
 * starts it at 0. Without the extension each pointer stays null, which writeOutput skips;
 * inLimitsOf scales a value to 0 to 1.
 */
#include "common/VirtualOutputs.h"

#include "sdk/ControlCreateParam.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>

namespace kiv::mrl::addon {

void publishOutputs(CInterface& host, const std::vector<OutputSlot>& outputs) {
    const bool offered = host.isSupported(ExtensionCode::PublishControl);
    for (const OutputSlot& output : outputs) {
        *output.control = nullptr;
        if (!offered) {
            continue;
        }
        ControlCreateParam request;
        request.name = output.label;
        request.index = 0;
        request.type = output.type;
        *output.control =
            reinterpret_cast<unidevice::Control*>(host.execute(ExtensionCode::PublishControl, &request));
        writeOutput(*output.control, 0.0);
    }
}

void writeOutput(unidevice::Control* output, double value) {
    if (output) {
        output->setValue(value);
    }
}

double inLimitsOf(double value, double minimum, double maximum) {
    const double range = maximum - minimum;
    if (range == 0) {
        return value >= maximum ? 1.0 : 0.0;
    }
    // Limits in reverse order work because the range turns negative too: value 2 with minimum 10
    // and maximum 0 gives 1 - (0 - 2) / -10 = 0.8.
    const double x = 1 - (maximum - value) / range;
    if (x > 1) {
        return 1.0;
    }
    // A value that is not a number gives 0, never reaching an output.
    return std::max(0.0, x);
}

} // namespace kiv::mrl::addon
