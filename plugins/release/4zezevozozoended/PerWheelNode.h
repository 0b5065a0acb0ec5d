#pragma once

#include "4zezevozozoended/CCarCamMotionState.h"
#include "4zezevozozoended/CCarCamSettings.h"
#include "4zezevozozoended/SceneNode.h"

#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// A node that exists once per wheel. It keeps its base name and is created for one wheel only,
// under that name followed by the wheel's suffix; creating it without a wheel makes nothing.
class PerWheelNode : public SceneNode {
public:
    using SceneNode::SceneNode;

    int createNode() override { return 0; }
    // Creates the helper of wheel index; 1.
    virtual int createNode(unsigned index) = 0;

    // 0 front left, 1 front right, 2 back left, 3 back right.
    std::uint32_t iWheel = 0;

protected:
    ~PerWheelNode() = default;

    // The base name with the wheel's suffix ("_FL", "_FR", "_BL", "_BR"), up to its first blank;
    // a wheel beyond the fourth has no suffix.
    std::string hostName() const;
    // The wheel's radius and place on the body, and its record in the model; a wheel beyond the
    // model's four takes the last one's.
    CWheelGeometry& geometry() const;
    CWheel& record() const;
    // The helper of the wheel's relocator; null before the relocator is made.
    CNode* relocatorHelper() const;
};

} // namespace kiv::mrl::addon
