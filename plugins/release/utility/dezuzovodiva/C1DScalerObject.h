#pragma once

#include "actuator/CActuatorObject.h"

namespace kiv::mrl::addon {

// "DezuzoVodiva": three channels scale the actuator along its axes, never below their minima.
class C1DScalerObject : public CActuatorObject {
public:
    explicit C1DScalerObject(CreateParam* param)
        : CActuatorObject(param, ActuatorFamilyMember{ActuatorKind::Scaler}) {}

protected:
    ~C1DScalerObject() override = default;
};

} // namespace kiv::mrl::addon
