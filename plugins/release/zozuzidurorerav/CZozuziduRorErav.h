#pragma once

#include "observer/CZodorazoRiv.h"

namespace kiv::mrl::addon {

// The motion model of the free observer camera: the observer camera's, with the first five inputs
// named for what they move, and a start that continues no roll, since the free camera has no roll
// input. It adds no data, so the tool object keeps it as the observer's model.
class CZozuziduRorErav : public CZodorazoRiv {
public:
    // The inputs the free camera registers, the first ones of the table.
    static constexpr int REGISTERED_INPUTS = PITCH_SPEED + 1;

    CZozuziduRorErav();
};

static_assert(sizeof(CZozuziduRorErav) == sizeof(CZodorazoRiv), "the free model is the observer's model");

} // namespace kiv::mrl::addon
