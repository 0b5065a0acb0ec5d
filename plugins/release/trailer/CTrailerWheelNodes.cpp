// The trailer's wheels on the ground: each wheel node finds the ground under the model's wheel
// centre, and each centre marker follows its wheel.
#include "trailer/CTrailerObject.h"

#include "common/FilteredInput.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CTrailerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using Quat = util::Quat<double>;

// One wheel's ground contact in one frame: its rest centre and suspension line on the body, the
// ground mesh with its frame, and the centre being worked out. The wheel's history has moved on by
// one update.
class GroundContact {
public:
    GroundContact(Object::CWheelNode& wheel, double t);

    void run();

private:
    // Saved data sizes the fan: held to the panel's rays and angles.
    static constexpr int maximumRayMultiplier = 100;
    static constexpr double minimumDegreesPerRay = 0.1;
    static constexpr double maximumDegreesPerRay = 89;
    // A fan ray's hit this far out of the rim still counts as touching it.
    static constexpr double rimTolerance = 1.00001;
    // A hanging wheel sinks by this many radii per second.
    static constexpr double sinkRate = 0.5;

    void standOnFlatGround();
    void searchTheMesh(CSnapshot_Mesh& mesh);
    // A world ray through the ground's frame: the world length of a hit, whose normal (made world
    // and unit) becomes the ground normal.
    bool cast(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& direction, double& length);
    // Rays k = -n..n from the centre or an edge (-1, +1), k = 0 only where asked, the centre first
    // put back on the suspension line where asked; whether one touched the rim.
    bool castFan(CSnapshot_Mesh& mesh, int edge, bool withStraightDown, bool reproject);
    bool touchesTheRim(CSnapshot_Mesh& mesh, const Vector3& origin, int k);
    void searchFromAbove(CSnapshot_Mesh& mesh);
    void hang();
    void report();

    Object::CWheelNode& wheel;
    Object& tool;
    CTrailer& trailer;
    CTrailer::CWheel& record;
    const Object::CGravityDirectionNode& gravity;
    double t;
    double r;
    double dt;
    Vector3 axle;
    Quat spin;
    Vector3 centre;
    Vector3 up;
    Vector3 rest;
    // The body's y scale: how far the search's start climbs each time its ray misses.
    double climb;
    Vector3 start;
    double offset;
    // In world terms; none found reports straight up.
    Vector3 normal;
    int raysEachWay = 0;
    double step = 0;
};

GroundContact::GroundContact(Object::CWheelNode& wheel, double t)
    : wheel(wheel), tool(*wheel.owner), trailer(tool.cTrailer), record(trailer.pcWheel[wheel.uIndex]),
      gravity(tool.cGravityDirectionNode), t(t) {
    const CTrailer::CWheelGeometry& geometry = trailer.sWheel[wheel.uIndex];
    r = geometry.fRadius;
    dt = tool.host->getStepLength();
    axle = wheel.mPrevious.getAxis(0).normalized();
    centre = record.qTrans.translation;
    spin = record.qTrans.rotation;
    const Matrix body = tool.cBodyNode.getWorldTransform(t);
    climb = body.getScaleVector().y;
    up = body.getAxis(1).normalized();
    rest = body.getTranslation() + body.getAxis(0).normalized() * geometry.fRelXPos +
           body.getAxis(2).normalized() * geometry.fRelZPos + up * (r - trailer.fBodyHeight);
    start = rest + up * climb;
    offset = climb;
}

void GroundContact::run() {
    CNode* arrow = gravity.node;
    CNode* ground = arrow ? arrow->acquireParent() : nullptr;
    if (!ground || gravity.bParentIsBody) {
        standOnFlatGround();
    } else if (CSnapshot_Mesh* mesh = tool.host->acquireMesh(ground, t)) {
        searchTheMesh(*mesh);
        tool.host->release(mesh);
    }
    if (ground) {
        arrow->release(ground);
    }
    report();
}

void GroundContact::standOnFlatGround() {
    const double along = WheelGroundProbe::alongToWorldPlane(start, -up);
    wheel.CurrDelta = along - r;
    record.bInAir = false;
    centre = start - up * (along - r);
}

void GroundContact::searchTheMesh(CSnapshot_Mesh& mesh) {
    const bool fan = tool.iRayMultiplier > 1;
    if (fan) {
        step = RangeSetting{"Degrees Per Ray", tool.dDegsPerRay, minimumDegreesPerRay, maximumDegreesPerRay}
                   .clamped() *
               util::pi / 180;
        const auto multiplier = static_cast<int>(
            RangeSetting{"Ray Multiplier", static_cast<double>(tool.iRayMultiplier), 1, maximumRayMultiplier}
                .clamped());
        raysEachWay = fanRaysEachWay(step, multiplier);
        centre -= up * (0.3 * r);
        bool touched = castFan(mesh, 0, true, false);
        if (tool.bAddRaysAtWheelEdges) {
            touched = castFan(mesh, -1, true, false) || touched;
            touched = castFan(mesh, 1, true, false) || touched;
        }
        if (touched) {
            return;
        }
    }
    searchFromAbove(mesh);
    if (fan) {
        castFan(mesh, 0, false, true);
        if (tool.bAddRaysAtWheelEdges) {
            castFan(mesh, -1, true, false);
            castFan(mesh, 1, true, false);
        }
    }
}

bool GroundContact::cast(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& direction,
                         double& length) {
    Vector3 reach;
    Vector3 hitNormal;
    const auto test = [&mesh](const Vector3& from, const Vector3& along, double& distance, Vector3& n) {
        return mesh.intersectRay(from, along, &distance, &n) != 0;
    };
    if (!WheelGroundProbe::castThroughSurface(gravity.mWorldToGround, gravity.mGroundToWorld, origin, direction,
                                              test, reach, hitNormal)) {
        return false;
    }
    length = reach.getLength();
    normal = hitNormal;
    return true;
}

bool GroundContact::castFan(CSnapshot_Mesh& mesh, int edge, bool withStraightDown, bool reproject) {
    bool touched = false;
    for (int k = -raysEachWay; k <= raysEachWay; ++k) {
        if (k == 0 && !withStraightDown) {
            continue;
        }
        if (reproject) {
            centre = rest + up * (centre - rest).dot(up);
        }
        const Vector3 origin = centre + axle * (edge * 0.5 * wheel.vScale.x);
        touched = touchesTheRim(mesh, origin, k) || touched;
    }
    return touched;
}

bool GroundContact::touchesTheRim(CSnapshot_Mesh& mesh, const Vector3& origin, int k) {
    const double angle = k * step;
    double length = 0;
    if (!cast(mesh, origin, WheelGroundProbe::turned(-up, axle, angle), length) || length >= rimTolerance * r) {
        return false;
    }
    const std::optional<double> push = rimLift(r, length, angle);
    if (!push) {
        return false;
    }
    centre += up * *push;
    wheel.CurrDelta -= *push;
    record.bInAir = false;
    return true;
}

// Straight down the suspension line from one body height above the rest centre; while the ray
// misses, its start climbs by the body's height up to twice the body's scale. A body without height
// cannot climb.
void GroundContact::searchFromAbove(CSnapshot_Mesh& mesh) {
    const double fall = wheel.getWorldTransform(t - 2 * dt).getTranslation().y - centre.y;
    if (fall > 2 * r) {
        start += up * (2 * fall);
        offset += 2 * fall;
    }
    double length = 0;
    while (!cast(mesh, start, -up, length)) {
        if (2 * trailer.fBodyScale <= offset || climb <= 0) {
            hang();
            return;
        }
        offset += climb;
        start += up * climb;
    }
    const double gap = length - offset - r;
    if (gap >= r * trailer.fRelMaxBumperLen) {
        hang();
        return;
    }
    wheel.CurrDelta = gap;
    record.bInAir = false;
    centre = rest - up * gap;
    normal = up;
}

void GroundContact::hang() {
    const double reach = r * trailer.fRelMaxBumperLen;
    const double sink = sinkRate * r * dt;
    if (reach > (centre - rest).getLength() + sink) {
        centre -= up * sink;
    } else {
        centre = rest - up * reach;
    }
    record.bInAir = true;
    wheel.CurrDelta = (centre - rest).getLength();
}

void GroundContact::report() {
    const CTrailer::QTransform& base = trailer.qTransTrailer;
    record.fRelGroundHeight = (base.rotation.conjugate() * (centre - base.translation)).y;
    if (!record.bInAir) {
        centre += up * record.fGravelOffset;
    }
    wheel.vScale.y = r;
    wheel.vScale.z = r;
    wheel.mCurrent = scaledTurnedMoved(Vector3(wheel.vScale.x, r, r), spin, centre);
    record.qTrans = CTrailer::QTransform(centre, spin);
    const Vector3 contact = centre - up * r;
    record.fGroundTravel = (contact - (wheel.mPrevious.getTranslation() + wheel.vDownDir * r)).getLength();
    wheel.vDownDir = -up;
    record.vContactPoint = contact;
    record.vGroundNormal = normal.normalized();
}

} // namespace

void Object::CWheelNode::initialize(double t) {
    const double dt = host().getStepLength();
    mPrevious = getWorldTransform(t - 2 * dt);
    mCurrent = getWorldTransform(t - dt);
    vScale = mPrevious.getScaleVector();
    vDownDir = -owner->cBodyNode.getWorldTransform(t - dt).getAxis(1).normalized();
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
