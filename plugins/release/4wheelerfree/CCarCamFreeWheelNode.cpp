// The free four-wheeler's wheels: their helpers and their ground contact.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/RigMath.h"
#include "common/WheelContactSearch.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include <array>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CCarCamFreeObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;

// Indexed by wheel number, in the same order as pvWheelAttach: front left, front right, rear left,
// rear right.
const std::array<const char*, 4> cornerSuffixes = {"_FL", "_FR", "_BL", "_BR"};

// One wheel's ground contact in one frame: its suspension line in the body frame searched against
// the ground under the arrow. The wheel's history has moved on by one update.
class GroundContact {
public:
    GroundContact(Object::CWheelNode& wheel, double t);

    void run();

private:
    void report();

    // The declaration order matters: members are initialized in this order, and the search at the
    // end is built from the tool, car, gravity and radius before it.
    Object::CWheelNode& wheel;
    Object& tool;
    CCarCamFree& car;
    CCarFreeWheel& record;
    const Object::CGravityDirectionNode& gravity;
    double t;
    double r;
    Vector3 up;
    WheelContactSearch search;
    // False where nothing was cast: the record keeps its normal.
    bool normalFound = true;
};

// Describes the line along which the wheel may travel, using the body pose as it stands at the
// call. The wheel's axis comes from mPrev because this frame's wheel pose is still to be found.
WheelContactSearch::Line suspensionLine(const Object::CWheelNode& wheel) {
    const Object& tool = *wheel.pcOwner;
    const CCarCamFree& car = tool.cCarCam;
    const Vector3& attach = car.pvWheelAttach[wheel.iWheelIndex];
    const double r = attach.x;
    const Matrix& body = tool.cCarBodyNode.mCurr;
    // Normalizing removes the body helper's scale, so the offsets below count in world units.
    const Vector3 x = body.getAxis(0).normalized();
    const Vector3 y = body.getAxis(1).normalized();
    const Vector3 z = body.getAxis(2).normalized();
    // In the attach vector z is the lateral and y the longitudinal offset, so they go with the
    // body's x and z axes. With a radius of 0.28 and a body height of 0.18 the mount lies 0.1
    // above the body's origin.
    const Vector3 mount = body.getTranslation() + x * attach.z + z * attach.y + y * (r - car.dBodyHeight);
    const double unit = car.dBodyHeight + 0.2742857142857143 * car.dVehicleLength - r;
    return {
        mount, y, wheel.mPrev.getAxis(0).normalized(), r, 0.5 * wheel.vScale.x, unit, 2 * car.dVehicleLength};
}

GroundContact::GroundContact(Object::CWheelNode& wheel, double t)
    : wheel(wheel), tool(*wheel.pcOwner), car(tool.cCarCam), record(car.pcWheel[wheel.iWheelIndex]),
      gravity(tool.cGravityDirectionNode), t(t), r(car.pvWheelAttach[wheel.iWheelIndex].x),
      up(tool.cCarBodyNode.mCurr.getAxis(1).normalized()),
      search(suspensionLine(wheel),
             {r * car.fRelMaxBumperLen, tool.dMaximumSpringChangeVelocityRel * r * tool.host->getStepLength(),
              car.bGravityOn, true, false},
             {tool.iRayMultiplier, tool.dDegsPerRay, tool.bAddRaysAtWheelEdges}, gravity.mWorldToGround,
             gravity.mGroundToWorld) {
    // The search continues from the wheel's last state. Where nothing is cast, these values go
    // back to the wheel unchanged.
    search.centre = record.vCenter;
    search.delta = wheel.dCurrDelta;
    search.inAir = record.bInAir;
}

void GroundContact::run() {
    // Named so that it lives until the end of run, while the ground object reads the same
    // tool.frameGround.
    const FrameGroundScope gathering(tool.frameGround, *tool.host, true, gravity.pcNode,
                                     gravity.bParentIsCarBody, t, GroundSurfaces::Reach::parentOnly);
    const GroundUnderTheArrow ground(tool.frameGround);
    if (ground.isFlat()) {
        search.standOnFlatGround();
    } else if (CSnapshot_Mesh* mesh = ground.meshView()) {
        search.searchTheMesh(*mesh, wheel.mPrevPrev.getTranslation().y);
    } else {
        normalFound = false;
    }
    wheel.dCurrDelta = search.delta;
    record.bInAir = search.inAir;
    report();
}

void GroundContact::report() {
    Vector3 centre = search.centre;
    // Stores the wheel centre's height in the car's own frame, measured before the gravel offset
    // is added so that the shaking does not enter it.
    record.fWheelGroundNormalDiff =
        (car.qTransCar.rotation.conjugate() * (centre - car.qTransCar.translation)).y;
    if (!record.bInAir) {
        centre += up * record.fGravelOffset;
    }
    wheel.vScale.y = r;
    wheel.vScale.z = r;
    wheel.mCurr = scaledTurnedMoved(Vector3(wheel.vScale.x, r, r), record.qRotation, centre);
    record.vCenter = centre;
    const Vector3 bottom = centre - up * r;
    // The distance from the last bottom point to this one, as a length without sign. It needs the
    // old vDownPrev, so it must come before the next line replaces it.
    record.fBottomTravel = (bottom - (wheel.mPrev.getTranslation() + wheel.vDownPrev * r)).getLength();
    wheel.vDownPrev = -up;
    record.vBottom = bottom;
    if (normalFound) {
        record.vGroundNormal = gravity.mGroundToWorld.vectorMult(search.normal, 0).normalized();
    }
}

} // namespace

int Object::CWheelNode::createNode(unsigned index) {
    iWheelIndex = index;
    const std::string hostName = index < cornerSuffixes.size() ? sName + cornerSuffixes[index] : sName;
    const Vector3& attach = pcOwner->cCarCam.pvWheelAttach[index < 4 ? index : 0];
    util::CMesh mesh = CMesh_WheelMesh();
    // Wheels on the right have a positive lateral offset; the half turn makes the same mesh face
    // outward on both sides.
    if (attach.z > 0) {
        mesh = mesh.transform(turnedHalfAboutY());
    }
    createHelper(pcOwner->cCarBodyNode.pcNode, hostName, mesh);
    // Puts the centre one radius above y 0. The width is 0.7 of the radius, so 0.28 gives 0.196.
    setWorldTransformNow(movedBy(Vector3(attach.z, attach.x, attach.y)) *
                         scaledBy(Vector3(0.7 * attach.x, attach.x, attach.x)));
    dCurrDelta = attach.x;
    dress({140, 147, 105});
    return 1;
}

// Takes the radius from the helper's vertical scale, so a wheel resized in the scene starts the
// take with its new radius. The down direction is seeded here because the first frame's bottom
// travel already reads it.
void Object::CWheelNode::postInitialize(double) {
    pcOwner->cCarCam.pvWheelAttach[iWheelIndex].x = vScale.y;
    const Vector3 up = pcOwner->cCarBodyNode.mCurr.getAxis(1);
    vDownPrev = -up / up.getLength();
}

int Object::CWheelNode::updateSceneTransform(double t) {
    // The older pose must be saved first, or both would end up the same. The contact search reads
    // both.
    mPrevPrev = mPrev;
    mPrev = mCurr;
    GroundContact(*this, t).run();
    return 0;
}

} // namespace kiv::mrl::addon
