#pragma once

#include "common/CTargetCameraObject.h"

#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl::addon {

// One look-at camera ("ZozuDoVoz") in the scene: in every frame of a take it turns its camera to
// look straight at the target with the world's Y axis up and focuses the lens on the target. It
// never moves the camera and never touches the field of view. "Initialize" does the same once at
// time 0. Destroying the object leaves the camera and the target in the scene.
class CZozuDoVozObject : public CTargetCameraObject {
public:
    // The camera the tool aims.
    class CZozuDoVozNode : public CCameraNode {
    public:
        explicit CZozuDoVozNode(CZozuDoVozObject* owner) : CCameraNode(owner, "ZozuDoVoz") {}

        // Aims the camera at the target at t, keeping its place and the captured scale, and
        // focuses it on the target: 0, or 1 when the camera lends no snapshot to write.
        int updateSceneTransform(double t) override;
        // Captures the camera's world scale at t and focuses it on the target.
        void initialize(double t) override;

        // The lengths of the camera's world X, Y and Z axes at the last start or "Initialize".
        util::Vector3<double> cameraScale;
    };

    explicit CZozuDoVozObject(CreateParam* param) : CTargetCameraObject(param, std::nullopt) {}
    CZozuDoVozObject(const CZozuDoVozObject&) = delete;
    CZozuDoVozObject& operator=(const CZozuDoVozObject&) = delete;

    void onStart(double t) override;
    void onFrame(double t) override;
    // Declares the panel: "Initialize" and the visibility boxes; 0.
    int init() override;
    // Binds the camera and the target by name and restores the three boxes; 1 when a node is
    // missing or the record is not exactly three bytes long.
    int onLoad() override;
    int onSave() override;
    // "Initialize", and the visibility boxes with their replays.
    void onEvent(const std::string& label) override;

    CZozuDoVozNode cZozuDoVozNode{this};

protected:
    ~CZozuDoVozObject() override = default;
    CCameraNode& cameraNode() override { return cZozuDoVozNode; }

private:
    // Aims the camera at time 0 whatever the current time.
    void initializeAtStart();

    std::uint8_t saveRecord[VISIBILITY_BYTES] = {};
};

} // namespace kiv::mrl::addon
