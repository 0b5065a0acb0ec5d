// The crawler on its ground: each wheel searches the ground along its suspension line, and the
// points along the tracks' sides measure how far the ground lies below them.
#include "crawler/CCrawlerObject.h"

#include "common/RigMath.h"
#include "common/VehicleMath.h"
#include "common/WheelContactSearch.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include <algorithm>
#include <limits>

namespace kiv::mrl::addon {

namespace {

using Object = CCrawlerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;

// The ray origins stand this part of the vehicle's length above the body's level.
constexpr double rayHeightFactor = 0.96 / 3.5;

// A wheel that finds no ground within reach hangs at full extension at once.
constexpr double hangsAtOnce = std::numeric_limits<double>::infinity();

// The ground under the arrow for one node's update, unless the tool gathered it already.
FrameGroundScope gatherTheGround(Object& tool, double t) {
    const Object::CGravityDirectionNode& gravity = tool.cGravityDirectionNode;
    return FrameGroundScope(tool.frameGround, *tool.host, true, gravity.node, gravity.bParentIsBody, t,
                            GroundSurfaces::Reach::parentOnly);
}

// The body's pose without its scale: its unit axes and its origin.
Matrix bodyFrame(const Object& tool) {
    return withUnitScale(tool.cCrawlerBodyNode.mCurr);
}

// The wheel's suspension line on the body: the mount point r - H above the body's level, the main
// ray beside it by half the wheel's width, outward for each side, climbing from len * k above the
// body's level up to twice the length. A wheel taller than that reach cannot climb.
WheelContactSearch::Line suspensionLine(const Object::CWheelNode& wheel, const Matrix& body) {
    const CCrawler& model = wheel.owner->cCrawler;
    const CCrawler::CWheelSetup& setup = model.cWheelSetup[wheel.uIndex];
    const double r = setup.dRadius;
    const Vector3 across = body.getAxis(0);
    const Vector3 up = body.getAxis(1);
    const Vector3 mount = body.getTranslation() + across * setup.dX + body.getAxis(2) * setup.dZ +
                          up * (r - model.dBodyCentreHeight);
    const bool leftSide = wheel.uIndex == 0 || wheel.uIndex == 2;
    const double edge = (leftSide ? -0.5 : 0.5) * wheel.vScale.x;
    const double climb = model.dBodyCentreHeight + model.dCrawlerLength * rayHeightFactor - r;
    return {mount,        up, withUnitScale(wheel.mCurr).getAxis(0), r, edge, climb, 2 * model.dCrawlerLength,
            across * edge};
}

// The front wheels fan forward from straight down, the rear wheels backward.
WheelContactSearch::FanSpread fanSpreadOf(unsigned wheelIndex) {
    return wheelIndex < 2 ? WheelContactSearch::FanSpread::positiveOnly
                          : WheelContactSearch::FanSpread::negativeOnly;
}

} // namespace

int Object::CWheelNode::updateSceneTransform(double t) {
    mPrevPrev = mPrev;
    mPrev = mCurr;
    vScale = mCurr.getScaleVector();
    CCrawler& model = owner->cCrawler;
    CCrawler::CWheel& record = model.pcWheel[uIndex];
    const double r = model.cWheelSetup[uIndex].dRadius;
    const Matrix body = bodyFrame(*owner);
    const CGravityDirectionNode& gravity = owner->cGravityDirectionNode;
    const double reach = r * model.fRelMaxBumperLen;
    WheelContactSearch search(suspensionLine(*this, body),
                              {reach, hangsAtOnce, model.bGravityOn, true, false, reach},
                              {owner->iRayMultiplier, owner->dDegsPerRay, true, fanSpreadOf(uIndex), false},
                              gravity.mParentWorldInv, gravity.mParentWorld);
    search.centre = record.vPos;
    search.delta = CurrDelta;
    search.inAir = record.bNoGroundContact;
    {
        const FrameGroundScope gathering = gatherTheGround(*owner, t);
        const GroundUnderTheArrow ground(owner->frameGround);
        if (ground.isFlat()) {
            search.standOnFlatGround();
        } else if (CSnapshot_Mesh* mesh = ground.meshView()) {
            search.searchTheMesh(*mesh, mPrevPrev.getTranslation().y);
        }
    }
    CurrDelta = search.delta;
    record.bNoGroundContact = search.inAir;
    reportContact(search.centre, search.normal, body);
    return 0;
}

void Object::CWheelNode::reportContact(Vector3 centre, const Vector3& normal, const Matrix& body) {
    const Vector3 up = body.getAxis(1);
    CCrawler& model = owner->cCrawler;
    CCrawler::CWheel& record = model.pcWheel[uIndex];
    const double r = model.cWheelSetup[uIndex].dRadius;
    const CCrawler::QTransform& frame = model.qTransCrawlerAbs;
    record.fWheelGroundNormalDiff = (frame.rotation.conjugate() * (centre - frame.translation)).y;
    if (!record.bNoGroundContact) {
        centre += up * record.dGravelValue;
    }
    mCurr = scaledTurnedMoved(Vector3(vScale.x, r, r), record.qRot, centre);
    record.vPos = centre;
    const Vector3 down = -up;
    const Vector3 contact = centre + down * r;
    const Vector3 moved = contact - (mPrev.getTranslation() + vPrevDown * r);
    record.dTravel = moved.dot(body.getAxis(2)) < 0 ? -moved.getLength() : moved.getLength();
    vPrevDown = down;
    record.vContactPos = contact;
    record.vGroundNormal = owner->cGravityDirectionNode.mParentWorld.vectorMult(normal, 0).normalized();
}

void Object::probeTheGround(double t) {
    const FrameGroundScope gathering = gatherTheGround(*this, t);
    updateTheGroundNodes(t);
    cSideRaysNode.updateSceneTransform(t);
}

// Only a fanned wheel has side rays; without a mesh view they keep what they last measured.
int Object::CSideRaysNode::updateSceneTransform(double t) {
    CCrawler& model = owner->cCrawler;
    if (owner->iRayMultiplier <= 1 || model.usedSideRays() <= 0) {
        return 0;
    }
    const FrameGroundScope gathering = gatherTheGround(*owner, t);
    const GroundUnderTheArrow ground(owner->frameGround);
    if (!ground.isFlat() && !ground.meshView()) {
        return 0;
    }
    const Matrix body = bodyFrame(*owner);
    const double step = model.dCrawlerLength * rayHeightFactor;
    const double floor = -model.fRelMaxBumperLen * model.cWheelSetup[0].dRadius;
    for (int j = 0; j < 2 * model.usedSideRays(); ++j) {
        CCrawler::CSideRay& ray = model.pcSideRay[j];
        const Vector3 origin = body * ray.vLocalPos + body.getAxis(1) * step;
        const double dist = ground.isFlat()
                                ? WheelGroundProbe::alongToWorldPlane(origin, -body.getAxis(1)) - step
                                : depthBelow(*ground.meshView(), origin, body.getAxis(1), step);
        ray.fSuspZeroDiff = std::max(floor, dist + ray.dGravelValue);
    }
    return 0;
}

// Down from origin, one step above the side point; while the ray misses, its origin climbs by a
// step until it has climbed twice the vehicle's length, which a length of 0 or less has at once.
double Object::CSideRaysNode::depthBelow(CSnapshot_Mesh& mesh, Vector3 origin, const Vector3& up,
                                         double step) const {
    const CGravityDirectionNode& gravity = owner->cGravityDirectionNode;
    const double limit = 2 * owner->cCrawler.dCrawlerLength;
    const auto test = [&mesh](const Vector3& from, const Vector3& along, double& distance, Vector3& normal) {
        return mesh.intersectRay(from, along, &distance, &normal) != 0;
    };
    double traveled = step;
    Vector3 reach;
    Vector3 normal;
    while (!WheelGroundProbe::castThroughSurface(gravity.mParentWorldInv, gravity.mParentWorld, origin, -up,
                                                 test, reach, normal)) {
        if (traveled >= limit) {
            return -traveled;
        }
        traveled += step;
        origin += up * step;
    }
    return reach.getLength() - traveled;
}

} // namespace kiv::mrl::addon
