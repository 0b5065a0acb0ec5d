#pragma once

#include "airplane/AirplaneMeshes.h"
#include "airplane/AirplanePartMotion.h"
#include "airplane/AirplaneTool.h"
#include "common/RigMath.h"
#include "common/ToolSceneNode.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"

#include <string>

namespace kiv::mrl::addon {

// The scene nodes both airplane tools have alike. Owner is the tool object: its host, its flight
// model cAeroCam, its flags bWireframeMode and bFollowCamAllDirections, and partParent(), the node
// the parts and cameras hang below.

// "PlaneBody": the airframe at the top of the tool's tree, following the flight model.
template <typename Owner> class AirplaneBodyNode : public ToolSceneNode<Owner> {
public:
    using CMesh_PlaneBodyMesh = addon::CMesh_PlaneBodyMesh;
    using ToolSceneNode<Owner>::ToolSceneNode;

    // The airframe at the origin at the top of the scene; 1.
    int createNode() override {
        this->node =
            createAirplaneHelper(*this->owner->host, this->name, nullptr, CMesh_PlaneBodyMesh(),
                                 util::Matrix<double>(), planeBodyColour, this->owner->bWireframeMode);
        return 1;
    }
    int updateSceneTransform(double t) override {
        return writeTransform(*this->owner->host, this->node, t,
                              airplaneBodyTransform(this->owner->cAeroCam));
    }
};

// A propeller on the nose, spinning with the throttle; keys in between at most keyStep apart.
template <typename Owner> class AirplanePropellerNode : public ToolSceneNode<Owner> {
public:
    using CMesh_PropellerMesh = addon::CMesh_PropellerMesh;

    AirplanePropellerNode(Owner* owner, std::string name, double keyStep)
        : ToolSceneNode<Owner>(owner, std::move(name)), keyStep(keyStep) {}

    // On the nose of the parts' parent; 1.
    int createNode() override {
        this->node = createAirplaneHelper(*this->owner->host, this->name, this->owner->partParent(),
                                          CMesh_PropellerMesh(), movedBy(util::Vector3<double>(0, 0, -1.547)),
                                          airplanePartColour, this->owner->bWireframeMode);
        return 1;
    }
    int updateSceneTransform(double t) override { return spin(1, t); }

    // The filtered turn per frame, in radians.
    double dAngle = 0;

protected:
    int spin(double direction, double t) {
        return spinPropeller(*this->owner->host, this->node, dAngle,
                             propellerTarget(this->owner->cAeroCam, direction), keyStep, t);
    }

private:
    double keyStep;
};

// What a control surface and its twin share: the mesh, the place, the base rotation and the take's
// start, which reads the deflection from the channel of the surface that the pilot moves.
template <typename Owner> class AirplaneSurfaceBase : public ToolSceneNode<Owner> {
public:
    using Channel = util::AVar_Linear<double> Owner::*;

    AirplaneSurfaceBase(Owner* owner, std::string name, SurfaceKind kind, Channel channel)
        : ToolSceneNode<Owner>(owner, std::move(name)), qBaseRotation(surfaceRestRotation(kind)), kind(kind),
          channel(channel) {}

    // At its hinge on the body, the ailerons turned to their rest; 1.
    int createNode() override {
        qBaseRotation = surfaceRestRotation(kind);
        util::Matrix<double> place = qBaseRotation.getTransform();
        place.setTranslation(surfacePlace(kind));
        this->node =
            createAirplaneHelper(*this->owner->host, this->name, this->owner->partParent(), surfaceMesh(kind),
                                 place, airplanePartColour, this->owner->bWireframeMode);
        return 1;
    }
    // A take's start at t: the deflection recorded at t and the rest that gives the surface the
    // orientation it has at t, the time of that deflection; the rest held so far while that
    // orientation is the one it gives.
    void initialize(double t) override {
        dAngle = recordedAt(this->owner->*channel, t, this->owner->host->getStepLength() / 2);
        qBaseRotation = surfaceBaseRotation(this->getTransform(t), dAngle, kind, qBaseRotation);
    }

    double dAngle = 0;
    util::Quat<double> qBaseRotation;
    const SurfaceKind kind;
    const Channel channel;

protected:
    int turn(double angle, double t) {
        return turnSurface(*this->owner->host, this->node, angle, qBaseRotation, kind, t);
    }
};

// A control surface the pilot's input deflects through a low-pass filter.
template <typename Owner> class AirplaneSurfaceNode : public AirplaneSurfaceBase<Owner> {
public:
    using AirplaneSurfaceBase<Owner>::AirplaneSurfaceBase;

    int updateSceneTransform(double t) override {
        followDeflection(this->dAngle, surfaceTarget(this->owner->cAeroCam, this->kind, dAngleMult),
                         this->owner->host->getStepLength());
        return this->turn(this->dAngle, t);
    }

    // The deflection per unit of input.
    double dAngleMult = 0.3;
};

// The second surface of a kind: deflected as far as the first in the same frame.
template <typename Owner> class AirplaneTwinSurfaceNode : public AirplaneSurfaceBase<Owner> {
public:
    AirplaneTwinSurfaceNode(Owner* owner, std::string name, const AirplaneSurfaceNode<Owner>& first)
        : AirplaneSurfaceBase<Owner>(owner, std::move(name), first.kind, first.channel), first(first) {}

    int updateSceneTransform(double t) override { return this->turn(first.dAngle, t); }

private:
    const AirplaneSurfaceNode<Owner>& first;
};

// "CockpitCam": rides on the parts' parent; nothing to update.
template <typename Owner> class AirplaneCockpitCamNode : public ToolSceneNode<Owner> {
public:
    using ToolSceneNode<Owner>::ToolSceneNode;

    int createNode() override {
        this->node = createCockpitCamera(*this->owner->host, this->name, this->owner->partParent());
        return 1;
    }
    int updateSceneTransform(double) override { return 0; }

    // Kept in the save data for the files' sake; nothing reads them.
    double dReserved1 = 0;
    double dReserved2 = 0;
};

// "FollowCam": trails the airplane through two low-pass stages.
template <typename Owner>
class AirplaneFollowCamNode : public ToolSceneNode<Owner>, public AirplaneFollowCam {
public:
    AirplaneFollowCamNode(Owner* owner, std::string name, QuaternionStage stage)
        : ToolSceneNode<Owner>(owner, std::move(name)), stage(stage) {}

    // The camera below the parts' parent, where the host puts a new one; 1.
    int createNode() override {
        this->node = this->owner->host->createCamera(this->name, this->owner->partParent(), nullptr);
        return 1;
    }
    int updateSceneTransform(double t) override {
        return follow(*this->owner->host, this->node, this->owner->cAeroCam,
                      this->owner->bFollowCamAllDirections, stage, t);
    }

private:
    QuaternionStage stage;
};

} // namespace kiv::mrl::addon
