#pragma once

#include "actuator/CActuatorObject.h"

namespace kiv::mrl::addon {

// "1DRotator": one channel turns the actuator about its cage's z axis.
class C1DRotatorObject : public CActuatorObject {
public:
    explicit C1DRotatorObject(CreateParam* param)
        : CActuatorObject(param, ActuatorFamilyMember{ActuatorKind::Rotator}) {}

protected:
    ~C1DRotatorObject() override = default;
};

} // namespace kiv::mrl::addon
