// What the extra wheel's nodes read from the scene when a take starts, and where the suspension
// point rides in each frame.
#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/MarkedGround.h"
#include "common/SnapshotWrites.h"
#include "common/VehicleMath.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

namespace {

using Object = CExtraWheelObject;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// How many frames back the suspension point looks for the vehicle's last move.
constexpr int travelSearchFrames = 99;
// A move counts when it is longer than this fraction of the suspension point's height.
constexpr double measurableMove = 0.01;

// Whether the handle of a parent denotes the helper's scene object; never when the host cannot
// tell.
bool isSameObject(CNode* handle, CNode* helper, bool comparable) {
    return comparable && handle && helper->execute(ExtensionCode::SameSceneObject, handle) != 0;
}

// A node's parent, acquired once for all the reads of one frame: the travel search reads it at up
// to 99 past times. The identity at the scene's root.
class HeldParent {
public:
    HeldParent(CInterface& scene, CNode* child)
        : scene(scene), parent(child ? child->acquireParent() : nullptr) {}
    ~HeldParent() { scene.release(parent); }
    HeldParent(const HeldParent&) = delete;
    HeldParent& operator=(const HeldParent&) = delete;

    Matrix worldAt(double t) const { return parent ? scene.getWorldTransform(parent, t) : Matrix(); }

private:
    CInterface& scene;
    CNode* parent;
};

// The attachment point's latest measurable horizontal move in the expected frame at t, searched over
// the frames before t; zero when none is found.
Vector3 travelDirection(const HeldParent& parent, const Matrix& relative, double t, double s,
                        const Matrix& expected, double minimum) {
    const Matrix toExpected = expected.inverseOrientation();
    for (int j = 1; j <= travelSearchFrames; ++j) {
        const Vector3 move =
            (parent.worldAt(t - j * s) * relative).getTranslation() - expected.getTranslation();
        const Vector3 local = toExpected.vectorMult(move, 0);
        const Vector3 horizontal = expected.vectorMult(Vector3(local.x, 0, local.z), 0);
        if (horizontal.getLength() > minimum) {
            return horizontal;
        }
    }
    return Vector3();
}

} // namespace

void Object::CWheelNode::initialize(double t) {
    CInterface& scene = host();
    const double s = scene.getStepLength();
    mTransform = getWorldTransform(t - s);
    const Vector3 scale = getWorldTransform(t).getScaleVector();
    mTransform.setScale(scale);
    vScale = Vector3(scale.x, scale.y, scale.y);
    dRadius = scale.y;
    CNode* suspension = owner->cBumperNode.node;
    vRayDirection = -scene.getWorldTransform(suspension, t - s).getAxis(1).normalized();
    CNode* suspensionParent = suspension ? suspension->acquireParent() : nullptr;
    CNode* arrow = owner->cGravityDirectionNode.node;
    CNode* arrowParent = arrow ? arrow->acquireParent() : nullptr;
    const bool comparable = node && suspension && node->isSupported(ExtensionCode::SameSceneObject) &&
                            suspension->isSupported(ExtensionCode::SameSceneObject);
    bFollowSuspension = !isSameObject(suspensionParent, node, comparable);
    bUseGroundParent =
        !(isSameObject(arrowParent, node, comparable) || isSameObject(arrowParent, suspension, comparable));
    scene.release(suspensionParent);
    scene.release(arrowParent);
}

void Object::CGravityDirectionNode::initialize(double t) {
    captureMarkedGround(*this, t);
}

int Object::CSuspensionNode::updateSceneTransform(double t) {
    Matrix m = getWorldTransform(t);
    const Vector3 scale = m.getScaleVector();
    if (!owner->bFixateWheel) {
        const double s = host().getStepLength();
        const HeldParent parent(host(), node);
        const Matrix expected = withUnitScale(parent.worldAt(t) * mRelative_init);
        const Vector3 travel =
            travelDirection(parent, mRelative_init, t, s, expected, measurableMove * scale.y);
        if (travel.getLength() > 0) {
            Vector3 forward = travel.normalized();
            if (forward.dot(expected.getAxis(2)) < 0) {
                forward = -forward;
            }
            const Vector3 up = expected.getAxis(1);
            m.setAxis(0, up.cross(forward).normalized());
            m.setAxis(1, up);
            m.setAxis(2, forward);
            m.setScale(scale);
        } else {
            m = parent.worldAt(t) * getTransform(t - s);
        }
    }
    m.setTranslation(owner->cWheelNode.mTransform.getTranslation());
    return writeWorldTransform(host(), node, t, m) ? 0 : 1;
}

Matrix Object::CSuspensionNode::attachment(double t) const {
    return HeldParent(host(), node).worldAt(t) * mRelative_init;
}

} // namespace kiv::mrl::addon
