#pragma once

#include "adaptors/maya/nodes/CMayaNode.h"

namespace kiv::mrl::adaptor::maya {

// A camera's lens at one time. Tools speak of the horizontal field of view in degrees, the host
// holds a focal length in millimetres over a film aperture in inches; both conversions run in single
// precision. A value goes in as a key at the view's time when a curve animates it, else as a plain
// undoable change of the attribute.
class CMayaNode::CMayaSnapshot_Lens : public core::CoreNode::Snapshot_Lens {
public:
    explicit CMayaSnapshot_Lens(CMayaNode* node) : Snapshot_Lens(node), mayaNode(node) {}
    ~CMayaSnapshot_Lens() override = default;
    CMayaSnapshot_Lens(const CMayaSnapshot_Lens&) = delete;
    CMayaSnapshot_Lens& operator=(const CMayaSnapshot_Lens&) = delete;

    // Binds the view to the camera shape and the time it is lent for.
    void bind(const MDagPath& camera, double at);

    // A field of view outside (0, 180) degrees, or one the camera's aperture turns into no positive
    // focal length, has no lens: nothing is written.
    void setFov(double fov) override;
    double getFov() override;
    // The one kind of field of view there is: 0; setting another changes nothing.
    int getFovType() override { return 0; }
    void setFovType(int) override {}
    // The focus distance in metres both ways, the unit every other length of the core's is in, so that
    // a distance measured between nodes focuses on them whatever the user's distance unit.
    void setTargetDistance(double distance) override;
    double getTargetDistance() override;
    double getTime() override { return time; }
    // No projection is computed: the identity.
    util::Matrix<double> getPerspective() override { return util::Matrix<double>(); }

    static float FOVtoFocalLength(MDagPath camera, float fov);
    static float FocalLengthtoFOV(MDagPath camera, float focalLength);

private:
    // A key at the view's time on the first curve of the camera's channel, or else the script line
    // setting the channel to text, undoable: in the bracket of a user's edit outside a take, else as
    // a host undo entry of its own.
    void write(const char* channel, double keyValue, const std::string& text);

    CMayaNode* mayaNode;
    MDagPath path;
    double time = 0;
};

} // namespace kiv::mrl::adaptor::maya
