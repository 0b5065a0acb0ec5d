/*
 * Puts a car into a scripted scene just far enough that a single wheel's ray probe can run without
 * a recorded take. The constructor makes and reads the nodes, two helpers add meshes or cameras to
 * the scene, and the geometry helpers work out from the scene where a wheel rests.
 */
#include "WheelProbeFixture.h"

namespace kiv::mrl::addon::test {

WheelProbeTest::WheelProbeTest() : car(createCar()) {
    takeTheRigAway(car);
    adaptor().time = t;
    car.cCarBodyNode.createNode();
    car.cChassisRelocatorNode.createNode();
    car.setNumberOfWheels(4);
    car.cGravityDirectionNode.createNode();
    car.fSurfaceEdgeResponseFactor = 0;
    car.bUseStaticMesh = false;
    car.iRayMultiplier = 1;
    car.cCarBodyNode.initialize(t);
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        car.vWheelNodes[wheel].initialize(t);
        // The record starts at the rest point, so an update has a known centre to move from.
        record(wheel).vWorldPos = restPoint(wheel);
    }
}

ScriptedNode& WheelProbeTest::groundUnderTheArrow(const util::CMesh& mesh, const Matrix& placement) {
    ScriptedNode& ground = sceneObject("pPlane1", placement, nullptr, &mesh);
    sceneNodeOf(car.cGravityDirectionNode).setParent(&ground);
    return ground;
}

ScriptedNode& WheelProbeTest::sceneObject(const std::string& name, const Matrix& placement,
                                          ScriptedNode* parent, const util::CMesh* mesh) {
    auto* node = static_cast<ScriptedNode*>(mesh ? adaptor().createMesh(nullptr, name, parent, *mesh)
                                                 : car.host->createCamera(name, parent, nullptr));
    node->transform = placement;
    return *node;
}

WheelProbeTest::Vector3 WheelProbeTest::up(unsigned wheel) {
    return car.vWheelRelocatorNodes[wheel].getWorldTransform(t).getAxis(1).normalized();
}

WheelProbeTest::Vector3 WheelProbeTest::restPoint(unsigned wheel) {
    const Matrix relocator = car.vWheelRelocatorNodes[wheel].getWorldTransform(t);
    const CWheelGeometry& mount = car.cCarCam.vWheelGeom[wheel];
    // The mount's x and z run along the relocator's axes at unit length, so a scaled relocator
    // doesn't stretch them. Upwards the centre lies 0.247 - 0.15 = 0.097 above the body's origin.
    return car.cCarBodyNode.getWorldTransform(t).getTranslation() +
           relocator.getAxis(0).normalized() * mount.x + relocator.getAxis(2).normalized() * mount.z +
           up(wheel) * (R - 0.15);
}

} // namespace kiv::mrl::addon::test
