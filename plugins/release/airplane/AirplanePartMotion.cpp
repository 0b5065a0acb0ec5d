#include "airplane/AirplanePartMotion.h"

#include "airplane/AirplaneMeshes.h"
#include "common/RigMath.h"
#include "common/SpinKeys.h"

#include "sdk/CSnapshot.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;
using util::CFilter;
using util::pi;

// A propeller writes no more keys in between than this in one frame.
constexpr int mostPropellerKeysPerFrame = 100;
constexpr double propellerResponse = 0.7;
constexpr double surfaceResponse = 0.3;
// The propeller's speed setting is shown slowed by this factor.
constexpr double propellerSlowDown = 1.22;
// Two unit quaternions no component of which differs by more than this are one rotation but for
// rounding: some 2e-12 radians, far below any turn a user gives a part.
constexpr double roundingOfRotation = 1e-12;

Quat aboutHinge(SurfaceKind kind, double angle) {
    return kind == SurfaceKind::Rudder ? aboutY(angle) : aboutX(angle);
}

double relativeScale(const AirplaneFlight& model) {
    return model.pcParam[AirplaneFlight::RelativeScale].dValue;
}

const AirplaneInput& inputOf(const AirplaneFlight& model, int index) {
    return model.pcInput[static_cast<std::size_t>(index)];
}

// The filtered value as a fraction of its maximum; 0 for a maximum of 0.
double shareOfMaximum(const AirplaneInput& input) {
    return input.dMaximum == 0 ? 0 : input.dValue / input.dMaximum;
}

// How much of a surface's deflection the horizontal regulator leaves: with realistic control the
// regulator's own share, else the surface input's share while the regulator rests.
double regulatorFactor(const AirplaneFlight& model, int surfaceInput) {
    const AirplaneInput& regulator = inputOf(model, model.inputRoles().regulator);
    if (model.bRealisticControl) {
        return regulator.dRawValue != 0 ? 1 - std::abs(shareOfMaximum(regulator)) : 1;
    }
    return regulator.dRawValue == 0 ? 1 - std::abs(shareOfMaximum(inputOf(model, surfaceInput))) : 1;
}

} // namespace

CNode* createAirplaneHelper(CInterface& host, const std::string& name, CNode* parent, const util::CMesh& mesh,
                            const Matrix& local, HelperColour colour, bool wireframe) {
    CNode* node = host.createHelper(name, parent, mesh, nullptr);
    if (!node) {
        return nullptr;
    }
    writeTransform(host, node, host.getTime(), local);
    dressHelper(host, node, colour, wireframe);
    return node;
}

CNode* createCockpitCamera(CInterface& host, const std::string& name, CNode* parent) {
    CNode* node = host.createCamera(name, parent, nullptr);
    writeTransform(host, node, 0.0, movedBy(Vector3(0, 0.6, 0)));
    return node;
}

int writeTransform(CInterface& host, CNode* node, double t, const Matrix& transform) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setTransform(transform);
    host.release(snapshot);
    return 0;
}

Matrix airplaneBodyTransform(const AirplaneFlight& model) {
    const util::QTransform<double>& state = model.pcCurrentState->state;
    const double scale = relativeScale(model);
    Matrix body = state.rotation.getTransform();
    for (int axis = 0; axis < 3; ++axis) {
        body.setAxis(axis, body.getAxis(axis) * scale);
    }
    body.setTranslation(state.translation);
    return body;
}

double propellerTarget(const AirplaneFlight& model, double direction) {
    const double speed = direction * model.dPropRotSpeed * pi / 180;
    if (model.bRelativeVelocityMode || model.bConstantPropellerRotSpeed) {
        return -speed / propellerSlowDown;
    }
    return -(speed * inputOf(model, model.inputRoles().forward).dValue) / propellerSlowDown;
}

int spinPropeller(CInterface& host, CNode* node, double& angle, double target, double keyStep, double t) {
    const Vector3 place = host.getTransform(node, t).getTranslation();
    CFilter::fnApplyLPFilter(angle, target, propellerResponse, 1.0, host.getStepLength());
    // The turn goes on from the previous frame's key, at the place the transform at t gives: at t
    // the host may still hold an earlier take's key, already turned, for the first frame of a take
    // started inside it.
    const Matrix previous = host.getTransform(node, t - host.getStepLength());
    Matrix turned = previous * aboutZ(angle).getTransform();
    turned.setTranslation(place);
    // The keys in between turn from the previous frame's key; their places slide from the previous
    // frame's place to this one's.
    forEachSpinKey(angle, angle, keyStep, mostPropellerKeysPerFrame, [&](double turn, double fraction) {
        Matrix key = previous * aboutZ(turn).getTransform();
        key.setTranslation(place - (place - previous.getTranslation()) * fraction);
        writeTransform(host, node, t - host.getStepLength() * std::abs(fraction), key);
    });
    return writeTransform(host, node, t, turned);
}

double surfaceTarget(const AirplaneFlight& model, SurfaceKind kind, double angleMult) {
    const AirplaneRoles& roles = model.inputRoles();
    const double eighthTurn = pi * 0.25;
    switch (kind) {
    case SurfaceKind::Rudder:
        return angleMult * inputOf(model, roles.yaw).dRawValue * eighthTurn;
    case SurfaceKind::Elevator:
        return -angleMult * inputOf(model, roles.pitch).dRawValue * eighthTurn *
               regulatorFactor(model, roles.pitch);
    case SurfaceKind::AileronRight:
        return -angleMult * inputOf(model, roles.roll).dRawValue * eighthTurn *
               regulatorFactor(model, roles.roll);
    case SurfaceKind::AileronLeft:
        return angleMult * inputOf(model, roles.roll).dRawValue * eighthTurn *
               regulatorFactor(model, roles.roll);
    }
    return 0;
}

void followDeflection(double& angle, double target, double step) {
    CFilter::fnApplyLPFilter(angle, target, surfaceResponse, 1.0, step);
}

int turnSurface(CInterface& host, CNode* node, double angle, const Quat& baseRotation, SurfaceKind kind,
                double t) {
    const Quat turned = aboutHinge(kind, angle) * baseRotation;
    // Only the place is kept: a scale the user gave the surface is dropped.
    const Matrix placed = movedBy(host.getTransform(node, t).getTranslation()) * turned.getTransform();
    return writeTransform(host, node, t, placed);
}

Quat surfaceBaseRotation(const Matrix& transform, double angle, SurfaceKind kind, const Quat& held) {
    const Quat derived = aboutHinge(kind, -angle) * Quat(transform);
    // q and -q are the same rotation.
    const double sign = derived.dot(held) < 0 ? -1 : 1;
    const Quat difference = derived - held * sign;
    const double largest = std::max(
        {std::abs(difference.x), std::abs(difference.y), std::abs(difference.z), std::abs(difference.w)});
    return largest <= roundingOfRotation ? held : derived;
}

util::CMesh surfaceMesh(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Rudder:
        return CMesh_RudderMesh();
    case SurfaceKind::Elevator:
        return CMesh_ElevatorMesh();
    case SurfaceKind::AileronRight:
        return CMesh_AileronRightMesh();
    case SurfaceKind::AileronLeft:
        return CMesh_AileronLeftMesh();
    }
    return {};
}

Quat surfaceRestRotation(SurfaceKind kind) {
    // The ailerons follow the wings' rise and sweep: turned about y and z, then 1.5° about z.
    const Quat rightSweep(0, 0.1210545401857245, 0.08611096157541227, 0.9889037873306891);
    const Quat rightTilt(0, 0, 0.01308959557134444, 0.999914327574007);
    switch (kind) {
    case SurfaceKind::AileronRight:
        return rightSweep * rightTilt;
    case SurfaceKind::AileronLeft:
        return Quat(0, -rightSweep.y, -rightSweep.z, rightSweep.w) * Quat(0, 0, -rightTilt.z, rightTilt.w);
    default:
        return Quat();
    }
}

Vector3 surfacePlace(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Rudder:
        return Vector3(0, 0.428, 2.851);
    case SurfaceKind::Elevator:
        return Vector3(0, 0.281, 2.849);
    case SurfaceKind::AileronRight:
        return Vector3(2.51, 0.126, 0.262);
    case SurfaceKind::AileronLeft:
        return Vector3(-2.51, 0.126, 0.262);
    }
    return Vector3();
}

int AirplaneFollowCam::follow(CInterface& host, CNode* node, const AirplaneFlight& model, bool allDirections,
                              QuaternionStage stage, double t) {
    const util::QTransform<double>& state = model.pcCurrentState->state;
    if (allDirections) {
        aimAllDirections(state, relativeScale(model));
    } else {
        aimUpright(state, relativeScale(model));
    }
    const double rotationResponse = allDirections ? dRotRespFactAllDirections : dRotRespFact;
    const double placeResponse = allDirections ? dPosRespFactAllDirections : dPosRespFact;
    stage(qTransFilterMem.rotation, qTransTarget.rotation, rotationResponse, 1.0, host.getStepLength());
    stage(qTransOut.rotation, qTransFilterMem.rotation, rotationResponse, 1.0, host.getStepLength());
    CFilter::fnApplyLPFilter(qTransFilterMem.translation, qTransTarget.translation, placeResponse, 1.0,
                             host.getStepLength());
    CFilter::fnApplyLPFilter(qTransOut.translation, qTransFilterMem.translation, placeResponse, 1.0,
                             host.getStepLength());
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setWorldTransform(qTransOut.getTransform());
    host.release(snapshot);
    return 0;
}

void AirplaneFollowCam::aimUpright(const util::QTransform<double>& state, double scale) {
    const Vector3 tail = state.rotation.getTransform().getAxis(2);
    Vector3 look = qTransOut.translation - state.translation;
    // Straight above or below the airplane the upright view has no heading: keep the last one.
    if (look.getLength() != 0) {
        look.normalize();
        if (std::abs(look.y) != 1) {
            const Vector3 right = Vector3(0, 1, 0).cross(look).normalized();
            Matrix view;
            view.setAxis(0, right);
            view.setAxis(1, look.cross(right));
            view.setAxis(2, look);
            qTransTarget.rotation = Quat(view);
        }
    }
    qTransTarget.translation =
        state.translation + tail * (dFollowDistance * scale) + Vector3(0, 2 * scale, 0);
    const Quat& target = qTransTarget.rotation;
    const Quat& out = qTransOut.rotation;
    // The short way round: the filter turns toward whichever sign lies nearer.
    if (std::abs(target.x - out.x) + std::abs(target.y - out.y) + std::abs(target.z - out.z) +
            std::abs(target.w - out.w) >
        1.0) {
        qTransTarget.rotation = -qTransTarget.rotation;
    }
}

void AirplaneFollowCam::aimAllDirections(const util::QTransform<double>& state, double scale) {
    qTransTarget.rotation = state.rotation;
    const Vector3 behind = state.rotation.getTransform() * Vector3(0, 0.2 * dFollowDistance, dFollowDistance);
    qTransTarget.translation = state.translation + Vector3(behind.x, 0.8 * behind.y, behind.z) * scale;
}

} // namespace kiv::mrl::addon
