#pragma once

#include "common/FollowCamPair.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"

#include <string>

namespace kiv::mrl::addon {

// One motion-filter camera ("MotionFilterCam") in the scene: the user attaches the AttachedCam to
// something that moves, and in every frame of a take the FollowCam follows it on a damped spring,
// apart for position and orientation, each with a velocity limit, so that it follows smoothly or
// overshoots and rebounds. Either channel can be fixated onto the AttachedCam. The velocities are
// keyed, so a take started inside another continues it. Destroying the object leaves both cameras
// in the scene.
class CMotionFilterCamObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CMotionFilterCamObject>;

    // The camera the tool drives, and the springs' settings and velocities.
    class CMotionFilterCamNode : public SceneNode {
    public:
        explicit CMotionFilterCamNode(CMotionFilterCamObject* owner) : SceneNode(owner, "FollowCam") {}

        // A camera under the AttachedCam, at the world's origin; 1.
        int createNode() override;
        // Steps both springs one frame toward the AttachedCam at t and writes the FollowCam's world
        // pose, keeping its scale: 0, or 1 when the camera lends no snapshot at t.
        int updateSceneTransform(double t) override;

        bool bFixateTranslations = false;
        bool bFixateRotations = false;
        // The linear velocity in its translation, the angular velocity in its quaternion's x, y, z.
        util::QTransform<double> qTransMem;
        double translationalResponseFactor = 30.0;
        double rotationalResponseFactor = 30.0;
        double translationalSmoothingFactor = 5.0;
        double rotationalSmoothingFactor = 5.0;
        // 0 is no limit.
        double translationalMaxVel = 0.0;
        double rotationalMaxVel = 0.0;
    };

    // The camera the user attaches; the tool only reads it.
    using CAttachedCamNode = followcams::AttachedCamNode<CMotionFilterCamObject>;

    explicit CMotionFilterCamObject(CreateParam* param) : CCamera(param) {}
    CMotionFilterCamObject(const CMotionFilterCamObject&) = delete;
    CMotionFilterCamObject& operator=(const CMotionFilterCamObject&) = delete;

    void onStart(double t) override;
    void onEnd(double) override {}
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Declares the panel; registers no input of its own. 0.
    int init() override;
    int onCreate() override;
    // Binds both cameras (the FollowCam also under its older name "MotionFilterCam") and restores
    // the save data; 1, with nothing changed, when a camera is missing or the data cannot be read
    // whole.
    int onLoad() override;
    int onSave() override;
    // "Re-Initialize" asks the next take to start without linear velocity; the panel's boxes need
    // nothing more, and replays of undo records are ignored.
    void onEvent(const std::string& label) override;

    // The velocities at every recorded frame.
    util::AVar_Nearest<util::QTransform<double>> ancMotionFilterCamNodeqTransMem{util::QTransform<double>()};
    CMotionFilterCamNode cMotionFilterCamNode{this};
    CAttachedCamNode cAttachedCamNode{this};
    bool bFirstTime = true;

protected:
    ~CMotionFilterCamObject() override = default;

private:
    // The velocities at the take's start.
    util::QTransform<double> startingVelocities(double t) const;
};

} // namespace kiv::mrl::addon
