// The recorded state of the vehicle: what a take keys every frame, cuts back at its start, keeps
// for undo, and reads back when a later take continues from the middle of it.
#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/CVariableModUndo.h"

#include <algorithm>
#include <type_traits>

namespace kiv::mrl::addon {

template <typename Visit> void CCarCamObject::visitChannels(std::size_t wheels, Visit visit) {
    constexpr ChannelRule fromStart{Cut::AtStart, false, Restore::Always};
    constexpr ChannelRule afterStart{Cut::AfterStart, false, Restore::Always};
    constexpr ChannelRule followMode{Cut::AtStart, true, Restore::InAutonomousMode};
    constexpr ChannelRule filterOfFollowMode{Cut::AtStart, true, Restore::Always};
    // A continuing take starts the gravity filter from the ground base plane instead.
    constexpr ChannelRule gravityFilter{Cut::AfterStart, false, Restore::Never};
    CCarCam& car = cCarCam;
    CCarBody& body = car.cCarBody;
    const auto filtered = [&car](CCarCam::InputIndex input) { return &car.pcInput[input].dFiltered; };

    visit(ancCarCamcCarBodyfRelYPos, &body.fRelYPos, afterStart);
    visit(ancCarCamcCarBodyfRelXAng, &body.fRelXAng, afterStart);
    visit(ancCarCamcCarBodyfRelZAng, &body.fRelZAng, afterStart);
    visit(ancCarCamcCarBodyfRelYVel, &body.fRelYVel, afterStart);
    visit(ancCarCamcCarBodyfRelXAngVel, &body.fRelXAngVel, afterStart);
    visit(ancCarCamcCarBodyfRelZAngVel, &body.fRelZAngVel, afterStart);
    visit(anFollowCamFilterMem, &cFollowCamNode.qTransFilterMem, fromStart);
    visit(ancCarCampcInput_STEERING_WHEEL, filtered(CCarCam::STEERING_WHEEL), fromStart);
    visit(ancCarCampcInput_GAS_PEDAL, filtered(CCarCam::GAS_PEDAL), fromStart);
    visit(ancCarCampcInput_GAS_PEDAL_inp_prev, &car.dGasInputPrev, fromStart);
    visit(ancCarCambIsReverseVelAbsBraking, &car.bIsReverseVelAbsBraking, fromStart);
    visit(ancCarCamvSkidBrakePosIncr, &car.vSkidBrakePosIncr, fromStart);
    visit(ancCarCamdSkidBrakeLocalYawIncr, &car.dSkidBrakeLocalYawIncr, fromStart);
    visit(ancCarCampcInput_BOOSTER, filtered(CCarCam::BOOSTER), fromStart);
    for (std::size_t i = 0; i < std::min<std::size_t>(wheels, CCarCam::WHEEL_COUNT); ++i) {
        CWheel& wheel = car.pcWheel[i];
        CWheelNode* node = i < vWheelNodes.size() ? &vWheelNodes[i] : nullptr;
        visit(ancCarCampcWheelfSuspZeroDiff[i], &wheel.fSuspZeroDiff, afterStart);
        visit(ancCarCampcWheelfSuspZeroDiff_prev[i], &wheel.fSuspZeroDiff_prev, afterStart);
        visit(ancCarCampcWheelpfTotalPitch[i], &wheel.pfTotalPitch, afterStart);
        visit(ancWheelNodeCurrDelta[i], node ? &node->CurrDelta : nullptr, afterStart);
        visit(ancWheelNodeCurrDeltaW[i], node ? &node->CurrDeltaW : nullptr, afterStart);
        visit(andWheelGroundNormalDiff[i], &wheel.dGroundHeight, afterStart);
    }
    visit(ancCarCamqTransCarAbsIncr, &car.qTransCarAbsIncr, afterStart);
    visit(ancCarCampcInput_SKID_BRAKE, filtered(CCarCam::SKID_BRAKE), fromStart);
    visit(ancCarCambSkidBreakingOn, &car.bSkidBreakingOn, fromStart);
    visit(ancCarCambSkidBreakingOnDisableFeatures, &car.bSkidBreakingOnDisableFeatures, fromStart);
    visit(ancCarCambSkidFirstTime, &car.bSkidFirstTime, fromStart);
    visit(ancCarCampcInput_SKIDDING, filtered(CCarCam::SKIDDING), fromStart);
    visit(ancCarCampcInput_BURNOUT, filtered(CCarCam::BURNOUT), fromStart);
    visit(ancCarCambSkiddingOn, &car.bSkiddingOn, fromStart);
    visit(ancCarCamfSkidWantedGasPedalValue, &car.fSkidWantedGasPedalValue, fromStart);
    visit(cCarCamdWantedSkiddingValue, &car.dWantedSkiddingValue, afterStart);
    visit(cCarCamdInputFilterMem, &car.dInputFilterMem, filterOfFollowMode);
    visit(cCarCamdGasPedalInputFilterMem, &car.dGasPedalInputFilterMem, filterOfFollowMode);
    visit(andFollowAccMem, &dFollowAccMem, followMode);
    visit(andAutoSteeringValueMem, &dAutoSteeringValueMem, followMode);
    visit(anvAcceleration, &car.vAcceleration, afterStart);
    visit(ancCarCamfCarLocalYawIncr, &car.fCarLocalYawIncr, fromStart);
    visit(anQGravityFilterMem, &car.qAirFilterMem, gravityFilter);
    visit(anbCarInTheAir, &car.bCarInTheAir, afterStart);
    visit(ancCarCamrandomValue_gravelShake, &car.randomValue_gravelShake, fromStart);
    visit(ancCarCamrandomValue_burnout, &car.randomValue_burnout, fromStart);
    visit(ancCarCamrandomValue_steeringNoise, &car.randomValue_steeringNoise, fromStart);
}

// Made for all four wheels whether or not they exist, so that an undo gives back every key.
void CCarCamObject::addChannelUndoRecords() {
    visitChannels(CCarCam::WHEEL_COUNT, [this](auto& channel, auto*, ChannelRule) {
        host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(channel)>>(channel));
    });
}

// Frame times reached by different sums of steps differ in their last bits, so the cut lies half a
// step before t, or half a step after it. A continuing take read its start state from the keys at t:
// they all stay, or a re-simulation from t would blend the earlier key before t with this take's
// first key instead.
void CCarCamObject::truncateChannels(double t, bool continuing) {
    const double halfStep = host->getStepLength() / 2;
    visitChannels(vWheelNodes.size(), [halfStep, t, continuing](auto& channel, auto*, ChannelRule rule) {
        channel.truncate(rule.cut == Cut::AtStart && !continuing ? t - halfStep : t + halfStep);
    });
}

void CCarCamObject::keyChannels(double t) {
    const bool autonomous = cCarCam.bAutonomousMode;
    visitChannels(vWheelNodes.size(), [autonomous, t](auto& channel, auto* value, ChannelRule rule) {
        if (value && (autonomous || !rule.autonomousOnly)) {
            channel.set(t, *value);
        }
    });
}

void CCarCamObject::restoreChannels(double t) {
    const bool autonomous = cCarCam.bAutonomousMode;
    visitChannels(vWheelNodes.size(), [autonomous, t](auto& channel, auto* value, ChannelRule rule) {
        const bool restored =
            rule.restore == Restore::Always || (rule.restore == Restore::InAutonomousMode && autonomous);
        if (value && restored) {
            *value = channel(t);
        }
    });
}

} // namespace kiv::mrl::addon
