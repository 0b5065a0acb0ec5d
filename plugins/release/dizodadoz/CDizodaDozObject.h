#pragma once

#include "dizodadoz/CDizodaDoz.h"

#include "common/CTargetCameraObject.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// One auto-zoom camera ("DeriRureRad", formerly "DizodaDoz") in the scene: in every frame of a take
// it focuses its camera on the target and sets the field of view so that the view is as high at
// the target's distance as it was at the start, while its input dollies the camera along its
// viewing axis. It never turns the camera. Destroying the object leaves the camera and the target
// in the scene.
class CDizodaDozObject : public CTargetCameraObject {
public:
    // The camera the tool zooms and dollies.
    class CDizodaDozNode : public CCameraNode {
    public:
        explicit CDizodaDozNode(CDizodaDozObject* owner)
            : CCameraNode(owner, "DeriRureRad"), filter(owner->cDizodaDoz) {}

        // Focuses on the target and zooms at t, and writes the dollied camera, unscaled, as its
        // local transform of the next frame: 0, or 1 when the camera lends no snapshot for it.
        int updateSceneTransform(double t) override;
        // Takes the distance and the field of view at t as the take's reference.
        void initialize(double t) override;

        // Degrees.
        double dFieldOfView = 0;
        double dFieldOfViewWritten = 0;
        // Half the height of the view at the target's distance at the start.
        double dReferenceHalfHeight = 0;
        double dStartDistance = 0;
        double dDistance = 0;

    private:
        // The field of view that shows dReferenceHalfHeight at that distance; false when the take
        // has no reference (it started at the target), which leaves the field of view alone.
        bool zoomFor(double distance, double& fieldOfView) const;

        const CDizodaDoz& filter;
    };

    // The save record: the three boxes, five bytes of padding, the input's response factor and
    // maximum as little-endian doubles.
    static constexpr unsigned RECORD_SIZE = 24;

    explicit CDizodaDozObject(CreateParam* param);
    CDizodaDozObject(const CDizodaDozObject&) = delete;
    CDizodaDozObject& operator=(const CDizodaDozObject&) = delete;

    void onStart(double t) override;
    void onFrame(double t) override;
    // Registers the input and declares the panel; 0.
    int init() override;
    // Binds the camera (under either of its names) and the target and restores the record; 1 when
    // a node is missing or the record is not 24 bytes of finite settings.
    int onLoad() override;
    int onSave() override;

    // The frames of a take filter the input in steps of about this many seconds.
    static constexpr double innerStepLength = 0.003;

    CDizodaDoz cDizodaDoz;
    CDizodaDozNode cDizodaDozNode{this};

protected:
    ~CDizodaDozObject() override = default;
    CCameraNode& cameraNode() override { return cDizodaDozNode; }

private:
    std::array<std::uint8_t, RECORD_SIZE> saveRecord{};
};

} // namespace kiv::mrl::addon
