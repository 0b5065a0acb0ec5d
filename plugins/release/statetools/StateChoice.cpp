/*
 * Turns the numbered wanted-state inputs into one keyed state number and prepares that key track
 * and the first-stage memory for a new take. Name, slot and keyed value all come from the same
 * number, which counts from 1.
 */
#include "statetools/StateChoice.h"

#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <cstdio>

namespace kiv::mrl::addon {

namespace {

// An input asks for its state while its value is above this.
constexpr double askingValue = 0.5;

constexpr int anyControl = unidevice::Control::TYPE_BINARY | unidevice::Control::TYPE_TRINARY |
                           unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_INFINITE;

} // namespace

std::string wantedStateName(int i) {
    // Room for two digits and the terminator: 7 gives "07WantedState".
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", i);
    return digits + std::string("WantedState");
}

void registerWantedStateInputs(CInterface& host, WantedStateInputs& inputs) {
    for (int i = 1; i <= wantedStateCount; ++i) {
        inputs[static_cast<std::size_t>(i - 1)] = host.registerProperty(wantedStateName(i), anyControl);
    }
}

void keyAskedState(const WantedStateInputs& inputs, util::AVar_Latest<unsigned char>& asked, double t) {
    // Runs downward so that the highest asking number wins: with 2 and 5 both asking, 5 is keyed.
    // With none asking the last choice stands.
    for (int i = wantedStateCount; i >= 1; --i) {
        const unidevice::Property* input = inputs[static_cast<std::size_t>(i - 1)];
        if (input && input->get() > askingValue) {
            // Keys only a change, so a held input adds no key per call.
            if (asked(t) != i) {
                asked.set(t, static_cast<unsigned char>(i));
            }
            return;
        }
    }
}

void startTakeOf(CInterface& host, util::AVar_Latest<unsigned char>& asked, FirstStageMemory& memory, double t) {
    // Both undo records are created before truncate() alters the variables.
    host.addUndo(new CVariableModUndo<util::AVar_Latest<unsigned char>>(asked));
    host.addUndo(new CVariableModUndo<FirstStageMemory>(memory));
    const double kept = t + host.getStepLength();
    asked.truncate(kept);
    memory.truncate(kept);
}

} // namespace kiv::mrl::addon
