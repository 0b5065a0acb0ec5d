#pragma once

#include "missile/CMissile.h"

#include "common/CMesh_HitSphereMesh.h"
#include "common/HelperMeshes.h"
#include "common/RandomSource.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

// The tool "Missile": a missile body released at the Nth press of "Fire Missile" from the pose its
// node has then, flown by CMissile toward the target sphere while the core records, with a flame
// behind it once it ignites and a rear camera riding along; after a hit the body rides on the
// target. A take started after the launch re-simulates the flight from the recorded turbulence.
class CMissileObject : public CCamera, public CInterface::Callback {
public:
    using Vector3 = CMissile::Vector3;
    using Quat = CMissile::Quat;
    using Matrix = CMissile::Matrix;
    using QTransform = CMissile::QTransform;
    using SceneNode = ToolSceneNode<CMissileObject>;

    class CMissileNode : public SceneNode {
    public:
        // Slender along y with a nozzle in the tail and four fins at the tail and four mid-body:
        // 523 vertexes, 988 triangles.
        struct CMesh_missileMesh : util::CMesh {
            CMesh_missileMesh();
        };
        explicit CMissileNode(CMissileObject* owner) : SceneNode(owner, "MissileMesh") {}
        int createNode() override;
        // The flight state's pose and scale; after a hit, riding on the target at the captured
        // offset. 1 without a snapshot at t.
        int updateSceneTransform(double t) override;

        Vector3 vHitOffset{0, 0, 0};
        bool bHitOffsetPending = true;
    };

    class CBodyRelocatorNode : public SceneNode {
    public:
        using CMesh_RelocatorMesh = CMesh_AttachToMesh;
        explicit CBodyRelocatorNode(CMissileObject* owner) : SceneNode(owner, "BodyRelocatorMesh") {}
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    class CTargetNode : public SceneNode {
    public:
        using CMesh_HitSphereMesh = addon::CMesh_HitSphereMesh;
        explicit CTargetNode(CMissileObject* owner) : SceneNode(owner, "TargetSphereMesh") {}
        int createNode() override;
        int updateSceneTransform(double) override { return 1; }
    };

    class CPropellerNode : public SceneNode {
    public:
        // A tapering flame with three vanes along −z: 42 vertexes, 62 triangles.
        struct CMesh_PropellerMesh : util::CMesh {
            CMesh_PropellerMesh();
        };
        explicit CPropellerNode(CMissileObject* owner) : SceneNode(owner, "FlameMesh") {}
        int createNode() override;
        // Dark before ignition and after a hit, else burning and spinning; 1 without a snapshot.
        int updateSceneTransform(double t) override;

        double dSpinn = 1.287537972782702;
        double dZScaleMult = 1.0;

    private:
        int writeDark(double from, double at);
    };

    class CRearCamNode : public SceneNode {
    public:
        explicit CRearCamNode(CMissileObject* owner) : SceneNode(owner, "RearCam") {}
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    explicit CMissileObject(CreateParam* param);
    CMissileObject(const CMissileObject&) = delete;
    CMissileObject& operator=(const CMissileObject&) = delete;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Registers "Fire Missile" and declares the panel; 0.
    int init() override;
    // Creates the five nodes, the helpers not recorded, and selects the body; 0.
    int onCreate() override;
    // Binds the nodes by name and reads the save tree; 1, with nothing changed, when the body, the
    // flame or the target is missing or the tree is refused. A missing relocator or rear camera
    // is made again.
    int onLoad() override;
    int onSave() override;
    void onEvent(const std::string& label) override;

    void showAllHelpers();
    void hideAllHelpers();
    // The lengths of the body's world axes at t; (1, 1, 1) without a snapshot.
    void updateScaleFromScene(double t);
    // Holds every input-driven setting to its panel range before the flight uses it.
    void holdSettingsToPanel();

    // A double spinner of the panel with its range and step; every one offers a "Spinner: " input
    // and reports changes to the tool.
    struct DoubleSetting {
        const char* label;
        const char* tooltip;
        double minimum;
        double maximum;
        double step;
    };
    // A group of the panel's settings spinners with the values they edit.
    struct SpinnerGroup {
        const char* label;
        std::vector<std::pair<const DoubleSetting*, double*>> spinners;
    };

    CMissile cMissile;
    util::AVar_Nearest<Vector3> anvAccelerationMem{Vector3(0, 0, 0)};
    util::AVar_Nearest<Vector3> anvTurbulenceOutput{Vector3(0, 0, 0)};
    util::AVar_Nearest<Vector3> anvTurbulenceMem{Vector3(0, 0, 0)};
    util::AVar_Latest<bool> anbMissileHasBeenFired{false};
    util::AVar_Latest<int> aniNrOfTimesFireMissileHasBeenPressed{0};
    unidevice::Property* pcFireProperty = nullptr;
    CMissileNode cMissileNode{this};
    CBodyRelocatorNode cBodyRelocatorNode{this};
    CTargetNode cTargetNode{this};
    CPropellerNode cPropellerNode{this};
    CRearCamNode cRearCamNode{this};
    double dHitScaleMult = 1.0;
    double dDisplayVelocity = 0;
    int iNrOfTimesBeforeFireMissileIsActivated = 1;
    bool bFireButtonDown = false;
    bool bReleaseMissileAtCurrentTime = false;
    bool bHideHelpersWhileRecording = false;
    bool bHideHelpers = false;
    bool bFirstTime = true;
    bool bHideRearCamera = true;
    QTransform cPreviousTransform{Vector3(0, 0, 0), Quat(0, 0, 0, 1)};
    double dInitTime = 0;
    // The turbulence's own random numbers, restarted at every take's start from the seed.
    std::uint32_t randomSeed;
    RandomSource random;

protected:
    // Frees memory only: the core destroys tool objects at unload, scene close and refused loads,
    // and the nodes belong to the scene.
    ~CMissileObject() override = default;

private:
    std::vector<SpinnerGroup> spinnerGroups();

    void declarePanel();
    void createRearCamera();
    void launchAt(double t, double dt);
    // Starts the flight from the body's and the target's poses at the launch, with the recorded
    // acceleration memory there and the turbulence stages recorded at stagesAt.
    void startFlight(double launch, double stagesAt, double dt);
    std::array<SceneNode*, 4> helpers();
    void flyFrame(double t, double dt);
    void reSimulate(double t1, double dt);
    QTransform poseOf(const SceneNode& node, double t) const;
    // Each drops the keys of its recorded values from the frame at `from` on.
    void truncateVectors(double from);
    void truncateLaunch(double from);
};

} // namespace kiv::mrl::addon
