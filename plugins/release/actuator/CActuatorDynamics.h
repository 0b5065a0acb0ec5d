#pragma once

#include "actuator/CActuatorFamily.h"
#include "actuator/CInputChannel.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <vector>

namespace kiv::mrl::addon {

// The motion of an actuator tool: its channels' filters and the pose they give the actuator
// relative to its cage. The pose is an absolute function of the filtered values, not a velocity:
// channels that settle at 0 bring the actuator back to the cage's origin and axes.
class CActuatorDynamics {
public:
    explicit CActuatorDynamics(const ActuatorFamilyMember& member);

    // One filter step of every channel over dt seconds.
    void fnFilterInputValues(double dt);
    // Every channel's filtered value becomes 0; the rest of its state stays.
    void fnResetFilteredInputValues();
    // The pose the filtered values give becomes the current one. Neither step length changes it.
    void fnMoveCamOneStep(double dt, double dtFeatures);
    // The pose becomes the current one, as a step does.
    void fnPushPose(const util::QTransform<double>& pose);

    const util::QTransform<double>& currentPose() const { return aStateRing[pCurrentState]; }
    // The actuator's transform relative to the cage: the pose's rotation, not normalised, with its
    // translation; for the scaler a diagonal of the three scale factors.
    util::Matrix<double> actuatorTransform() const;

    ActuatorFamilyMember member;
    // Never resized: the panel keeps the addresses of their settings.
    std::vector<CInputChannel> pcInput;
    // The current pose and the two before it, in a ring.
    std::array<util::QTransform<double>, 3> aStateRing;
    std::size_t pCurrentState = 0;
    std::size_t pNextState = 2;
    // What the channels demanded at the last step: translations, or the scaler's factors, and the
    // angles about x, y and z in radians.
    util::Vector3<double> vChannelTranslation;
    util::Vector3<double> vChannelRotation;
};

} // namespace kiv::mrl::addon
