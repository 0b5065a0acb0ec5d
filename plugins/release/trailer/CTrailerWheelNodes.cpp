// The trailer's wheels on the ground: each wheel node finds the ground under the model's wheel
// centre, and each centre marker follows its wheel.
#include "trailer/CTrailerObject.h"

#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/WheelContactSearch.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CTrailerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using Quat = util::Quat<double>;

// A hanging wheel sinks by this many radii per second.
constexpr double sinkRate = 0.5;

// One wheel's ground contact in one frame: its suspension line on the body searched against the
// ground under the arrow. The wheel's history has moved on by one update.
class GroundContact {
public:
    GroundContact(Object::CWheelNode& wheel, double t);

    void run();

private:
    void report();

    Object::CWheelNode& wheel;
    Object& tool;
    CTrailer& trailer;
    CTrailer::CWheel& record;
    const Object::CGravityDirectionNode& gravity;
    double t;
    double r;
    double dt;
    Vector3 up;
    WheelContactSearch search;
};

// The search starts one body scale (its y) above the rest centre and climbs by as much, up to twice
// the body's scale.
WheelContactSearch::Line suspensionLine(const Object::CWheelNode& wheel, double t) {
    const Object& tool = *wheel.owner;
    const CTrailer& trailer = tool.cTrailer;
    const CTrailer::CWheelGeometry& geometry = trailer.sWheel[wheel.uIndex];
    const double r = geometry.fRadius;
    const Matrix body = tool.cBodyNode.getWorldTransform(t);
    const Vector3 up = body.getAxis(1).normalized();
    const Vector3 mount = body.getTranslation() + body.getAxis(0).normalized() * geometry.fRelXPos +
                          body.getAxis(2).normalized() * geometry.fRelZPos + up * (r - trailer.fBodyHeight);
    return {mount,
            up,
            wheel.mPrevious.getAxis(0).normalized(),
            r,
            0.5 * wheel.vScale.x,
            body.getScaleVector().y,
            2 * trailer.fBodyScale};
}

GroundContact::GroundContact(Object::CWheelNode& wheel, double t)
    : wheel(wheel), tool(*wheel.owner), trailer(tool.cTrailer), record(trailer.pcWheel[wheel.uIndex]),
      gravity(tool.cGravityDirectionNode), t(t), r(trailer.sWheel[wheel.uIndex].fRadius),
      dt(tool.host->getStepLength()), up(tool.cBodyNode.getWorldTransform(t).getAxis(1).normalized()),
      search(suspensionLine(wheel, t), {r * trailer.fRelMaxBumperLen, sinkRate * r * dt, true, false, true},
             {tool.iRayMultiplier, tool.dDegsPerRay, tool.bAddRaysAtWheelEdges}, gravity.mWorldToGround,
             gravity.mGroundToWorld) {
    search.centre = record.qTrans.translation;
    search.delta = wheel.CurrDelta;
    search.inAir = record.bInAir;
    // Flat ground and a ground without a mesh report straight up.
    search.normal = Vector3();
}

void GroundContact::run() {
    const FrameGroundScope gathering(tool.frameGround, *tool.host, true, gravity.node, gravity.bParentIsBody,
                                     t, GroundSurfaces::Reach::parentOnly);
    const GroundUnderTheArrow ground(tool.frameGround);
    if (ground.isFlat()) {
        search.standOnFlatGround();
    } else if (CSnapshot_Mesh* mesh = ground.meshView()) {
        search.searchTheMesh(*mesh, wheel.getWorldTransform(t - 2 * dt).getTranslation().y);
    }
    wheel.CurrDelta = search.delta;
    record.bInAir = search.inAir;
    report();
}

void GroundContact::report() {
    Vector3 centre = search.centre;
    const CTrailer::QTransform& base = trailer.qTransTrailer;
    record.fRelGroundHeight = (base.rotation.conjugate() * (centre - base.translation)).y;
    // The contact stays on the ground: the base sits on the contacts' midpoint, and a contact
    // carried off by the shake would feed the shake back into the base and the next shake.
    const Vector3 contact = centre - up * r;
    if (!record.bInAir) {
        centre += up * record.fGravelOffset;
    }
    const Quat spin = record.qTrans.rotation;
    wheel.vScale.y = r;
    wheel.vScale.z = r;
    wheel.mCurrent = scaledTurnedMoved(Vector3(wheel.vScale.x, r, r), spin, centre);
    record.qTrans = CTrailer::QTransform(centre, spin);
    const Vector3 bottom = centre - up * r;
    record.fGroundTravel = (bottom - (wheel.mPrevious.getTranslation() + wheel.vDownDir * r)).getLength();
    wheel.vDownDir = -up;
    record.vContactPoint = contact;
    record.vGroundNormal = gravity.mGroundToWorld.vectorMult(search.normal, 0).normalized();
}

} // namespace

void Object::CWheelNode::initialize(double t) {
    const double dt = host().getStepLength();
    seedTheHistory(getWorldTransform(t - 2 * dt), getWorldTransform(t - dt),
                   owner->cBodyNode.getWorldTransform(t - dt));
}

void Object::CWheelNode::initializeAtRest(double t) {
    const Matrix placed = getWorldTransform(t);
    seedTheHistory(placed, placed, owner->cBodyNode.getWorldTransform(t));
}

void Object::CWheelNode::seedTheHistory(const Matrix& previous, const Matrix& current, const Matrix& body) {
    mPrevious = previous;
    mCurrent = current;
    vScale = mPrevious.getScaleVector();
    vDownDir = -body.getAxis(1).normalized();
}

// The model keeps two wheels: a further node has no record to ground.
int Object::CWheelNode::updateSceneTransform(double t) {
    mPrevious = mCurrent;
    if (uIndex < CTrailer::WHEEL_COUNT) {
        GroundContact(*this, t).run();
    }
    return 0;
}

void Object::CWheelCenterNode::initialize(double t) {
    mCurrent = getWorldTransform(t - host().getStepLength());
    vScale = mCurrent.getScaleVector();
}

int Object::CWheelCenterNode::updateSceneTransform(double t) {
    mCurrent = owner->cBodyNode.getWorldTransform(t);
    if (owner->bAlignWheelCenterToGroundNormal && uIndex < CTrailer::WHEEL_COUNT) {
        const Vector3 n = owner->cTrailer.pcWheel[uIndex].vGroundNormal;
        const Vector3 x = mCurrent.getAxis(0).normalized();
        mCurrent.setAxis(1, n);
        mCurrent.setAxis(2, x.cross(n).normalized());
        mCurrent.setAxis(0, n.cross(mCurrent.getAxis(2)).normalized());
    }
    if (uIndex < owner->cWheelNodes.size()) {
        mCurrent.setTranslation(owner->cWheelNodes[uIndex].mCurrent.getTranslation());
    }
    const double lengths[3] = {vScale.x, vScale.y, vScale.z};
    for (int row = 0; row < 3; ++row) {
        const Vector3 axis = mCurrent.getAxis(row);
        const double length = axis.getLength();
        if (length != 0) {
            mCurrent.setAxis(row, axis * (lengths[row] / length));
        }
    }
    return writeWorldTransform(host(), node, t, mCurrent) ? 0 : 1;
}

} // namespace kiv::mrl::addon
