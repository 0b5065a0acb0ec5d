#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/QTransform.h"

namespace kiv::mrl::addon {

// The displayed car body, a helper at the scene root. A take starts from its pose and scale; each
// frame it shows the model's body pose, raised along its own up axis where it would sink too close
// to the wheels' bottom points.
class CCarBodyNode : public SceneNode {
public:
    // A passenger-car body one unit long along Z, its front at -Z, its floor near y 0, mirrored about
    // x = 0 (no vertex on that plane). Open along seams in the floor and the sides; two vertexes belong
    // to no face.
    class CMesh_CarBodyMesh : public util::CMesh {
    public:
        CMesh_CarBodyMesh();
    };

    CCarBodyNode() : SceneNode("CarBodyMesh") {}

    // The body tilted half a degree nose down, scaled to the body length and lifted to the body
    // offset; 1.
    int createNode() override;
    // 0 written, 1 when the host lends no snapshot at t.
    int updateSceneTransform(double t) override;

    // The pose last shown: the model's body pose with the clearance correction.
    util::QTransform<double> qTransWorld;
};

} // namespace kiv::mrl::addon
