#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"

#include <array>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// The number of wanted states a state tool offers, each chosen by one input.
constexpr int wantedStateCount = 10;

using WantedStateInputs = std::array<unidevice::Property*, wantedStateCount>;

// State i's name, of its input as of its node: two digits, then "WantedState".
std::string wantedStateName(int i);

// Registers, for states 1 to 10 in order, the input named after the state, open to every kind of
// control.
void registerWantedStateInputs(CInterface& host, WantedStateInputs& inputs);

// Keys, at t, the state the highest-numbered input held above 0.5 asks for, when it is not already
// the one asked for there: inputs held together key their highest state once. Inputs not yet
// registered ask for nothing.
void keyAskedState(const WantedStateInputs& inputs, util::AVar_Latest<unsigned char>& asked, double t);

// The first stage's memory a state tool keys at every updated frame.
using FirstStageMemory = util::AVar_Nearest<util::QTransform<double>>;

// What a take starting at t does to both keyed values: an undo record for each, then every key
// from t plus one step on removed, so the take resumes from the history before it.
void startTakeOf(CInterface& host, util::AVar_Latest<unsigned char>& asked, FirstStageMemory& memory, double t);

} // namespace kiv::mrl::addon
