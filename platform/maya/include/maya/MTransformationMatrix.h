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
    // The parts are read and set inline: a take splits and builds a matrix on every step.
    MVector getTranslation(MSpace::Space, MStatus* status = nullptr) const {
        if (status)
            *status = MStatus::kSuccess;
        return translation_;
    }
    MStatus setTranslation(const MVector& translation, MSpace::Space) {
        translation_ = translation;
        return MStatus::kSuccess;
    }
    MEulerRotation eulerRotation() const { return rotation_; }
    MTransformationMatrix& rotateTo(const MEulerRotation& rotation) {
        rotation_ = rotation;
        return *this;
    }
    MStatus getScale(double scale[3], MSpace::Space) const {
        for (int i = 0; i < 3; ++i)
            scale[i] = scale_[i];
        return MStatus::kSuccess;
    }
    MStatus setScale(const double scale[3], MSpace::Space) {
        for (int i = 0; i < 3; ++i)
            scale_[i] = scale[i];
        return MStatus::kSuccess;
    }

private:
    MVector translation_;
    MEulerRotation rotation_;
    double scale_[3] = {1.0, 1.0, 1.0};
};
