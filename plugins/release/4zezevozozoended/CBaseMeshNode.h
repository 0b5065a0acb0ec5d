#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/QTransform.h"

namespace kiv::mrl::addon {

// A small hidden box under the body helper. It keeps the up axis it had when a take started, stands
// on the ground base point and turns about that axis after the body's heading of the frame before.
class CBaseMeshNode : public SceneNode {
public:
    CBaseMeshNode() : SceneNode("CarBodyBaseMesh") {}

    // The box, 0.06 across, under the body helper, at the body's scale, hidden; 1.
    int createNode() override;
    // 0 written, 1 when the host lends no snapshot at t.
    int updateSceneTransform(double t) override;
    // Keeps the pose the box has at the take's start.
    void postInitialize(double t) override;

    // The box's pose at the take's start, without its scale.
    util::QTransform<double> qTransWorld;
};

} // namespace kiv::mrl::addon
