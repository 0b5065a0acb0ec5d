#pragma once

#include "actuator/CActuatorObject.h"

namespace kiv::mrl::addon {

// "RazuzeDorovIder": six channels move and turn the actuator in its cage, and a camera rides on it.
class CRazuzeDorovIderObject : public CActuatorObject {
public:
    explicit CRazuzeDorovIderObject(CreateParam* param)
        : CActuatorObject(param, ActuatorFamilyMember{ActuatorKind::Link}) {}

protected:
    ~CRazuzeDorovIderObject() override = default;
};

} // namespace kiv::mrl::addon
