#pragma once

#include "airplanefree/CAeroFreeCam.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One free airplane ("AirplaneFree") in the scene: the reduced flight model with four inputs from
// devices, the animated values that keep its state over a take, named by their save keys, and the
// four percentages of its panel. The settings the extended airplane's panel offers exist here too,
// with their initial values, for the take and the save data.
class CAeroFreeCamObject : public CCamera, public CInterface::Callback {
public:
    template <typename T> using PerInput = std::array<T, AirplaneFlight::inputCount>;

    // A control surface: how far it turns per unit of its input.
    struct CControlSurface {
        std::string name;
        double dAngleMult = 0.3;
    };
    // The propeller.
    struct CPropeller {
        std::string name;
    };

    explicit CAeroFreeCamObject(CreateParam* param);
    CAeroFreeCamObject(const CAeroFreeCamObject&) = delete;
    CAeroFreeCamObject& operator=(const CAeroFreeCamObject&) = delete;

    // Registers the four inputs from devices and declares the four percentages; 0.
    int init() override;
    // Panel events as the extended airplane answers them.
    void onEvent(const std::string& label) override;
    // The maxima of "Throttle", "Elevate (Up/Down)" and "Turn (Right/Left)" and the "Weight" from
    // the percentages, so that changed percentages act from the next start on.
    void updateDefaultValues();

    CAeroFreeCam cAeroCam;
    PerInput<util::AVar_Linear<double>> ancAeroCampcInput;
    PerInput<util::AVar_Linear<double>> ancAeroCampcInputFilterMem;
    util::AVar_Linear<double> ancPropellerNodegetAngle;
    util::AVar_Linear<double> ancRudderNodegetAngle;
    util::AVar_Linear<double> ancElevatorNodegetAngle;
    util::AVar_Linear<double> ancAileronRightNodegetAngle;
    util::AVar_Linear<double> ancAileronLeftNodegetAngle;
    util::AVar_Nearest<util::Vector3<double>> ancAeroCamfnGetAccelerationMem;
    util::AVar_Nearest<util::QTransform<double>> ancFollowCamNodeqTransFilterMem;
    util::AVar_Linear<double> andYawInputFilterMem;
    util::AVar_Linear<double> andPitchInputFilterMem;
    util::AVar_Linear<double> andRollInputFilterMem;
    util::AVar_Linear<double> andForwBackwInputFilterMem;
    util::AVar_Linear<double> andFollowAccMem;
    util::AVar_Linear<double> andAutoSteeringValueMem;
    util::AVar_Linear<double> andRollDiffMem;
    util::AVar_Linear<double> andElevatorVectMem;
    util::AVar_Nearest<util::Quat<double>> anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR;
    util::AVar_Linear<double> ancAeroCampcInput_AFTERBURNER;
    PerInput<unidevice::Property*> pInputProperty{};
    CPropeller cPropellerNode{"Propeller"};
    CControlSurface cRudderNode{"Rudder"};
    CControlSurface cElevatorNode{"Elevator"};
    CControlSurface cAileronRightNode{"AileronRight"};
    CControlSurface cAileronLeftNode{"AileronLeft"};
    bool bRollWithTarget = false;
    double dCurrentVelocity = 0;
    double dCurrentVelocityPercent = 0;
    double dVelocityConversionMult = 3.6;
    double dInitialVelocity = 0;
    bool bRunning = false;
    double dFollowAccelerationMult = 1.0;
    double dIgnoreSphereRadius = 0.2;
    double dYawMultiplier = 2.0;
    double dPitchMultiplier = 2.0;
    double dRollMultiplier = 3.0;
    double dFollowAccMem = 0;
    double dFollowAccRespFact = 0.3;
    double dAutoSteeringValueMem = 0;
    double dRollDiffMem = 0;
    double dElevatorVectMem = 0;
    double dAutoSteeringValueRespFact = 0.5;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideCockpitCamera = true;
    bool bHideFollowCamera = true;
    bool bFollowCamAllDirections = false;
    bool bWireframeMode = false;
    bool bStartWithNonzeroInitialVelocity = true;
    bool bFirstTime = true;
    double dStartTime = 1.0;

protected:
    ~CAeroFreeCamObject() override = default;

private:
    void registerInputs();
};

} // namespace kiv::mrl::addon
