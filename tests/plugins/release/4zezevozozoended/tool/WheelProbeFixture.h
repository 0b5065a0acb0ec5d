#pragma once

#include "CarToolFixture.h"
#include "GroundMeshes.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon::test {

// A car whose body, chassis relocator, four wheels and gravity arrow its nodes made, at time 1, with
// the body and the wheels read from the scene as a take's start reads them. "Tire Pressure" is 0, so
// a wheel's centre goes straight to where the ground wants it; each wheel's recorded centre is its
// rest point. The rays go to the host's meshes, one per surface ("Use Fast Ray Cast" off, "Ray
// Multiplier" 1, where the Start Profile has them on and 10).
class WheelProbeTest : public CarToolTest {
protected:
    using Matrix = util::Matrix<double>;
    using Vector3 = util::Vector3<double>;

    static constexpr double t = 1;
    // The default wheel's radius times "Wheel Radius Multiplier".
    static constexpr double R = 0.26 * 0.95;

    WheelProbeTest();

    // A mesh in the scene at its place with the gravity arrow below it, so it is the ground.
    ScriptedNode& groundUnderTheArrow(const util::CMesh& mesh, const Matrix& placement);
    // A scene object with a mesh (or, without one, a camera, which gives no mesh), below parent.
    ScriptedNode& sceneObject(const std::string& name, const Matrix& placement, ScriptedNode* parent,
                              const util::CMesh* mesh);
    // What a take's start does for the ground: the gravity arrow collects its surfaces.
    void startTake() { car.cGravityDirectionNode.initialize(t); }
    void update(unsigned wheel) { car.vWheelNodes[wheel].updateSceneTransform(t); }

    // The relocator's unit axes and the wheel's centre at rest, from the scene.
    Vector3 up(unsigned wheel);
    Vector3 restPoint(unsigned wheel);
    // The ray's start offset above the rest point.
    static double startOffset() { return 0.15 + 0.2742857142857143 * 3.522 - R; }

    CWheel& record(unsigned wheel) { return car.cCarCam.pcWheel[wheel]; }

    CCarCamObject& car;
};

} // namespace kiv::mrl::addon::test
