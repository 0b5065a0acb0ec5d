#pragma once

#include "airplane/AirplaneFlight.h"
#include "airplane/AirplaneTool.h"

#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kiv::mrl::addon {

// A take of either airplane: its start afresh from the scene or on from the states keyed at the
// start time, its frames in sub-steps, its end and the read-outs outside a take. Tool is the tool
// object; both airplanes name its members alike. Besides them it offers:
// - visitChannels(visit): every recorded channel as visit(channel, value it keys, rule), in the
//   order of its undo record;
// - surfaceNodes(): the hinged surfaces a start prepares, in their order;
// - frameNodes(): the nodes a frame writes, in their order;
// - updateScaleFromScene(t).

// How a channel is cut at a take's start and whether it is keyed outside autonomous mode.
struct AirplaneChannelRule {
    bool cutBeforeStart;
    bool autonomousOnly;
};

namespace airplanechannel {
constexpr AirplaneChannelRule always{false, false};
constexpr AirplaneChannelRule autonomousOnly{false, true};
// The afterburner's key at the start is the one the first frame writes again.
constexpr AirplaneChannelRule fromStart{true, false};
} // namespace airplanechannel

// The thirty-nine channels both airplanes record, in the order of their undo records.
template <typename Tool, typename Visit> void visitAirplaneChannels(Tool& tool, Visit visit) {
    using namespace airplanechannel;
    auto& model = tool.cAeroCam;
    for (std::size_t i = 0; i < model.pcInput.size(); ++i) {
        visit(tool.ancAeroCampcInput[i], &model.pcInput[i].dValue, always);
        visit(tool.ancAeroCampcInputFilterMem[i], &model.pcInput[i].dFilterMem, always);
    }
    visit(tool.ancPropellerNodegetAngle, &tool.cPropellerNode.dAngle, always);
    visit(tool.ancRudderNodegetAngle, &tool.cRudderNode.dAngle, always);
    visit(tool.ancElevatorNodegetAngle, &tool.cElevatorNode.dAngle, always);
    visit(tool.ancAileronRightNodegetAngle, &tool.cAileronRightNode.dAngle, always);
    visit(tool.ancAileronLeftNodegetAngle, &tool.cAileronLeftNode.dAngle, always);
    visit(tool.ancAeroCamfnGetAccelerationMem, &model.vAccelerationMem, always);
    visit(tool.ancFollowCamNodeqTransFilterMem, &tool.cFollowCamNode.qTransFilterMem, always);
    visit(tool.andYawInputFilterMem, &model.dYawInputFilterMem, autonomousOnly);
    visit(tool.andPitchInputFilterMem, &model.dPitchInputFilterMem, autonomousOnly);
    visit(tool.andRollInputFilterMem, &model.dRollInputFilterMem, autonomousOnly);
    visit(tool.andForwBackwInputFilterMem, &model.dForwBackwInputFilterMem, autonomousOnly);
    visit(tool.andFollowAccMem, &tool.dFollowAccMem, autonomousOnly);
    visit(tool.andAutoSteeringValueMem, &tool.dAutoSteeringValueMem, autonomousOnly);
    visit(tool.andRollDiffMem, &tool.dRollDiffMem, autonomousOnly);
    visit(tool.andElevatorVectMem, &tool.dElevatorVectMem, autonomousOnly);
    visit(tool.anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR, &model.qRegulatorFilterMem, always);
    const auto afterBurner = static_cast<std::size_t>(model.inputRoles().afterBurner);
    visit(tool.ancAeroCampcInput_AFTERBURNER, &model.pcInput[afterBurner].dValue, fromStart);
}

// The rotation that is the same turn as reference's sign, so that the filters blend the short way.
util::Quat<double> alignedWith(const util::Quat<double>& rotation, const util::Quat<double>& reference);
// The heading of the rotation alone, its turn about the vertical axis.
util::Quat<double> headingOf(const util::Quat<double>& rotation);
// The sub-steps that frames from time 0 to t ran, so that a take's turbulence does not depend on
// how often it was flown before.
std::uint32_t innerStepsBefore(double t, double step, double innerStep);
// The forward speed a take starts with: the stick wins over the percentage, the percentage over the
// keyed motion; relative velocity mode switches all three off. forwardTravel: how far the body
// moved along its nose over travelTime before the start.
double initialAirplaneVelocity(const AirplaneFlight& model, double initialVelocityPercent,
                               double forwardTravel, double travelTime);

struct AirplaneReadOuts {
    double velocity;
    double percent;
};
// "Current Velocity" and "Current Velocity (% of max)" for a forward value; 0 below what is shown.
AirplaneReadOuts airplaneReadOuts(const AirplaneFlight& model, double forwardSpeed, double conversion);

template <typename Tool> void readAirplaneInputs(Tool& tool) {
    for (std::size_t i = 0; i < tool.pInputProperty.size(); ++i) {
        tool.cAeroCam.pcInput[i].dRawValue = tool.pInputProperty[i] ? tool.pInputProperty[i]->get() : 0;
    }
}

template <typename Tool> void airplaneScaleFromScene(Tool& tool, double t) {
    tool.cAeroCam.pcParam[AirplaneFlight::RelativeScale].dValue =
        tool.cPlaneBodyNode.getTransform(t).getScaleVector().x;
}

// A take begins afresh at or before the start time, and after "Initialize" or on a new tool.
template <typename Tool> void beginAirplaneTake(Tool& tool, double t) {
    tool.bRunning = true;
    if (t <= tool.dStartTime) {
        tool.dStartTime = t;
        tool.bFirstTime = true;
    }
}

namespace airplanetake {

template <typename Tool> double halfStepOf(const Tool& tool) {
    return tool.host->getStepLength() / 2;
}

template <typename Tool> void addUndoRecords(Tool& tool) {
    tool.visitChannels([&tool](auto& channel, auto*, AirplaneChannelRule) {
        tool.host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(channel)>>(channel));
    });
}

template <typename Tool> void restoreAutonomousStates(Tool& tool, double t) {
    const double halfStep = halfStepOf(tool);
    auto& model = tool.cAeroCam;
    model.dYawInputFilterMem = recordedAt(tool.andYawInputFilterMem, t, halfStep);
    model.dPitchInputFilterMem = recordedAt(tool.andPitchInputFilterMem, t, halfStep);
    model.dRollInputFilterMem = recordedAt(tool.andRollInputFilterMem, t, halfStep);
    model.dForwBackwInputFilterMem = recordedAt(tool.andForwBackwInputFilterMem, t, halfStep);
    tool.dFollowAccMem = recordedAt(tool.andFollowAccMem, t, halfStep);
    tool.dAutoSteeringValueMem = recordedAt(tool.andAutoSteeringValueMem, t, halfStep);
    tool.dRollDiffMem = recordedAt(tool.andRollDiffMem, t, halfStep);
    tool.dElevatorVectMem = recordedAt(tool.andElevatorVectMem, t, halfStep);
}

// The camera goes on from where it stands; a continuation's first filter stage from its key, turned
// to the same sign as the camera, which is turned to the airplane's.
template <typename Tool> void startFollowCamera(Tool& tool, double t) {
    auto& camera = tool.cFollowCamNode;
    camera.qTransOut = util::QTransform<double>(camera.getWorldTransform(t));
    if (tool.bFirstTime) {
        camera.qTransFilterMem = camera.qTransOut;
    } else {
        camera.qTransFilterMem = recordedAt(tool.ancFollowCamNodeqTransFilterMem, t, halfStepOf(tool));
        camera.qTransOut.rotation =
            alignedWith(camera.qTransOut.rotation, tool.cAeroCam.pcCurrentState->state.rotation);
        camera.qTransFilterMem.rotation =
            alignedWith(camera.qTransFilterMem.rotation, camera.qTransOut.rotation);
    }
    camera.qTransTarget = camera.qTransOut;
}

// Frame times reached by different sums of steps differ in their last bits, so the cut lies half a
// step before t, or half a step after it.
template <typename Tool> void truncateChannels(Tool& tool, double t) {
    const double halfStep = halfStepOf(tool);
    tool.visitChannels([halfStep, t](auto& channel, auto*, AirplaneChannelRule rule) {
        channel.truncate(rule.cutBeforeStart ? t - halfStep : t + halfStep);
    });
}

template <typename Tool> void keyChannels(Tool& tool, double t) {
    const bool autonomous = tool.cAeroCam.bAutonomousMode;
    tool.visitChannels([autonomous, t](auto& channel, auto* value, AirplaneChannelRule rule) {
        if (autonomous || !rule.autonomousOnly) {
            channel.set(t, *value);
        }
    });
}

// The surfaces show the live inputs plus the autonomous commands in input units; an input whose
// Maximum is 0 has no unit, and gets nothing added.
template <typename Tool> void addAutonomousCommandsToRawValues(Tool& tool) {
    auto& model = tool.cAeroCam;
    const AirplaneRoles& roles = model.inputRoles();
    const auto add = [&model](int index, double command) {
        AirplaneInput& input = model.pcInput[static_cast<std::size_t>(index)];
        if (input.dMaximum != 0) {
            input.dRawValue += command / input.dMaximum;
        }
    };
    model.pcInput[static_cast<std::size_t>(roles.forward)].dRawValue += tool.dFollowAccMem;
    if (!model.bRealisticControl) {
        add(roles.yaw, tool.dYawMultiplier * tool.dAutoSteeringValueMem);
    }
    add(roles.roll,
        tool.dRollMultiplier * (tool.bRollWithTarget ? tool.dRollDiffMem : tool.dAutoSteeringValueMem));
    add(roles.pitch, tool.dPitchMultiplier * tool.dElevatorVectMem);
}

template <typename Tool> void updateReadOuts(Tool& tool, double t) {
    const auto forward = static_cast<std::size_t>(tool.cAeroCam.inputRoles().forward);
    const AirplaneReadOuts shown =
        airplaneReadOuts(tool.cAeroCam, tool.ancAeroCampcInput[forward](t), tool.dVelocityConversionMult);
    tool.dCurrentVelocity = shown.velocity;
    tool.dCurrentVelocityPercent = shown.percent;
}

} // namespace airplanetake

// The undo records, then the flight model loaded with the poses at t and poseSpacing and twice that
// before it, the device values and the states keyed at t; a fresh start first keys the device
// values and the body's heading there.
template <typename Tool> void loadAirplaneTakeStart(Tool& tool, double t, double poseSpacing) {
    airplanetake::addUndoRecords(tool);
    auto& model = tool.cAeroCam;
    model.fnResetFilteredInputValues();
    tool.updateScaleFromScene(t);
    const double step = tool.host->getStepLength();
    const double halfStep = step / 2;
    const util::Matrix<double> body = tool.cPlaneBodyNode.getTransform(t);
    const util::QTransform<double> now(body);
    const util::QTransform<double> prev(tool.cPlaneBodyNode.getTransform(t - poseSpacing));
    const util::QTransform<double> prev2(tool.cPlaneBodyNode.getTransform(t - 2 * poseSpacing));
    readAirplaneInputs(tool);
    // The nose points along -Z: forward travel is against the body's Z axis.
    const double forwardTravel = -body.getAxis(2).normalized().dot(now.translation - prev.translation);
    const double velocity = initialAirplaneVelocity(model, tool.dInitialVelocity, forwardTravel, poseSpacing);
    if (tool.bFirstTime) {
        for (std::size_t i = 0; i < model.pcInput.size(); ++i) {
            tool.ancAeroCampcInput[i].set(t, model.pcInput[i].dRawValue);
            tool.ancAeroCampcInputFilterMem[i].set(t, model.pcInput[i].dRawValue);
        }
    }
    std::array<double, AirplaneFlight::filterMemCount> recorded{};
    for (std::size_t i = 0; i < model.pcInput.size(); ++i) {
        recorded[i] = recordedAt(tool.ancAeroCampcInput[i], t, halfStep);
        recorded[AirplaneFlight::inputCount + i] =
            recordedAt(tool.ancAeroCampcInputFilterMem[i], t, halfStep);
    }
    if (model.bAutonomousMode) {
        airplanetake::restoreAutonomousStates(tool, t);
    }
    if (tool.bFirstTime) {
        model.mReferenceOrientation = now.getTransform();
        tool.anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR.set(t, headingOf(now.rotation));
    }
    const util::Quat<double> regulator =
        recordedAt(tool.anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR, t, halfStep);
    const util::Vector3<double> acceleration = recordedAt(tool.ancAeroCamfnGetAccelerationMem, t, halfStep);
    model.fnInitializeCameraDynamics(now, prev, prev2, recorded, acceleration, velocity, regulator,
                                     innerStepsBefore(t, step, model.dInnerStepLen));
}

// The follow camera and the parts go on from t without a jump: the surfaces stand as they stand at
// t with the deflection keyed there, the first propeller turns on at the speed keyed there. Then
// the helpers hide as asked and every channel is cut back to the start.
template <typename Tool> void finishAirplaneTakeStart(Tool& tool, double t) {
    airplanetake::startFollowCamera(tool, t);
    for (auto* surface : tool.surfaceNodes()) {
        surface->initialize(t);
    }
    tool.cPropellerNode.dAngle = recordedAt(tool.ancPropellerNodegetAngle, t, airplanetake::halfStepOf(tool));
    if (tool.bHideHelpersDuringRecording || tool.bHideHelpers) {
        tool.hideAllHelpers();
    }
    airplanetake::truncateChannels(tool, t);
}

// One frame at t: the inputs read, steer(step) giving the autonomous commands before the filter in
// autonomous mode, the frame flown in sub-steps, the nodes written and the channels keyed.
template <typename Tool, typename Steer> void flyAirplaneTakeFrame(Tool& tool, double t, Steer steer) {
    readAirplaneInputs(tool);
    const double step = tool.host->getStepLength();
    const bool autonomous = tool.cAeroCam.bAutonomousMode;
    if (autonomous) {
        steer(step);
    }
    flyFrame(tool.cAeroCam, step);
    if (autonomous) {
        readAirplaneInputs(tool);
        airplanetake::addAutonomousCommandsToRawValues(tool);
    }
    for (auto* node : tool.frameNodes()) {
        node->updateSceneTransform(t);
    }
    airplanetake::keyChannels(tool, t);
    airplanetake::updateReadOuts(tool, t);
    tool.bFirstTime = false;
}

template <typename Tool> void endAirplaneTake(Tool& tool) {
    tool.bRunning = false;
    if (tool.bHideHelpersDuringRecording && !tool.bHideHelpers) {
        tool.showAllHelpers();
    }
}

// Outside a take, the read-outs follow the forward speed keyed at t.
template <typename Tool> void showAirplaneTimeChange(Tool& tool, double t) {
    if (!tool.bRunning) {
        airplanetake::updateReadOuts(tool, t);
    }
    tool.host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
