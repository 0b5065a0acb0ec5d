#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The camera that trails the car behind and above it. Each frame it aims at a pose at a fixed offset
// from the turn base, reaches it through two low-pass stages on rotation and two on position, and
// is shifted by however far the user moved the chassis relocator from its rest pose.
class CFollowCamNode : public SceneNode {
public:
    using QTransform = util::QTransform<double>;

    CFollowCamNode() : SceneNode("FollowCam") {}

    // The camera under the chassis relocator, at the pose it aims for now; 0 when placed, 1 when the
    // host lends no snapshot.
    int createNode() override;
    // 0 written, 1 when the host lends no snapshot at t (the filters have moved on all the same).
    int updateSceneTransform(double t) override;

    // The pose the camera aims for: the offset from the turn base, turned and scaled with it.
    QTransform followTarget() const;

    double dFov = 45.0;
    // The second filter stage: the camera's pose before the relocator's shift.
    QTransform qTransCam;
    QTransform qTransWanted;
    // The first filter stage, recorded so that a later take continues it.
    QTransform qTransFilterMem;
    double dRotFilterFactor = 0.7;
    double dPosFilterFactor = 0.6;
    double dDistanceMult = 1.0;
    // Behind (+Z) and above the turn base, in its frame before its scale.
    util::Vector3<double> vOffset{0.0, 1.4, 7.0};

private:
    // The user's displacement of the chassis relocator from its rest pose, a step before this frame.
    util::Matrix<double> relocatorShift() const;
};

} // namespace kiv::mrl::addon
