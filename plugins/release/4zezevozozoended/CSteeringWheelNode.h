#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

namespace kiv::mrl::addon {

// The steering wheel inside the body: a helper under the body helper that turns about its own axis
// with the front wheels' steering, five times as far, scaled by "Steering Wheel Rot Mult". It only
// shows the steering; nothing reads it back.
class CSteeringWheelNode : public SceneNode {
public:
    // A steering wheel turning about Z: an oval rim in the x-y plane, centred a little above the
    // origin, three spokes to a round hub, and a square column running back along -Z. The column is
    // open where it enters the hub, so the mesh is closed but for that end.
    class CMesh_SteeringWheelMesh : public util::CMesh {
    public:
        CMesh_SteeringWheelMesh();
    };

    CSteeringWheelNode() : SceneNode("SteeringWheelMesh") {}

    // The wheel at 0.035 of its mesh's size under the body helper, tilted 20 degrees back at the
    // driver's place; 1.
    int createNode() override;
    // The local transform at rest becomes what the wheel turns from.
    void postInitialize(double t) override;
    // Turns the wheel from its rest pose and writes its local transform at t; 0 written, 1 when the
    // host lends no snapshot at t.
    int updateSceneTransform(double t) override;

    // "Steering Wheel Rot Mult": how much the helper turns per radian of steering.
    double dSteeringWheelRotMult = 1.0;
    // The helper's local transform at rest.
    util::Matrix<double> mInit_loc;
};

} // namespace kiv::mrl::addon
