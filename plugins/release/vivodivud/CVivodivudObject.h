#pragma once

#include "vivodivud/CVivodivudBulletMesh.h"
#include "vivodivud/CVivodivudFiring.h"
#include "vivodivud/CVivodivudFlight.h"
#include "vivodivud/CVivodivudSaveData.h"

#include "common/RandomSource.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"
#include "kiv/util/xml/Element.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

class NodeCallbackRelay;

// The gun "Vivodivud": a rig under the node "gun" that, while the core records, fires bunches of
// bullets out of its barrel whenever "Fire" asks for it. Each bullet is a helper under the gun,
// flown ballistically, bouncing off the parent of "gravityDirection" when that is not the gun, and
// keyed every frame. The barrel recoils at every discharge, and the output "fire trigger" is 1 in
// a discharge frame and while the barrel moves back.
class Vivodivud : public CCamera, public CInterface::Callback {
public:
    using Vector3 = util::Vector3<double>;
    using Matrix = util::Matrix<double>;

    class Bullet;

    // What every bullet of a frame steps in alike: the step length, gravity, the gun's z scale, the
    // barrel's scale, the settings and the collision object with its mesh and placement (no mesh when
    // there is no object or the object is the gun). The previous pose and the hit in the step input
    // are each bullet's own, put there as it steps.
    struct BulletSurroundings {
        double step = 0;
        CVivodivudFlight::StepInput input;
        CVivodivudFlight::StepSettings settings;
        CNode* collisionObject = nullptr;
        CSnapshot_Mesh* collisionMesh = nullptr;
        Matrix collisionPlacement;
        Matrix toCollisionObject;
    };

    // The rig's meshes, before they are scaled by modelScale.
    struct CMesh_gun : util::CMesh {
        CMesh_gun();
    };
    struct CMesh_barrel : util::CMesh {
        CMesh_barrel();
    };
    struct CMesh_templateBullet : util::CMesh {
        CMesh_templateBullet();
    };
    struct CMesh_RotationDirection : util::CMesh {
        CMesh_RotationDirection();
    };

    explicit Vivodivud(CreateParam* param);
    Vivodivud(const Vivodivud&) = delete;
    Vivodivud& operator=(const Vivodivud&) = delete;

    // 44 hands out the custom data, 45 keeps a copy of it, 42 finishes an instance made from a
    // template or copy; every code answers 0.
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    // Registers "Fire", declares the panel and publishes "fire trigger"; 0.
    int init() override;
    // Creates the six nodes and selects the gun; 1 after an error.
    int onCreate() override;
    // Binds the nodes and restores the saved tree; 1, with nothing changed, when a node the rig
    // needs is missing or the tree is refused.
    int onLoad() override;
    int onSave() override;
    void onEvent(const std::string& label) override;
    // The tool's own nodes have no callback: each bullet hears its own node.
    void onNodeCreate(CNode*) override {}
    void onNodeDelete(CNode*) override {}

    void createRotationDirectionNode();
    // The rotationDirection node's world z axis at t, not normalised; (0, 1, 0) without a snapshot.
    Vector3 getRotationDirection(double t);
    // Destroys the node below its children, the last child first; 1 for a null node, else 0.
    int destroyNodeWithChildren(CNode* node);
    void addBulletToList(Bullet* bullet);
    void eraseBulletFromList(Bullet* bullet);
    Vector3 findRandomDirection(const Matrix& axes, double spread);
    util::xml::Element getCustomData() const;

    // The settings an input-driven spinner can push past its panel range, held to that range.
    struct DrivenSettings {
        double initSpeed;
        int rateOfFire;
        int bunchOfBullets;
        double spreadAngle;
        double angularVelocity;
        double randomizeRotationSpeed;
        double randomizeRotationAxis;
        double elasticity;
        double airResistance;
        double recoilBack;
        double recoilForward;
        double response;
        double recoilDepth;
    };
    DrivenSettings drivenSettings() const;

    CNode* gravityDirectionNode = nullptr;
    CNode* gunNode = nullptr;
    unidevice::Property* fire = nullptr;
    util::xml::Element customData;
    CNode* barrelNode = nullptr;
    CNode* templateBulletNode = nullptr;
    CNode* crosshairCamNode = nullptr;
    CNode* rotationDirectionNode = nullptr;
    unidevice::Control* fireTrigger = nullptr;
    double initSpeed = 300;
    double spreadAngle = 0;
    double gravity = 10;
    double angularVelocity = 10;
    double lifeTime = 5;
    double airResistance = 0;
    double elasticity = 0;
    double response = 1;
    double randomizeRotationSpeed = 0;
    double randomizeRotationAxis = 0;
    double timeDelay = 0;
    double timeDelayFrames = 0;
    bool loadedFromSave = false;
    bool hideHelpers = false;
    bool hideHelpersDuringRecording = false;
    bool hideCamera = true;
    bool hideCameraDuringRecording = true;
    bool barrelVisible = false;
    bool templateBulletVisible = false;
    bool crosshairCamVisible = false;
    bool rotationDirectionVisible = false;
    bool gunVisible = false;
    bool gravityDirectionVisible = false;
    bool bulletsVisible = false;
    bool pitchBullet = true;
    bool gravityParentIsGun = true;
    Vector3 gravityDirection{0, -1, 0};
    double length = 4;
    const double quarterLength;
    double deltaValue = 0.2;
    int rateOfFire = 5;
    int bunchOfBullets = 1;
    int fireNthTime = 0;
    int fireFirstNthTime = 1;
    bool legacyParameters = false;
    std::vector<Bullet*> bullets;
    std::vector<Bullet*> removedBullets;
    // Counts the bullets taken out of the live list, so that a walk over a copy of it searches the
    // list only after a removal.
    std::uint64_t bulletRemovals = 0;
    double recoilBack = 1;
    double recoilForward = 1;
    double recoilDepth = 40;
    const double modelScale = 0.25;
    // Every round's helper has this mesh: the sizes it is made from never change.
    const util::CMesh bulletMesh = vivodivudBulletMesh(quarterLength, modelScale);
    // The settings of old save data, written back at code 42.
    CVivodivudSaveData legacyCopy;

    // The trigger logic with its keyed state: press count, delay, recoil, timer.
    CVivodivudFiring firing;
    // The instance's random numbers, restarted at every take's start from the seed.
    std::uint32_t randomSeed;
    RandomSource random;

protected:
    // Frees the bullets without a host call: the core destroys tool objects at unload and when a
    // load is refused, and the bullets' nodes belong to the scene.
    ~Vivodivud() override;

private:
    void declarePanel();
    void setHelpersVisible(bool visible);
    void hideForTake();
    void addFiringStateUndo();
    void restoreAfterTake();
    void dressBullets();
    void dropBulletsFrom(double t0);
    void stepBullets(double t, double step);
    BulletSurroundings bulletSurroundings(double t, double step);
    void releaseSurroundings(const BulletSurroundings& surroundings);
    void discharge(double t, double step, const Matrix& gun, double barrelScale);
    void placeBarrel(CSnapshot& barrel, const Matrix& gun, double offset);
    void writeTrigger(const CVivodivudFiring::TriggerWrites& writes);
    void settingsToFiring();
    CVivodivudSaveData saveData() const;
    void applySaveData(const CVivodivudSaveData& data);
    void restoreBullets(const std::vector<CVivodivudSaveData::Bullet>& saved);
    void removeCopiedBullets();
    void restoreLegacySettings();
    void freeBullets();
    // Takes the restored bullets whose nodes the user deleted out of the live list.
    void forgetDeletedBullets();

    std::vector<unsigned char> savedBytes;
};

// A round the gun fired: a helper under "gun" whose flight the tool steps every frame of a take
// within the bullet's lifetime. Its node calls it back through a relay, so that a deletion or its
// undo moves it between the owner's lists and nothing reaches it once it is freed.
class Vivodivud::Bullet final : public CInterface::Callback {
public:
    // Fires at t with the world velocity: keys, spin axis, node and the 1 ms lead-in.
    Bullet(Vivodivud* owner, double t, const Vector3& velocity);
    // A saved bullet; bind() then finds its node.
    Bullet(Vivodivud* owner, const CVivodivudSaveData::Bullet& saved);
    ~Bullet();
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    // Finds the saved node by name; false when the scene has none.
    bool bind();
    void onBulletFrame(double t, BulletSurroundings& surroundings);
    void onNodeCreate(CNode* created) override;
    void onNodeDelete(CNode* deleted) override;
    CVivodivudSaveData::Bullet saved() const;

    Vivodivud* owner;
    CNode* node = nullptr;
    std::string name;
    CVivodivudFlight flight;
    // The node calls this bullet back. A restored bullet's node does not: the host offers no way to
    // give an existing node a callback.
    bool hearsNode = false;

private:
    Vector3 spinAxis(double t, bool drawWhenSet);
    void keyLaunch(double t);
    std::optional<CVivodivudFlight::Hit> noseHit(const Matrix& previousPose,
                                                 const BulletSurroundings& surroundings) const;

    NodeCallbackRelay* relay;
};

} // namespace kiv::mrl::addon
