#include "WheelProbeFixture.h"

namespace kiv::mrl::addon::test {

util::CMesh polyPlane(double width, double depth, int across, int along) {
    util::CMesh plane;
    for (int i = 0; i <= across; ++i) {
        for (int k = 0; k <= along; ++k) {
            plane.vertexes.push_back({width * (static_cast<double>(i) / across - 0.5), 0,
                                      depth * (static_cast<double>(k) / along - 0.5)});
        }
    }
    const auto at = [along](int i, int k) { return static_cast<std::int32_t>(i * (along + 1) + k); };
    for (int i = 0; i < across; ++i) {
        for (int k = 0; k < along; ++k) {
            plane.faces.insert(plane.faces.end(), {at(i, k), at(i, k + 1), at(i + 1, k + 1)});
            plane.faces.insert(plane.faces.end(), {at(i, k), at(i + 1, k + 1), at(i + 1, k)});
        }
    }
    plane.tFaces.assign(plane.faces.size(), 0);
    return plane;
}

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
    return car.cCarBodyNode.getWorldTransform(t).getTranslation() +
           relocator.getAxis(0).normalized() * mount.x + relocator.getAxis(2).normalized() * mount.z +
           up(wheel) * (R - 0.15);
}

} // namespace kiv::mrl::addon::test
