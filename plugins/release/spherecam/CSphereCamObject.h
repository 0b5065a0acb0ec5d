#pragma once

#include "spherecam/CSphereCam.h"

#include "common/CTargetCameraObject.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/DataChunk.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// One orbiting camera ("SphereCam") in the scene: a camera under the target cross "TargetMesh",
// flown in every frame of a take on a sphere around the target by the motion model, looking at the
// sphere's centre. The model's poses and the inputs' filter stages are keyed, so a take started
// inside another continues it. Destroying the object leaves the camera and the target.
class CSphereCamObject : public CTargetCameraObject {
public:
    // The camera under the target.
    class CSphereCamNode : public CCameraNode {
    public:
        explicit CSphereCamNode(CSphereCamObject* owner) : CCameraNode(owner, "SphereCam"), tool(owner) {}

        // The camera under the target, 10 units along its +Z and focused on it; 1.
        int createNode() override;
        // The model's camera pose as the camera's world transform at t: 0, or 1 when the camera
        // lends no snapshot at t.
        int updateSceneTransform(double t) override;

        double targetDistance = 10.0;

    private:
        CSphereCamObject* tool;
    };

    static constexpr unsigned RECORD_SIZE = 128;

    explicit CSphereCamObject(CreateParam* param);
    CSphereCamObject(const CSphereCamObject&) = delete;
    CSphereCamObject& operator=(const CSphereCamObject&) = delete;

    void onStart(double t) override;
    void onFrame(double t) override;
    // Registers the five inputs and declares the panel; 0.
    int init() override;
    // Creates the target and the camera and selects the target; 0.
    int onCreate() override;
    // Binds both nodes and restores the save data; 1, with nothing changed, when a node is missing
    // or the data cannot be read whole.
    int onLoad() override;
    int onSave() override;

    using PoseTrack = util::AVar_Nearest<util::QTransform<double>>;
    using StageTrack = util::AVar_Linear<double>;

    CSphereCam cSphereCam;
    PoseTrack _qTransSphereW;
    PoseTrack _qTransSphere;
    PoseTrack _qTransCamW;
    PoseTrack _qTransWRel;
    std::array<StageTrack, CSphereCam::inputCount> cInputFilteredValues;
    std::array<StageTrack, CSphereCam::inputCount> cInputFilterMems;
    std::array<unidevice::Property*, CSphereCam::inputCount> cProperties{};
    CSphereCamNode cSphereCamNode{this};
    // The next start takes its state from the scene instead of the tracks.
    bool bFirstTime = true;
    bool bFollowSphereGyro = false;

protected:
    ~CSphereCamObject() override = default;
    CCameraNode& cameraNode() override { return cSphereCamNode; }

private:
    // The model's state at a first start, from where the scene places the camera and the target.
    void startFromScene(double t);
    // The model's state keyed at t; a track without a key at or before t counts as empty.
    void resumeFromTracks(double t, double step);
    void keyState(double t);
    void pushTrackUndo();
    // The four pose tracks in their save order.
    std::array<PoseTrack*, 4> poseTracks() {
        return {&_qTransSphereW, &_qTransSphere, &_qTransCamW, &_qTransWRel};
    }
    void declareSettings();
    // Reads the save tree; false, with nothing changed, when it cannot be read whole.
    bool loadTree(const util::DataChunk& tree);
    void fillRecord();

    std::array<std::uint8_t, RECORD_SIZE> sDataChunkSaveStruct{};
};

} // namespace kiv::mrl::addon
