#pragma once

#include "common/PanelDeclaration.h"

#include <string>

namespace kiv::mrl::addon {

// What the panels of the two-wheeler and the crawler show alike.

// The velocity fields of the "Gauges" group.
struct VelocityGauges {
    double* initialVelocity;
    double* conversionMultiplier;
    double* currentVelocity;
    double* currentVelocityPercent;
};

// The group "Gauges": the initial velocity, the read-out multiplier and the two velocity gauges.
void declareVelocityGauges(PanelDeclaration& panel, const VelocityGauges& gauges);

// The two spinners of one input in the group "Input Property Parameters": its response factor and
// its maximum up to largest, labelled and explained after the input.
void declareInputSpinnerPair(PanelDeclaration& panel, const std::string& name, const std::string& description,
                             double* responseFactor, double* maximum, double largest);

extern const char* const alignWheelCenterHelp;
extern const char* const degreesPerRayHelp;
extern const char* const rayMultiplierHelp;
extern const char* const edgeRaysHelp;

} // namespace kiv::mrl::addon
