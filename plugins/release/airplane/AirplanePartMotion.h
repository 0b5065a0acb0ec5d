#pragma once

#include "airplane/AirplaneFlight.h"
#include "common/HelperDressing.h"

#include "sdk/CInterface.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"

#include <string>

namespace kiv::mrl::addon {

// How the airplanes' scene nodes are made and follow the flight model; the node classes of both
// airplane tools call these. Every write goes through a snapshot of the time in question; without
// one nothing is written and the answer is 1, else 0.

inline constexpr HelperColour planeBodyColour{200, 210, 150};
inline constexpr HelperColour bodyRelocatorColour{224, 143, 87};
inline constexpr HelperColour targetColour{86, 224, 86};
inline constexpr HelperColour airplanePartColour{140, 147, 105};

// Creates the helper showing mesh below parent (the top of the scene for null), placed at local
// relative to it at the host's current time, back faces culled, coloured and drawn as wireframe
// when asked. Null when the host makes no node; then nothing else is done.
CNode* createAirplaneHelper(CInterface& host, const std::string& name, CNode* parent, const util::CMesh& mesh,
                            const util::Matrix<double>& local, HelperColour colour, bool wireframe);
// Creates the camera below parent and, when the host lends a snapshot at time 0, sets it 0.6 above
// the parent's origin, unrotated. The camera, or null.
CNode* createCockpitCamera(CInterface& host, const std::string& name, CNode* parent);
// Writes the transform relative to the parent at t.
int writeTransform(CInterface& host, CNode* node, double t, const util::Matrix<double>& transform);

// The body's transform from the model's newest state, its rotation scaled by the relative scale.
util::Matrix<double> airplaneBodyTransform(const AirplaneFlight& model);

// The propeller's target turn per frame, in radians: the speed setting in degrees per frame,
// reversed for direction -1, scaled by the throttle unless the speed is constant.
double propellerTarget(const AirplaneFlight& model, double direction);
// Filters the propeller's turn per frame toward target and turns it that far from where it stood;
// keys in between, at most 100, keep neighbouring keys within keyStep of turn so the host's
// interpolation spins the right way.
int spinPropeller(CInterface& host, CNode* node, double& angle, double target, double keyStep, double t);

// The control surfaces: which input turns them, about which hinge, and where they sit.
enum class SurfaceKind { Rudder, Elevator, AileronRight, AileronLeft };

// The deflection the pilot's inputs ask of the surface, in radians.
double surfaceTarget(const AirplaneFlight& model, SurfaceKind kind, double angleMult);
// Moves the surface's deflection one frame of length step on toward target.
void followDeflection(double& angle, double target, double step);
// The surface turned by angle about its hinge, then by its base rotation, at its place.
int turnSurface(CInterface& host, CNode* node, double angle, const util::Quat<double>& baseRotation,
                SurfaceKind kind, double t);
// The base rotation that gives the surface the orientation of transform with the deflection angle;
// held when it is that rotation but for rounding. A pose read back from the host's rotation and
// scale differs from the one written in the last places, so deriving the base from it again would
// turn the surface a little further at every take.
util::Quat<double> surfaceBaseRotation(const util::Matrix<double>& transform, double angle, SurfaceKind kind,
                                       const util::Quat<double>& held);
// The surface's mesh, its rest rotation (identity but for the ailerons) and its place on the body.
util::CMesh surfaceMesh(SurfaceKind kind);
util::Quat<double> surfaceRestRotation(SurfaceKind kind);
util::Vector3<double> surfacePlace(SurfaceKind kind);

// The follow camera's filter: where it is, where it wants to be, and its first stage, with the
// responses of its two modes and its distance behind the airplane.
struct AirplaneFollowCam {
    // One low-pass stage of a rotation.
    using QuaternionStage = void (*)(util::Quat<double>&, util::Quat<double>&, double, double, double);

    util::QTransform<double> qTransOut;
    util::QTransform<double> qTransTarget;
    util::QTransform<double> qTransFilterMem;
    double dRotRespFactAllDirections = 0.2;
    double dPosRespFactAllDirections = 0.3;
    double dRotRespFact = 0.3;
    double dPosRespFact = 0.2;
    double dFollowDistance = 15.0;

    // Moves the camera one frame on toward its place behind and above the airplane: upright and
    // looking at it, or turned with it in all directions.
    int follow(CInterface& host, CNode* node, const AirplaneFlight& model, bool allDirections,
               QuaternionStage stage, double t);

private:
    void aimUpright(const util::QTransform<double>& state, double scale);
    void aimAllDirections(const util::QTransform<double>& state, double scale);
};

} // namespace kiv::mrl::addon
