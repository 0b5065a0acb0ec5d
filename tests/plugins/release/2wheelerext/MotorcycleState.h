/*
 * Flattens a model's motion state into plain doubles, so that two states can be compared number by
 * number. The lambdas all end in one append to the same vector, so the order of the calls is the
 * layout, and a value inserted anywhere shifts the index of each later one. The result is a copy
 * that later changes to the model don't alter.
 */
#pragma once

#include "2wheelerext/CMotorcycleCam.h"

#include <vector>

namespace kiv::mrl::addon::test {

// Every number of the model's motion state, in a fixed order: the poses, the body, the wheels, the
// inputs, the suspension values in use and the filter memories.
inline std::vector<double> motionStateOf(const CMotorcycleCam& bike) {
    std::vector<double> state;
    // The comma fold appends its arguments left to right, which keeps the written order; the cast
    // turns a flag into 0 or 1.
    const auto add = [&state](auto... values) { (state.push_back(static_cast<double>(values)), ...); };
    const auto addVector = [&add](const util::Vector3<double>& v) { add(v.x, v.y, v.z); };
    const auto addQuat = [&add](const util::Quat<double>& q) { add(q.x, q.y, q.z, q.w); };
    // Seven numbers: the translation's x, y, z, then the rotation's x, y, z, w.
    const auto addTransform = [&](const util::QTransform<double>& t) {
        addVector(t.translation);
        addQuat(t.rotation);
    };
    addVector(bike.vAcceleration);
    add(bike.dWantedSkiddingValue);
    addVector(bike.vWantedTransIncr);
    addTransform(bike.qTransMotorcycleBase);
    addVector(bike.vBaseAcceleration);
    addVector(bike.vLocalAcceleration);
    add(bike.dVelocity, bike.dSteeringAngle, bike.fMotorcycleLocalYawIncr, bike.dTurnRefZ);
    add(bike.dBaseFrontStiffness, bike.dBaseRearStiffness, bike.dBaseFrontDamping, bike.dBaseRearDamping);
    add(bike.dABSStepDecrement, bike.bABSFirstStep, bike.dPrevSteeringValue, bike.fTiltAngle);
    addQuat(bike.qTilt);
    add(bike.bBoosterOn, bike.bJustLanded, bike.bFullyAirborne, bike.bBurnoutReleased, bike.bSkiddingOn,
        bike.bSkidInputReleased, bike.bInAir, bike.bOnGround, bike.bBoosterStiffened);
    addTransform(bike.qTransMotorcycleBaseAbsIncr);
    addTransform(bike.qTransPrevAbsIncr);
    addTransform(bike.qTransMotorcycleBasePrev);
    addQuat(bike.qFlightFilter);
    add(bike.dInputFilterMem, bike.dGasPedalInputFilterMem);
    add(bike.dFrontStiffnessEff, bike.dFrontDampingEff, bike.dRearStiffnessEff, bike.dRearDampingEff);
    // 76 numbers stand before this loop, so the first input's value has index 76 and its filtered
    // value 77.
    for (const CMotorcycleCam::CInput& input : bike.pcInput) {
        add(input.dValue, input.dFiltered);
    }
    addTransform(bike.qTransBodyRel);
    addTransform(bike.qTransBodyAbs);
    const CMotorcycleCam::CMotorcycleBody& body = bike.cMotorcycleBody;
    add(body.fRelYPos, body.fRelYVel, body.fRelZPos, body.fRelZVel, body.fRelXAng, body.fRelXAngVel);
    // Each wheel takes 37 numbers: 2 for the suspension, 21 for three transforms, 6 for two
    // contact points and 8 more.
    for (const CMotorcycleCam::CWheel& wheel : bike.pcWheel) {
        add(wheel.dSuspForce, wheel.dSuspIntegral);
        addTransform(wheel.qTrans);
        addTransform(wheel.qTransPrev);
        addTransform(wheel.qTransRel);
        addVector(wheel.vContact);
        addVector(wheel.vContactPrev);
        add(wheel.fSuspZeroDiff, wheel.fSuspZeroDiffPrev, wheel.pfTotalPitch, wheel.dPitchIncr, wheel.dSteer,
            wheel.dSteerPrev, wheel.dGravelMem, wheel.dGravelTarget);
    }
    return state;
}

} // namespace kiv::mrl::addon::test
