#pragma once

#include "common/FilteredInput.h"
#include "common/InputBounds.h"

#include "kiv/util/QTransform.h"

#include <array>

namespace kiv::mrl::addon {

// One input of the orbiting camera: its raw value times its maximum through two low-pass stages.
using SphereCamInput = FilteredInput;

// The orbiting camera's motion: a follow sphere trails the target, the camera keeps its orientation
// relative to that sphere, sits on its own +Z axis at the sphere's radius looking at the centre,
// and the inputs turn it about the centre, change the radius and roll it, while an anti-roll pull
// takes the roll out again. Nothing here talks to the host.
class CSphereCam {
public:
    enum Input { RightLeft, UpDown, ForwardBackward, Roll, AntiRoll };
    static constexpr std::size_t inputCount = 5;
    // The panel ranges of the five response settings: the follow sphere's two, then the camera's two
    // and the anti-roll setting.
    static constexpr double leastResponse = 0.00000001;
    static constexpr double mostFollowResponse = 100.0;
    static constexpr double mostCameraResponse = 1.0;
    // A full forward input shortens the radius by this share of the camera's distance per frame,
    // times its maximum.
    static constexpr double radiusSharePerFrame = 0.1;

    // Moves the five inputs' filters one frame of dt on.
    void fnFilterInputValues(double dt);
    // Clears the inputs' second stages; the first stages stay.
    void fnResetFilteredInputValues();
    // One frame: `target` is the target's world pose, `zoomScale` scales the forward input into a
    // change of the radius.
    void fnMoveOneStep(const util::QTransform<double>& target, double zoomScale, double dt);

    std::array<SphereCamInput, inputCount> cInput{{
        {false, "Right/Left Transl", 0, 0, 0, 0.2, 0.03},
        {false, "Up/Down Transl", 0, 0, 0, 0.2, 0.03},
        {false, "Forw/Backw Transl", 0, 0, 0, 0.2, 0.2, largestDollySharePerFrame / radiusSharePerFrame},
        {false, "Roll (Right/Left)", 0, 0, 0, 0.2, 0.03},
        {false, "Anti-Roll Regulator", 0, 0, 0, 0.06, 10.0},
    }};
    util::QTransform<double> qTransTarget;
    double distance = 1.0;
    double minDistance = 0.02;
    bool useGyro = false;
    double followPosResponse = 0.8;
    double followOrientResponse = 0.2;
    util::QTransform<double> qTransSphere;
    util::QTransform<double> qTransSphereW;
    double camPosResponse = 1.0;
    double camOrientResponse = 1.0;
    double antiRollResponse = 0.05;
    util::QTransform<double> qTransCamW;
    util::QTransform<double> qTransCamTarget;
    util::QTransform<double> qTransWRel;

private:
    void changeRadius(double zoomScale, double dt);
    void followTarget(const util::QTransform<double>& target, double dt);
    void turnByInputs();
    void placeCameraGoal();
    void removeRoll(double dt);
};

} // namespace kiv::mrl::addon
