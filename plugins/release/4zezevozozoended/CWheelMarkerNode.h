#pragma once

#include "4zezevozozoended/PerWheelNode.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

namespace kiv::mrl::addon {

// What the two markers of a wheel's centre share: a small plate under the wheel's relocator that
// starts at the wheel's centre, turned and scaled like the body, and follows the centre each frame
// at the scale it had when the take started.
class CWheelMarkerNode : public PerWheelNode {
public:
    using PerWheelNode::PerWheelNode;

protected:
    ~CWheelMarkerNode() = default;

    // Creates the marker for wheel index from its display mesh; 1.
    int createMarker(unsigned index, const util::CMesh& mesh);
    // The relocator's world matrix at t (the identity without a snapshot).
    util::Matrix<double> relocatorAt(double t) const;
    // The wheel's centre of this frame.
    util::Vector3<double> wheelCentre() const;
    // Gives mWorld the take's scale and writes it at t; 1 when the host lends no snapshot.
    int writeScaled(double t);
};

} // namespace kiv::mrl::addon
