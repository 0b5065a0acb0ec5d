#pragma once

class MMatrix;

// Rotation angles in radians, applied about X, then Y, then Z.
class MEulerRotation {
public:
    enum RotationOrder { kXYZ = 0 };

    MEulerRotation() = default;
    MEulerRotation(double x, double y, double z, RotationOrder order = kXYZ)
        : x(x), y(y), z(z), order(order) {}

    MMatrix asMatrix() const;
    static MEulerRotation decompose(const MMatrix& rotation, RotationOrder order = kXYZ);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    RotationOrder order = kXYZ;
};
