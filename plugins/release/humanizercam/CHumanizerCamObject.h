#pragma once

#include "humanizercam/CHumanizerCam.h"

#include "common/RandomSource.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/Matrix.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// One hand-held camera ("HumanizerCam") in the scene: the user aligns its camera with an animated
// camera and parents it there, and in every frame of a take the tool turns it about its own axes
// by a small shake on top of its rest pose, so it keeps its place and only wobbles. The shake's
// filter stages are keyed, so a take started inside another continues it; its draws come from the
// instance's own seed, so a re-simulation repeats them. Destroying the object leaves the camera.
class CHumanizerCamObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CHumanizerCamObject>;

    class CHumanizerCamNode : public SceneNode {
    public:
        explicit CHumanizerCamNode(CHumanizerCamObject* owner) : SceneNode(owner, "HumanizerCam") {}

        // A camera at the scene's root at the origin; 1.
        int createNode() override;
        // The rest pose turned by the step's shake about the camera's own axes: 0, or 1 when the
        // camera lends no snapshot at t.
        int updateSceneTransform(double t) override;

        // The lens as read when the tool was loaded; only carried through the save data.
        double dFov = 0.0;
        double dTargetDist = 0.0;
        // The rest pose relative to the parent.
        util::Matrix<double> mInit;
    };

    // The save record: flags, lens, the input's settings and the seven shake settings.
    static constexpr unsigned RECORD_SIZE = 104;

    explicit CHumanizerCamObject(CreateParam* param) : CCamera(param) {}
    CHumanizerCamObject(const CHumanizerCamObject&) = delete;
    CHumanizerCamObject& operator=(const CHumanizerCamObject&) = delete;

    void onStart(double t) override;
    void onEnd(double) override {}
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Registers "Shaker Amplitude" and declares the panel; 0.
    int init() override;
    int onCreate() override;
    // Binds the camera and restores the save data; 1, with nothing changed, when the camera is
    // missing or the data cannot be read whole.
    int onLoad() override;
    int onSave() override;
    // "Re-Initialize", and the camera's visibility boxes that older scenes carry.
    void onEvent(const std::string& label) override;

    CHumanizerCam cHumanizerCam;
    util::AVar_Nearest<util::Vector3<double>> ancHumanizerCamvRotShakeAdderMem{
        util::Vector3<double>(0, 0, 0)};
    util::AVar_Nearest<util::Vector3<double>> ancHumanizerCamvRotShakeAdder{util::Vector3<double>(0, 0, 0)};
    unidevice::Property* pShakerAmplitude = nullptr;
    CHumanizerCamNode cHumanizerCamNode{this};
    bool bHideHelpersDuringRecording = true;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    // Asks the next take to take the camera's pose as its rest pose.
    bool bFirstTime = true;
    // The draws' seed, kept in the save record's padding.
    std::uint32_t uRandomSeed = RandomSource::freshSeed();

protected:
    ~CHumanizerCamObject() override = default;

private:
    // Reads the save tree; false, with nothing changed, when it cannot be read whole.
    bool loadTree(const util::DataChunk& tree);
    void fillRecord();

    RandomSource cRandom;
    std::array<std::uint8_t, RECORD_SIZE> sDataChunkSaveStruct{};
};

} // namespace kiv::mrl::addon
