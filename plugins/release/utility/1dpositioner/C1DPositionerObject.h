#pragma once

#include "actuator/CActuatorObject.h"

namespace kiv::mrl::addon {

// "1DPositioner": one channel moves the actuator along its cage's -z axis.
class C1DPositionerObject : public CActuatorObject {
public:
    explicit C1DPositionerObject(CreateParam* param)
        : CActuatorObject(param, ActuatorFamilyMember{ActuatorKind::Positioner}) {}

protected:
    ~C1DPositionerObject() override = default;
};

} // namespace kiv::mrl::addon
