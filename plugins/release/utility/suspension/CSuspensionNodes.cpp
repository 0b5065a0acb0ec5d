// The suspension's helpers: their cylinders and first placements, and the common frame the holds
// turn to.
#include "utility/suspension/CSuspensionObject.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"

#include "kiv/util/CMesh_Cylinder.h"

namespace kiv::mrl::addon {

namespace {

using Object = CSuspensionObject;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr int holdRed = 224;
constexpr int holdGreen = 86;
constexpr int holdBlue = 86;
// The length of the spring and the upper hold's distance as made.
constexpr double madeLength = 6;

// Replaces the three axis rows and leaves the translation of m as it was. Unit axes passed in also
// wipe out the scale m had, which is why callers put a scale back with rescaled.
Matrix withAxes(Matrix m, const Vector3& x, const Vector3& y, const Vector3& z) {
    m.setAxis(0, x);
    m.setAxis(1, y);
    m.setAxis(2, z);
    return m;
}

Matrix rescaled(Matrix m, const Vector3& scale) {
    m.setScale(scale);
    return m;
}

} // namespace

// The shift is baked into the vertexes and not into the node's transform, so the node's origin
// sits on an end face. A shift of 0.5 makes the cylinder span z 0 to 1, and -0.5 makes it span -1
// to 0. Scaling along z then stretches it away from that fixed end.
int Object::SceneNode::createCylinder(CNode* parent, double radius, double shift, const Matrix& world,
                                      int red, int green, int blue) {
    util::CMesh mesh = util::CMesh_Cylinder(12, radius, 1.0);
    for (Vector3& vertex : mesh.vertexes) {
        vertex.z += shift;
    }
    node = host().createHelper(name, parent, mesh, nullptr);
    if (!node) {
        return 0;
    }
    write(host().getTime(), world);
    dressHelper(host(), node, HelperColour{red, green, blue}, owner->bWireframeMode);
    return 1;
}

int Object::SceneNode::write(double t, const Matrix& world) {
    // The shared helper reports success as true, while the scene updates report failure as 1, so
    // the result is turned round.
    return writeWorldTransformUnlessThere(host(), node, t, world) ? 0 : 1;
}

int Object::CLowerHoldNode::createNode() {
    return createCylinder(nullptr, 0.5, 0.5, Matrix(), holdRed, holdGreen, holdBlue);
}

int Object::CUpperHoldNode::createNode() {
    // Needs the lower hold's node as parent. At z = -6 the line to the lower hold runs along +z,
    // so the rig is made already aligned.
    return createCylinder(owner->cLowerHoldNode.node, 0.5, -0.5, movedBy(Vector3(0, 0, -madeLength)), holdRed,
                          holdGreen, holdBlue);
}

int Object::CSpringNode::createNode() {
    // The unit cylinder spans z -1 to 0, so a z scale of 6 makes it reach from the lower hold at 0
    // to the upper one at -6.
    return createCylinder(owner->cLowerHoldNode.node, 0.4, -0.5, scaledBy(Vector3(1, 1, madeLength)), 200,
                          210, 150);
}

// z runs from the upper hold to the lower one (a zero vector normalises to +y); x keeps the lower hold's x as
// far as it lies off that line, so the rig does not spin about its own axis.
void Object::CLowerHoldNode::align(const Matrix& lower, const Matrix& upper) {
    // As made, the lower hold is at the origin and the upper one at (0, 0, -6): the difference is
    // (0, 0, 6) and z is (0, 0, 1). The unnormalised vector is kept because its length becomes the
    // spring's.
    vUpperToLower = lower.getTranslation() - upper.getTranslation();
    const Vector3 z = vUpperToLower.normalized();
    // The order of the cross products keeps the frame right-handed: z cross x gives y, then y
    // cross z gives x back, now square to z. Normalising removes the lower hold's scale.
    const Vector3 v = z.cross(lower.getAxis(0)).normalized();
    const Vector3 u = v.cross(z).normalized();
    mAligned = withAxes(lower, u, v, z);
}

void Object::CLowerHoldNode::initialize(double t) {
    vInitialScale = getWorldTransform(t).getScaleVector();
    const SceneNode& upperHold = owner->cUpperHoldNode;
    // Read before the lower hold is written: the upper hold is its child, so turning the parent
    // would carry it along. The copy lets it be written back at its old place with its old scale.
    const Matrix upper = upperHold.getWorldTransform(t);
    align(getWorldTransform(t), upper);
    write(t, rescaled(mAligned, vInitialScale));
    writeWorldTransformUnlessThere(
        host(), upperHold.node, t,
        rescaled(withAxes(upper, mAligned.getAxis(0), mAligned.getAxis(1), mAligned.getAxis(2)),
                 upper.getScaleVector()));
}

int Object::CLowerHoldNode::updateSceneTransform(double t) {
    align(getWorldTransform(t), owner->cUpperHoldNode.getWorldTransform(t));
    // The scale comes from initialize and not from the current transform, so it stays constant
    // through the frames that follow.
    return write(t, rescaled(mAligned, vInitialScale));
}

void Object::CUpperHoldNode::initialize(double t) {
    vInitialScale = getWorldTransform(t).getScaleVector();
}

int Object::CUpperHoldNode::updateSceneTransform(double t) {
    Matrix m = rescaled(owner->cLowerHoldNode.mAligned, vInitialScale);
    // The copied frame carries the lower hold's position, so the upper hold's own one has to
    // replace it.
    m.setTranslation(getWorldTransform(t).getTranslation());
    return write(t, m);
}

void Object::CSpringNode::initialize(double t) {
    vInitialScale = getWorldTransform(t).getScaleVector();
    // Uses the frame and the distance computed by the lower hold, which must therefore be
    // initialized first.
    updateSceneTransform(t);
}

int Object::CSpringNode::updateSceneTransform(double t) {
    const CLowerHoldNode& lower = owner->cLowerHoldNode;
    // The mesh is one unit long, so the z scale equals the length: holds 4.5 apart give 4.5. The z
    // part of the taken scale is not used.
    return write(t, rescaled(lower.mAligned,
                             Vector3(vInitialScale.x, vInitialScale.y, lower.vUpperToLower.getLength())));
}

} // namespace kiv::mrl::addon
