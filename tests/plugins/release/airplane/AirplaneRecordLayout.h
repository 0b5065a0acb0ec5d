/*
 * Describes where an airplane tool's settings lie when saved, for tests that compare the saved
 * form with the tool's members. One layout covers the record, where a number is found by its byte
 * offset; the other covers the tree's children, which are found by name. Both are templates over
 * the tool and take the addresses of its members, so the tool has to stay alive while a layout is
 * in use.
 */
#pragma once

#include "RecordLayoutTest.h"

#include "airplane/AirplaneFlight.h"

#include <string>

namespace kiv::mrl::addon::test::recordlayout {

// The 248-byte record both airplanes keep, field by field; the bytes 6, 7 and 25 to 31 are
// reserved. `inputs` of the eleven inputs have their tuning in it.
template <typename Tool> Layout airplaneRecord(Tool& tool, std::size_t inputs = AirplaneFlight::inputCount) {
    AirplaneFlight& model = tool.cAeroCam;
    // The blocks leave no gap from byte 32 on: eleven response factors of 8 bytes end at 120,
    // eleven maximums at 208, and five parameters at 248.
    Layout layout{248,
                  {
                      {0, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {1, "bHideHelpers", &tool.bHideHelpers},
                      {2, "bHideCockpitCamera", &tool.bHideCockpitCamera},
                      {3, "bHideFollowCamera", &tool.bHideFollowCamera},
                      {4, "bFollowCamAllDirections", &tool.bFollowCamAllDirections},
                      {5, "bWireframeMode", &tool.bWireframeMode},
                      {8, 0.171, "cCockpitCamNode.dReserved1", &tool.cCockpitCamNode.dReserved1},
                      {16, 0.172, "cCockpitCamNode.dReserved2", &tool.cCockpitCamNode.dReserved2},
                      {24, "bRealisticControl", &model.bRealisticControl},
                  }};
    // A smaller count leaves out the later inputs' fields but moves nothing: the maximums still
    // start at 120 and the record keeps its size.
    for (std::size_t input = 0; input < inputs; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        // The values rise with the index, here from 0.0211 to 0.0311 and for the maximums from
        // 0.311 to 0.411, so that numbers stored in each other's place can be told apart.
        layout.fields.emplace_back(32 + 8 * input, 0.0211 + 0.001 * input, name + ".dRespFact",
                                   &model.pcInput[input].dRespFact);
        layout.fields.emplace_back(120 + 8 * input, 0.311 + 0.01 * input, name + ".dMaximum",
                                   &model.pcInput[input].dMaximum);
    }
    // In the order of pcParam, since the loop pairs name and value by index; it needs at least
    // paramCount names.
    const char* const params[] = {"Relative Scale", "Virtual Mass or Weight", "Shaker Fade Out Factor",
                                  "Turbulence Fade Out Factor", "Turbulence Frequency"};
    for (std::size_t param = 0; param < AirplaneFlight::paramCount; ++param) {
        layout.fields.emplace_back(208 + 8 * param, 0.0731 + 0.01 * param, std::string(params[param]),
                                   &model.pcParam[param].dValue);
    }
    return layout;
}

// The scalar children both airplanes' trees hold, each with a value of its own.
template <typename Tool> Layout airplaneTable(Tool& tool) {
    AirplaneFlight& model = tool.cAeroCam;
    // The leading 0 stands where the record has its 248 bytes, as children have no offsets. A
    // member of a part is named by both names run together, so cRudderNode.dAngleMult is
    // cRudderNodedAngleMult; these are the names in the saved tree and have to match it letter for
    // letter. Flags are given without a number.
    return {0,
            {
                child("bFirstTime", &tool.bFirstTime),
                child("cRudderNodedAngleMult", 0.601, &tool.cRudderNode.dAngleMult),
                child("cElevatorNodedAngleMult", 0.602, &tool.cElevatorNode.dAngleMult),
                child("cAileronRightNodedAngleMult", 0.603, &tool.cAileronRightNode.dAngleMult),
                child("cAileronLeftNodedAngleMult", 0.604, &tool.cAileronLeftNode.dAngleMult),
                child("bAutonomousMode", &model.bAutonomousMode),
                child("dFollowAccelerationMult", 0.605, &tool.dFollowAccelerationMult),
                child("dIgnoreSphereRadius", 0.606, &tool.dIgnoreSphereRadius),
                child("dYawMultiplier", 0.607, &tool.dYawMultiplier),
                child("dPitchMultiplier", 0.608, &tool.dPitchMultiplier),
                child("dRollMultiplier", 0.609, &tool.dRollMultiplier),
                child("cAeroCamdShakeOffset", 0.610, &model.dShakeOffset),
                child("cAeroCamdTurbulenceOffset", 0.611, &model.dTurbulenceOffset),
                child("cAeroCamdWindStrength", 0.612, &model.dWindStrength),
                child("cAeroCambRelativeVelocityMode", &model.bRelativeVelocityMode),
                child("dFollowAccRespFact", 0.613, &tool.dFollowAccRespFact),
                child("dAutoSteeringValueRespFact", 0.614, &tool.dAutoSteeringValueRespFact),
                child("dVelocityConversionMult", 0.615, &tool.dVelocityConversionMult),
                child("bStartWithNonzeroInitialVelocity", &tool.bStartWithNonzeroInitialVelocity),
                child("dInitialVelocity", 0.616, &tool.dInitialVelocity),
                child("bRollWithTarget", &tool.bRollWithTarget),
                child("dStartTime", 0.617, &tool.dStartTime),
                child("cAeroCambConstantPropellerRotSpeed", &model.bConstantPropellerRotSpeed),
                child("cAeroCamdPropRotSpeed", 0.618, &model.dPropRotSpeed),
            }};
}

} // namespace kiv::mrl::addon::test::recordlayout
