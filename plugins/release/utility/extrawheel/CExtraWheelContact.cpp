// The extra wheel's ground contact and rolling in each recorded frame.
#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/SpinKeys.h"
#include "common/VehicleMath.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CExtraWheelObject;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// A side ray counts as touching up to this share of the radius beyond it.
constexpr double contactReach = 1.00001;
// The gravel noise is centred on the middle of the random range.
constexpr double noiseCentre = 1073741823.5;
// The ranges of the panel's spinners, which a driven spinner may leave.
constexpr int fewestRays = 1;
constexpr int mostRays = 100;
constexpr double finestDegrees = 0.1;
constexpr double coarsestDegrees = 89;

} // namespace

// The ground mesh with the transforms between the world and its object space.
struct Object::GroundMesh {
    CSnapshot_Mesh* mesh;
    Matrix toGround;
    Matrix toWorld;

    // Where a ray from the origin along the world direction meets the mesh.
    struct Hit {
        // In the mesh's object space, and in the world.
        double groundDistance;
        double worldDistance;
        Vector3 point;
    };

    // The hit of the ray; false on a miss.
    bool cast(const Vector3& origin, const Vector3& direction, Hit& hit) const {
        const Vector3 groundOrigin = toGround * origin;
        const Vector3 groundDirection = toGround.vectorMult(direction, 0).normalized();
        Vector3 normal;
        if (!mesh->intersectRay(groundOrigin, groundDirection, &hit.groundDistance, &normal)) {
            return false;
        }
        hit.worldDistance = toWorld.vectorMult(groundDirection * hit.groundDistance, 0).getLength();
        hit.point = toWorld * (groundOrigin + groundDirection * hit.groundDistance);
        return true;
    }
};

int Object::CWheelNode::updateSceneTransform(double t) {
    if (!bFollowSuspension) {
        return 0;
    }
    CInterface& scene = host();
    const double r = dRadius;
    const Matrix suspension = withUnitScale(scene.getWorldTransform(owner->cBumperNode.node, t));
    const Vector3 up = suspension.getAxis(1);
    const Vector3 down = -up;
    const Vector3 centre = contactCentre(t, suspension);
    vPosition = centre;
    const Vector3 previousDown = vRayDirection;
    vRayDirection = down;
    const Vector3 travel = (centre + down * r) - (vPrevPosition + previousDown * r);
    double distance = travel.dot(suspension.getAxis(2)) < 0 ? -travel.getLength() : travel.getLength();
    if (!bHanging) {
        distance = shakeOnGravel(distance, up);
    }
    const bool locked = owner->aInputs[1].dValue == 1.0;
    dPitchStep = locked || r == 0 || !std::isfinite(distance) ? 0 : distance / r;
    roll(t, suspension);
    vPrevPosition = vPosition;
    qPrevRotation = qRotation;
    return writeWorldTransform(scene, node, t, mTransform) ? 0 : 1;
}

void Object::CWheelNode::settleAt(double t) {
    const Matrix suspension = withUnitScale(host().getWorldTransform(owner->cBumperNode.node, t));
    vRayDirection = -suspension.getAxis(1);
    vPosition = contactCentre(t, suspension);
    bHanging = false;
}

Vector3 Object::CWheelNode::contactCentre(double t, const Matrix& suspension) {
    CInterface& scene = host();
    const double r = dRadius;
    const Vector3 up = suspension.getAxis(1);
    const Vector3 down = -up;
    const Vector3 origin = suspension.getTranslation() + up * (2 * r);
    const Matrix wheel = withUnitScale(getWorldTransform(t));
    Vector3 centre = wheel.getTranslation();
    bHanging = false;
    CNode* groundParent =
        owner->cGravityDirectionNode.node ? owner->cGravityDirectionNode.node->acquireParent() : nullptr;
    if (groundParent && bUseGroundParent) {
        if (CSnapshot_Mesh* mesh = scene.acquireMesh(groundParent, t)) {
            const GroundMesh ground{mesh, owner->cGravityDirectionNode.mGroundInverse,
                                    owner->cGravityDirectionNode.mGround};
            centre = touchGround(ground, origin, down, wheel.getAxis(0), suspension.getAxis(0), centre);
            scene.release(mesh);
        }
    } else {
        const double along = down.y != 0 ? -origin.y / down.y : 0;
        centre = origin + down * (along - r);
    }
    scene.release(groundParent);
    const Vector3 attached = owner->cBumperNode.attachment(t).getTranslation();
    const double reach = dSuspensionLength * r;
    if (bHanging || (attached - centre).dot(up) > reach) {
        bHanging = true;
        centre = attached + down * reach;
    }
    return centre;
}

// The main ray sets the wheel one radius above its hit; side rays turned forward and back about the
// axle, and edge rays at the wheel's rims, push it up where they touch within a radius.
Vector3 Object::CWheelNode::touchGround(const GroundMesh& ground, const Vector3& origin, const Vector3& down,
                                        const Vector3& axle, const Vector3& side, Vector3 centre) {
    const double r = dRadius;
    GroundMesh::Hit hit{};
    if (!ground.cast(origin, down, hit)) {
        bHanging = true;
        return centre;
    }
    dCurrDelta = hit.groundDistance;
    centre = hit.point - down * r;
    const int rays = std::clamp(iRayMultiplier, fewestRays, mostRays);
    if (rays == 1) {
        return centre;
    }
    const double step = std::clamp(owner->dDegsPerRay, finestDegrees, coarsestDegrees) / 180 * util::pi;
    int spread = rays - 1;
    if (spread * step > quarterTurn) {
        spread = static_cast<int>(quarterTurn / step);
    }
    for (int i = -spread; i <= spread; ++i) {
        if (i != 0) {
            pushUp(ground, centre, centre, down, axle, i * step);
        }
    }
    if (owner->bAddRaysAtWheelEdges) {
        for (const double rim : {-0.5, 0.5}) {
            const Vector3 offset = side * (rim * vScale.x);
            for (int i = -spread; i <= spread; ++i) {
                pushUp(ground, centre + offset, centre, down, axle, i * step);
            }
        }
    }
    return centre;
}

void Object::CWheelNode::pushUp(const GroundMesh& ground, const Vector3& origin, Vector3& centre,
                                const Vector3& down, const Vector3& axle, double angle) {
    const double r = dRadius;
    const Vector3 direction =
        util::Quat<double>::fromAxisAngle(axle, angle).getTransform().vectorMult(down, 0);
    GroundMesh::Hit hit{};
    if (!ground.cast(origin, direction, hit) || hit.worldDistance >= contactReach * r) {
        return;
    }
    const double distance = hit.worldDistance;
    bHanging = false;
    const double across = distance * std::sin(angle);
    const double root = r * r - across * across;
    const double push = root < 0 ? 0 : std::sqrt(root) - distance * std::cos(angle);
    dCurrDelta -= push;
    centre += -down * push;
}

// The shake grows with the square root of the speed; its offset follows a random target through
// the smoothing filter. Answers the distance between the wheel centres with the travel's sign, so
// that a wheel on gravel still rolls backward when it moves backward.
double Object::CWheelNode::shakeOnGravel(double distance, const Vector3& up) {
    const double s = host().getStepLength();
    const double amplitude = owner->aInputs[0].dFilteredValue;
    if (std::abs(amplitude) > 1e-5) {
        const double draw = static_cast<double>(owner->cRandom.next());
        const double v = (draw - noiseCentre) / RandomSource::maximum * std::sqrt(std::abs(distance) / s) *
                         std::abs(amplitude);
        dGravelTarget = v < 0 ? -v * v : v * v;
    } else {
        dGravelTarget = 0;
    }
    util::CFilter::fnApplyLPFilter(dGravelOffset, dGravelTarget, std::clamp(dGravelSmoothness, 0.0, 1.0), 1.0,
                                   s);
    vPosition += up * dGravelOffset;
    return std::copysign((vPosition - vPrevPosition).getLength(), distance);
}

// A turn larger than one spin key step is written at times inside the frame, each a step further.
// The wheel keeps its own pitch and reaches each step by adding, so its keys keep the times and
// angles they have always had rather than forEachSpinKey's.
void Object::CWheelNode::roll(double t, const Matrix& suspension) {
    const double s = host().getStepLength();
    const double sign = dPitchStep < 0 ? -1 : 1;
    const double turn = std::abs(dPitchStep);
    double applied = 0;
    for (int write = 0; write < mostSpinKeysPerFrame && turn - applied > spinKeyStep; ++write) {
        applied += spinKeyStep;
        dTotalPitch = std::fmod(dTotalPitch + sign * spinKeyStep, 2 * util::pi);
        const double share = applied / turn;
        mTransform = wheelTransform(suspension, vPrevPosition + (vPosition - vPrevPosition) * share);
        writeWorldTransform(host(), node, t - s * std::abs(1 - share), mTransform);
    }
    dTotalPitch = std::fmod(dTotalPitch + sign * (turn - applied), 2 * util::pi);
    mTransform = wheelTransform(suspension, vPosition);
}

// The wheel's width and radius, turned by its pitch about its axle, in the suspension's turn at p.
Matrix Object::CWheelNode::wheelTransform(const Matrix& suspension, const Vector3& p) const {
    Matrix turn = suspension;
    turn.setTranslation(Vector3());
    return movedBy(p) * turn * aboutX(dTotalPitch).getTransform() *
           scaledBy(Vector3(vScale.x, dRadius, dRadius));
}

} // namespace kiv::mrl::addon
