// The free four-wheeler's wheels: their helpers and their ground contact.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/FilteredInput.h"
#include "common/RigMath.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CCarCamFreeObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;

const std::array<const char*, 4> cornerSuffixes = {"_FL", "_FR", "_BL", "_BR"};

// Half a turn about y with the sine as the double gives it: a right-hand wheel faces outward.
Matrix halfTurnAboutY() {
    const double s = 1.2246467991473532e-16;
    Matrix m;
    m.setAxis(0, Vector3(-1, 0, -s));
    m.setAxis(2, Vector3(s, 0, -1));
    return m;
}

Vector3 normalizedOrUp(const Vector3& v) {
    return v.getLength() == 0 ? Vector3(0, 1, 0) : v.normalized();
}

// v turned by angle about the unit axis (right-handed).
Vector3 turned(const Vector3& v, const Vector3& axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return v * c + axis.cross(v) * s + axis * (axis.dot(v) * (1 - c));
}

// One wheel's ground contact in one frame: the suspension line in the body frame, the ground mesh
// with its frame, and the centre being worked out. The wheel's history has moved on by one update.
class GroundContact {
public:
    GroundContact(Object::CWheelNode& wheel, double t);

    void run();

private:
    // The saved data sizes the fan: held to rays and angles that end.
    static constexpr int maximumRayMultiplier = 100;
    static constexpr double minimumDegreesPerRay = 0.1;
    static constexpr double maximumDegreesPerRay = 89;
    // A fan ray's hit this far out of the rim still counts as touching it.
    static constexpr double rimTolerance = 1.00001;

    void standOnFlatGround();
    void searchTheMesh(CSnapshot_Mesh& mesh);
    void projectOntoTheAxis();
    // A ray cast in world space through the ground's frame; the world length and normal of a hit.
    bool cast(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& direction, double& length,
              Vector3& normal) const;
    // Rays k = -n..n, without k = 0 where asked, from the centre or an edge (-1, +1); whether one
    // touched the rim.
    bool castFan(CSnapshot_Mesh& mesh, int edge, bool withStraightDown, bool reproject);
    bool touchesTheRim(CSnapshot_Mesh& mesh, const Vector3& origin, int k);
    void singleRaySearch(CSnapshot_Mesh& mesh);
    void hang();
    void report();

    Object::CWheelNode& wheel;
    Object& tool;
    CCarCamFree& car;
    CCarFreeWheel& record;
    const Object::CGravityDirectionNode& gravity;
    double t;
    double r;
    Vector3 axle;
    Vector3 X;
    Vector3 Y;
    Vector3 Z;
    Vector3 mount;
    double unit;
    Vector3 start;
    double offset;
    Vector3 centre;
    Vector3 normal{0, 1, 0};
    // False where nothing was cast: the record keeps its normal.
    bool normalFound = true;
    int raysEachWay = 0;
    double step = 0;
};

GroundContact::GroundContact(Object::CWheelNode& wheel, double t)
    : wheel(wheel), tool(*wheel.pcOwner), car(tool.cCarCam), record(car.pcWheel[wheel.iWheelIndex]),
      gravity(tool.cGravityDirectionNode), t(t) {
    const Vector3& attach = car.pvWheelAttach[wheel.iWheelIndex];
    r = attach.x;
    axle = wheel.mPrev.getAxis(0).normalized();
    centre = record.vCenter;
    const Matrix& body = tool.cCarBodyNode.mCurr;
    X = body.getAxis(0).normalized();
    Y = body.getAxis(1).normalized();
    Z = body.getAxis(2).normalized();
    mount = body.getTranslation() + X * attach.z + Z * attach.y + Y * (r - car.dBodyHeight);
    unit = car.dBodyHeight + 0.2742857142857143 * car.dVehicleLength - r;
    start = mount + Y * unit;
    offset = unit;
}

void GroundContact::run() {
    CInterface& host = *tool.host;
    CNode* arrow = gravity.pcNode;
    CNode* ground = arrow ? arrow->acquireParent() : nullptr;
    if (!ground || gravity.bParentIsCarBody) {
        standOnFlatGround();
    } else if (CSnapshot_Mesh* mesh = host.acquireMesh(ground, t)) {
        searchTheMesh(*mesh);
        host.release(mesh);
    } else {
        normalFound = false;
    }
    if (ground) {
        arrow->release(ground);
    }
    report();
}

void GroundContact::standOnFlatGround() {
    const Vector3 down = -Y;
    const double d = down.y == 0 ? 0 : -start.y / down.y;
    wheel.dCurrDelta = d - r;
    record.bInAir = false;
    centre = start + down * (d - r);
}

void GroundContact::searchTheMesh(CSnapshot_Mesh& mesh) {
    projectOntoTheAxis();
    if (tool.iRayMultiplier >= 2) {
        step = RangeSetting{"Degrees Per Ray", tool.dDegsPerRay, minimumDegreesPerRay, maximumDegreesPerRay}
                   .clamped() *
               util::pi / 180;
        const auto multiplier = static_cast<int>(
            RangeSetting{"Ray Multiplier", static_cast<double>(tool.iRayMultiplier), 1, maximumRayMultiplier}
                .clamped());
        raysEachWay = fanRaysEachWay(step, multiplier);
        centre -= Y * (0.3 * r);
        bool touched = castFan(mesh, 0, true, false);
        if (tool.bAddRaysAtWheelEdges) {
            touched = castFan(mesh, -1, true, false) || touched;
            touched = castFan(mesh, 1, true, false) || touched;
        }
        if (touched) {
            return;
        }
    }
    singleRaySearch(mesh);
    if (tool.iRayMultiplier >= 2) {
        castFan(mesh, 0, false, true);
        if (tool.bAddRaysAtWheelEdges) {
            castFan(mesh, -1, true, false);
            castFan(mesh, 1, true, false);
        }
    }
}

void GroundContact::projectOntoTheAxis() {
    centre = mount + Y * (centre - mount).dot(Y);
}

bool GroundContact::cast(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& direction,
                         double& length, Vector3& hitNormal) const {
    const Vector3 along = normalizedOrUp(gravity.mWorldToGround.vectorMult(direction, 0));
    double distance = 0;
    if (!mesh.intersectRay(gravity.mWorldToGround * origin, along, &distance, &hitNormal)) {
        return false;
    }
    length = gravity.mGroundToWorld.vectorMult(along * distance, 0).getLength();
    return true;
}

bool GroundContact::castFan(CSnapshot_Mesh& mesh, int edge, bool withStraightDown, bool reproject) {
    bool touched = false;
    for (int k = -raysEachWay; k <= raysEachWay; ++k) {
        if (k == 0 && !withStraightDown) {
            continue;
        }
        if (reproject) {
            projectOntoTheAxis();
        }
        const Vector3 origin = centre + axle * (edge * 0.5 * wheel.vScale.x);
        touched = touchesTheRim(mesh, origin, k) || touched;
    }
    return touched;
}

bool GroundContact::touchesTheRim(CSnapshot_Mesh& mesh, const Vector3& origin, int k) {
    const double angle = k * step;
    double length = 0;
    Vector3 hitNormal;
    if (!cast(mesh, origin, turned(-Y, axle, angle), length, hitNormal) || length >= rimTolerance * r) {
        return false;
    }
    const std::optional<double> push = rimLift(r, length, angle);
    if (!push) {
        return false;
    }
    centre += Y * *push;
    wheel.dCurrDelta -= *push;
    record.bInAir = false;
    normal = hitNormal;
    return true;
}

// Straight down the suspension line from above the body; while the ray misses, its start climbs by
// one unit, up to two car lengths above the mount. A unit of 0 or less (a wheel scaled larger than
// the body is high) cannot climb.
void GroundContact::singleRaySearch(CSnapshot_Mesh& mesh) {
    const double fall = wheel.mPrevPrev.getTranslation().y - centre.y;
    if (fall > 2 * r) {
        start += Y * (2 * fall);
        offset += 2 * fall;
    }
    double length = 0;
    Vector3 hitNormal;
    while (!cast(mesh, start, -Y, length, hitNormal)) {
        if (2 * car.dVehicleLength <= offset || unit <= 0) {
            hang();
            return;
        }
        offset += unit;
        start += Y * unit;
    }
    const double extension = length - offset - r;
    if (car.bGravityOn && extension >= r * car.fRelMaxBumperLen) {
        hang();
        normal = Y;
        return;
    }
    wheel.dCurrDelta = extension;
    record.bInAir = false;
    centre = mount - Y * extension;
    normal = hitNormal;
}

// The wheel drops toward full extension at the suspension's allowed speed.
void GroundContact::hang() {
    const double reach = r * car.fRelMaxBumperLen;
    const double allowed = tool.dMaximumSpringChangeVelocityRel * r * tool.host->getStepLength();
    if (reach > (centre - mount).getLength() + allowed) {
        centre -= Y * allowed;
    } else {
        centre = mount - Y * reach;
    }
    record.bInAir = true;
    wheel.dCurrDelta = (centre - mount).getLength();
}

void GroundContact::report() {
    record.fWheelGroundNormalDiff =
        (car.qTransCar.rotation.conjugate() * (centre - car.qTransCar.translation)).y;
    if (!record.bInAir) {
        centre += Y * record.fGravelOffset;
    }
    wheel.vScale.y = r;
    wheel.vScale.z = r;
    wheel.mCurr = scaledTurnedMoved(Vector3(wheel.vScale.x, r, r), record.qRotation, centre);
    record.vCenter = centre;
    const Vector3 bottom = centre - Y * r;
    record.fBottomTravel = (bottom - (wheel.mPrev.getTranslation() + wheel.vDownPrev * r)).getLength();
    wheel.vDownPrev = -Y;
    record.vBottom = bottom;
    if (normalFound) {
        record.vGroundNormal = normalizedOrUp(gravity.mGroundToWorld.vectorMult(normal, 0));
    }
}

} // namespace

int Object::CWheelNode::createNode(unsigned index) {
    iWheelIndex = index;
    const std::string hostName = index < cornerSuffixes.size() ? sName + cornerSuffixes[index] : sName;
    const Vector3& attach = pcOwner->cCarCam.pvWheelAttach[index < 4 ? index : 0];
    util::CMesh mesh = CMesh_WheelMesh();
    if (attach.z > 0) {
        mesh = mesh.transform(halfTurnAboutY());
    }
    createHelper(pcOwner->cCarBodyNode.pcNode, hostName, mesh);
    setWorldTransformNow(movedBy(Vector3(attach.z, attach.x, attach.y)) *
                         scaledBy(Vector3(0.7 * attach.x, attach.x, attach.x)));
    dCurrDelta = attach.x;
    dress({140, 147, 105});
    return 1;
}

void Object::CWheelNode::postInitialize(double) {
    pcOwner->cCarCam.pvWheelAttach[iWheelIndex].x = vScale.y;
    const Vector3 up = pcOwner->cCarBodyNode.mCurr.getAxis(1);
    vDownPrev = -up / up.getLength();
}

int Object::CWheelNode::updateSceneTransform(double t) {
    mPrevPrev = mPrev;
    mPrev = mCurr;
    GroundContact(*this, t).run();
    return 0;
}

} // namespace kiv::mrl::addon
