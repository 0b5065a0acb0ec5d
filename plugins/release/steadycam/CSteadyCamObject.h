#pragma once

#include "common/FollowCamPair.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// One soft-motion camera ("SoftMotionCam", formerly "SteadyCam") in the scene: the user attaches
// the AttachedCam to something that moves, and in every frame of a take the FollowCam trails it
// through two low-pass stages in series, on position and on orientation. The first stage's state
// is keyed, so a take started inside another continues it; the second stage is the FollowCam's
// own pose of the frame before. Destroying the object leaves both cameras in the scene.
class CSteadyCamObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CSteadyCamObject>;

    // The camera the tool drives, and the filter's settings and first stage.
    class CSteadyCamNode : public SceneNode {
    public:
        explicit CSteadyCamNode(CSteadyCamObject* owner) : SceneNode(owner, "FollowCam") {}

        // A camera under the AttachedCam, so that it sits on it until the first take; 1.
        int createNode() override;
        // Moves both stages one frame toward the AttachedCam at t and writes the FollowCam's world
        // pose, keeping its scale: 0, or 1 when the camera lends no snapshot at t.
        int updateSceneTransform(double t) override;

        util::QTransform<double> qTransMem;
        double translationalResponseFactor = 0.1;
        double rotationalResponseFactor = 0.4;
    };

    // The camera the user attaches; the tool only reads it.
    using CAttachedCamNode = followcams::AttachedCamNode<CSteadyCamObject>;

    // The save record: the two hide boxes, then reserved zeros.
    static constexpr unsigned RECORD_SIZE = 24;

    explicit CSteadyCamObject(CreateParam* param) : CCamera(param) {}
    CSteadyCamObject(const CSteadyCamObject&) = delete;
    CSteadyCamObject& operator=(const CSteadyCamObject&) = delete;

    void onStart(double t) override;
    void onEnd(double) override {}
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Declares the panel; registers no input of its own. 0.
    int init() override;
    int onCreate() override;
    // Binds both cameras (the FollowCam also under its older name "SteadyCam") and restores the
    // save data; 1, with nothing changed, when a camera is missing or the data cannot be read whole.
    int onLoad() override;
    int onSave() override;
    // The hide boxes, each an undoable step that leaves the box alone, and "Re-Initialize".
    void onEvent(const std::string& label) override;

    // The first stage's state at every recorded frame.
    util::AVar_Nearest<util::QTransform<double>> ancSteadyCamNodeqTransMem{util::QTransform<double>()};
    CSteadyCamNode cSteadyCamNode{this};
    CAttachedCamNode cAttachedCamNode{this};
    bool bHideAttachedCam = false;
    bool bHideFollowCam = false;
    // Asks the next take to start the first stage from the FollowCam.
    bool bFirstTime = true;

protected:
    ~CSteadyCamObject() override = default;

private:
    // The first stage at the take's start: the memory keyed at or before t, else the FollowCam.
    util::QTransform<double> startingStage(double t);
    // Reads the save tree of the current layout; false, with nothing changed, when it cannot be
    // read whole.
    bool loadTree(const std::uint8_t* bytes, unsigned length);

    std::array<std::uint8_t, RECORD_SIZE> sDataChunkSaveStruct{};
};

} // namespace kiv::mrl::addon
