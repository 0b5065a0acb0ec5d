#pragma once

#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MSpace.h>
#include <maya/MStatus.h>
#include <maya/MVector.h>

// A transformation held as scale, then rotation (X, Y, Z order), then translation; no shear.
class MTransformationMatrix {
public:
    MTransformationMatrix() = default;
    MTransformationMatrix(const MMatrix& matrix);

    MMatrix asMatrix() const;
    MVector getTranslation(MSpace::Space space, MStatus* status = nullptr) const;
    MStatus setTranslation(const MVector& translation, MSpace::Space space);
    MEulerRotation eulerRotation() const { return rotation_; }
    MTransformationMatrix& rotateTo(const MEulerRotation& rotation);
    MStatus getScale(double scale[3], MSpace::Space space) const;
    MStatus setScale(const double scale[3], MSpace::Space space);

private:
    MVector translation_;
    MEulerRotation rotation_;
    double scale_[3] = {1.0, 1.0, 1.0};
};
