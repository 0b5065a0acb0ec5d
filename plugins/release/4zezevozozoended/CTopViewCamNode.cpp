#include "4zezevozozoended/CTopViewCamNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// A quarter turn about x, with the cosine as the double gives it rather than an exact 0: the
// camera's view axis, its -Z, turns onto the body's -Y.
Matrix lookingDown() {
    return turnedAboutX(quarterTurnCosine, 1);
}

} // namespace

int CTopViewCamNode::createNode() {
    createCamera(parent->cCarBodyNode.node);
    setTransformNow(lookingDown() * movedBy(Vector3(0, 0, 2)));
    setFov(0.0, 80.0);
    return 1;
}

} // namespace kiv::mrl::addon
