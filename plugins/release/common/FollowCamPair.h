#pragma once

#include "common/ToolSceneNode.h"

#include "sdk/CInterface.h"

#include "kiv/util/AVar.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"

#include <string>

// The two cameras of the follow-camera tools: the AttachedCam, which the user attaches to whatever
// moves and the tool only reads, and the FollowCam under it, which the tool drives.
namespace kiv::mrl::addon::followcams {

// The AttachedCam: a camera at the scene's root, out of the recorded animation, at the origin.
CNode* createAttachedCam(CInterface& host);
// Binds both cameras of a restored tool, the FollowCam also under its older name; false when either
// is missing. The AttachedCam is kept out of the recorded animation again.
bool bindCameras(CInterface& host, CNode*& attached, CNode*& follow, const std::string& olderFollowName);
// Writes the pose as the FollowCam's world transform at t, each axis as long as the scaled matrix's
// (the FollowCam's own of the frame before), so that the camera keeps its scale: 0, or 1 when the
// camera lends no snapshot at t.
int writeFollowPose(CInterface& host, CNode* follow, double t, const util::QTransform<double>& pose,
                    const util::Matrix<double>& scaled);

// The AttachedCam of the tool object Owner: the camera the user attaches, which the tool only reads.
template <typename Owner> class AttachedCamNode : public ToolSceneNode<Owner> {
public:
    explicit AttachedCamNode(Owner* owner) : ToolSceneNode<Owner>(owner, "AttachedCam") {}

    int createNode() override {
        this->node = createAttachedCam(*this->owner->host);
        return 1;
    }
    int updateSceneTransform(double) override { return 0; }
};

// Whether a filter memory holds a key at or before a take's start t. Keys only after t belong to a
// run the take replaces: starting from them, a re-simulated first take would start from that run's
// first frame. Half a step allows for frame times reached by different sums.
template <typename Value> bool remembersAt(const util::AVar<Value>& memory, double t, double step) {
    const auto& keys = memory.getKeys();
    return !keys.empty() && keys.front().time <= t + 0.5 * step;
}

} // namespace kiv::mrl::addon::followcams
