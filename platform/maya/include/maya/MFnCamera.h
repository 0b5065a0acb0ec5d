#pragma once

#include <maya/MFnDagNode.h>

// A camera shape: focal length (mm), film aperture (inches), clipping planes and focus distance (cm).
class MFnCamera : public MFnDagNode {
public:
    MFnCamera() = default;
    MFnCamera(const MObject& object, MStatus* status = nullptr);
    MFnCamera(const MDagPath& path, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kCamera; }

    // A camera shape under the parent; with a null parent a transform is made above it and returned.
    MObject create(const MObject& parent = MObject::kNullObj, MStatus* status = nullptr);

    double focalLength(MStatus* status = nullptr) const;
    MStatus setFocalLength(double focalLength);
    double horizontalFilmAperture(MStatus* status = nullptr) const;
    double verticalFilmAperture(MStatus* status = nullptr) const;
    double nearClippingPlane(MStatus* status = nullptr) const;
    MStatus setNearClippingPlane(double distance);
    double farClippingPlane(MStatus* status = nullptr) const;
    MStatus setFarClippingPlane(double distance);
    double focusDistance(MStatus* status = nullptr) const;
    MStatus setFocusDistance(double distance);

private:
    double read(const char* attribute, MStatus* status) const;
    MStatus write(const char* attribute, double value);
};
