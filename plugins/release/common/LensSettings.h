#pragma once

#include "sdk/CInterface.h"

namespace kiv::mrl {
class CNode;
}

namespace kiv::mrl::addon {

// A camera tool's field of view (degrees) and target distance as its panel edits them, each with
// the value last written to the camera's lens, so that a take writes only what changed.
struct LensSettings {
    double dFieldOfView = 0;
    double dFieldOfViewWritten = 0;
    double dTargetDistance = 0;
    double dTargetDistanceWritten = 0;

    // Both values, as shown and as written, from the camera's lens at t; unchanged without a lens.
    void read(CInterface& host, CNode* camera, double t);
    // Writes to the lens at t the values that changed since they were last written.
    void write(CInterface& host, CNode* camera, double t);
    // The panel's spinners "Field Of View" and "Target Distance", published as input properties.
    void addSpinners(CInterface& panel);
};

} // namespace kiv::mrl::addon
