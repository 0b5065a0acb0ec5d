#include "vivodivud/CVivodivudObject.h"

#include "vivodivud/CVivodivudRoundsUndo.h"

#include "common/TemplateChildren.h"
#include "common/VirtualOutputs.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiv::mrl::addon {

namespace {

using Vector3 = Vivodivud::Vector3;

bool isVisible(const CNode* node) {
    return node && node->isVisible();
}

void setVisible(CNode* node, bool visible) {
    if (node) {
        visible ? node->show() : node->hide();
    }
}

bool contains(const std::vector<Vivodivud::Bullet*>& list, const Vivodivud::Bullet* bullet) {
    return std::find(list.begin(), list.end(), bullet) != list.end();
}

} // namespace

Vivodivud::Vector3 Vivodivud::findRandomDirection(const Matrix& axes, double spread) {
    return CVivodivudFlight::findRandomDirection(axes, spread, random);
}

void Vivodivud::onStart(double t0) {
    const double step = host->getStepLength();
    random.restart(randomSeed, std::llround(t0 / step));
    settingsToFiring();
    gravityParentIsGun = false;
    if (CNode* parent = gravityDirectionNode ? gravityDirectionNode->acquireParent() : nullptr) {
        gravityParentIsGun = gunNode && gunNode->isSupported(ExtensionCode::SameSceneObject)
                                 ? gunNode->execute(ExtensionCode::SameSceneObject, parent) != 0
                                 : parent == gunNode;
        gravityDirectionNode->release(parent);
    }
    if (CSnapshot* snapshot = host->acquire(gravityDirectionNode, t0)) {
        const Vector3 up = snapshot->getWorldTransform().getAxis(1);
        const double size = up.getLength();
        gravityDirection = size == 0 ? Vector3(0, -1, 0) : -(up / size);
        host->release(snapshot);
    }
    forgetDeletedBullets();
    hideForTake();
    host->addUndo(new CVariableModUndo<double>(firing.fireTimer));
    host->addUndo(new CVariableModUndo<bool>(firing.okToFire));
    host->addUndo(new CVariableModUndo<bool>(firing.fireOffline));
    host->addUndo(new CVariableModUndo<double>(timeDelay));
    addFiringStateUndo();
    host->addUndo(new CVivodivudRoundsUndo(*this, t0));
    host->updateConfigDlg();
    dropBulletsFrom(t0);
    firing.start(t0, step, !bullets.empty());
    writeOutput(fireTrigger, 0);
}

// The trigger's keyed state and delay flag, which the take's start cuts or resets and the save
// data carry.
void Vivodivud::addFiringStateUndo() {
    host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(firing.recoil));
    host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(firing.currentRecoil));
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<double>>(firing.timeDelayStart));
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<bool>>(firing.timeDelayActivated));
    host->addUndo(new CVariableModUndo<util::AVar_Latest<int>>(firing.nrFirePressed));
    host->addUndo(new CVariableModUndo<bool>(firing.timeDelayFire));
}

void Vivodivud::hideForTake() {
    if (hideHelpersDuringRecording) {
        barrelVisible = isVisible(barrelNode);
        templateBulletVisible = isVisible(templateBulletNode);
        gunVisible = isVisible(gunNode);
        gravityDirectionVisible = isVisible(gravityDirectionNode);
        rotationDirectionVisible = isVisible(rotationDirectionNode);
        bulletsVisible = bullets.empty() ? !hideHelpers : isVisible(bullets.front()->node);
        setHelpersVisible(false);
    }
    if (hideCameraDuringRecording) {
        crosshairCamVisible = isVisible(crosshairCamNode);
        setVisible(crosshairCamNode, false);
    }
}

// Bullets fired at or after the start go with their nodes; the older ones continue from their keys.
// The walk runs over a copy, so a host that does not call back cannot stall it.
void Vivodivud::dropBulletsFrom(double t0) {
    const double cut = t0 + host->getStepLength();
    const std::vector<Bullet*> walked = bullets;
    for (Bullet* bullet : walked) {
        if (bullet->flight.creationTime >= t0) {
            destroyNodeWithChildren(bullet->node);
            if (contains(bullets, bullet)) {
                eraseBulletFromList(bullet);
                bullet->node = nullptr;
            }
        } else {
            bullet->flight.velocity.truncate(cut);
            bullet->flight.angularVelocity.truncate(cut);
        }
    }
}

void Vivodivud::onFrame(double t) {
    const double step = host->getStepLength();
    settingsToFiring();
    firing.advanceTimer(step);
    forgetDeletedBullets();
    const Matrix gun = host->getWorldTransform(gunNode, t);
    stepBullets(t, step);
    CSnapshot* barrel = host->acquire(barrelNode, t);
    if (!barrel) {
        return;
    }
    const double barrelScale = barrel->getWorldTransform().getAxis(2).getLength() * modelScale;
    const bool triggerDown = fire && fire->get() != 0;
    const CVivodivudFiring::Frame frame = firing.fire(t, step, triggerDown, barrelScale, random);
    if (frame.discharged) {
        discharge(t, step, gun, barrelScale);
    }
    writeTrigger(frame.trigger);
    placeBarrel(*barrel, gun, frame.barrelOffset);
    host->release(barrel);
}

void Vivodivud::forgetDeletedBullets() {
    // A bullet that hears its node has left the list with it already.
    if (std::all_of(bullets.begin(), bullets.end(), [](const Bullet* bullet) { return bullet->hearsNode; })) {
        return;
    }
    const std::vector<Bullet*> walked = bullets;
    for (Bullet* bullet : walked) {
        if (!bullet->hearsNode && host->getNode(bullet->name) != bullet->node) {
            eraseBulletFromList(bullet);
            bullet->node = nullptr;
        }
    }
}

// The gun's and the barrel's scale and the settings are the same for every bullet of a frame, so
// they are read once, when the first live bullet steps. Dead bullets stay in the list and outnumber
// the live ones in a long take: the lifetime is tested before the list is searched.
void Vivodivud::stepBullets(double t, double step) {
    std::optional<BulletSurroundings> surroundings;
    // A bullet whose node goes meanwhile leaves the list; the copy keeps the walk in step.
    const std::vector<Bullet*> walked = bullets;
    const std::uint64_t removalsBefore = bulletRemovals;
    for (Bullet* bullet : walked) {
        if (lifeTime >= t - bullet->flight.creationTime &&
            (bulletRemovals == removalsBefore || contains(bullets, bullet))) {
            if (!surroundings) {
                surroundings = bulletSurroundings(t, step);
            }
            bullet->onBulletFrame(t, *surroundings);
        }
    }
    if (surroundings) {
        releaseSurroundings(*surroundings);
    }
}

Vivodivud::BulletSurroundings Vivodivud::bulletSurroundings(double t, double step) {
    BulletSurroundings surroundings;
    surroundings.step = step;
    CVivodivudFlight::StepInput& input = surroundings.input;
    input.gravity = gravityDirection * gravity;
    CSnapshot* gun = host->acquire(gunNode, t);
    input.gunScaleZ = gun ? gun->getWorldTransform().getScaleVector().z : 0;
    host->release(gun);
    CSnapshot* barrel = host->acquire(barrelNode, t);
    input.barrelScale = barrel ? barrel->getWorldTransform().getScaleVector() : Vector3();
    host->release(barrel);
    const DrivenSettings driven = drivenSettings();
    CVivodivudFlight::StepSettings& settings = surroundings.settings;
    settings.airResistance = driven.airResistance;
    settings.elasticity = driven.elasticity;
    settings.deltaValue = deltaValue;
    settings.pitchBullet = pitchBullet;
    settings.spinning = driven.angularVelocity != 0 || driven.randomizeRotationSpeed != 0;
    // The collision object is the parent of "gravityDirection" unless that is the gun.
    if (gravityDirectionNode && !gravityParentIsGun) {
        surroundings.collisionObject = gravityDirectionNode->acquireParent();
    }
    if (surroundings.collisionObject) {
        surroundings.collisionMesh = host->acquireMesh(surroundings.collisionObject, t);
        if (surroundings.collisionMesh) {
            surroundings.collisionPlacement = host->getWorldTransform(surroundings.collisionObject, t);
            surroundings.toCollisionObject = surroundings.collisionPlacement.inverse();
        }
    }
    return surroundings;
}

void Vivodivud::releaseSurroundings(const BulletSurroundings& surroundings) {
    if (surroundings.collisionMesh) {
        host->release(surroundings.collisionMesh);
    }
    if (surroundings.collisionObject) {
        gravityDirectionNode->release(surroundings.collisionObject);
    }
}

void Vivodivud::discharge(double t, double step, const Matrix& gun, double barrelScale) {
    const DrivenSettings driven = drivenSettings();
    const CVivodivudFlight::GunMotion motion{host->getWorldTransform(gunNode, t - step).getTranslation(),
                                             gun.getTranslation()};
    const CVivodivudFlight::LaunchSettings launchSettings{driven.initSpeed, driven.spreadAngle, timeDelay};
    for (int round = 0; round < driven.bunchOfBullets; ++round) {
        const CVivodivudFlight::Launch launch =
            CVivodivudFlight::launch(gun, motion, launchSettings, barrelScale, t, step, random);
        auto* bullet = new Bullet(this, launch.time, launch.velocity);
        // A bullet the host made no node for is never moved, saved or restored.
        if (!bullet->node) {
            bullets.erase(std::remove(bullets.begin(), bullets.end(), bullet), bullets.end());
            delete bullet;
        }
    }
}

void Vivodivud::writeTrigger(const CVivodivudFiring::TriggerWrites& writes) {
    for (int index = 0; index < writes.count; ++index) {
        writeOutput(fireTrigger, writes.values[static_cast<std::size_t>(index)]);
    }
}

// The barrel keeps the gun's axes and scale and sits along the gun's z axis by the offset.
void Vivodivud::placeBarrel(CSnapshot& barrel, const Matrix& gun, double offset) {
    const Vector3 along = gun.getAxis(2).normalized();
    Matrix pose = gun;
    pose.setTranslation(gun.getTranslation() + along * offset);
    barrel.setWorldTransform(pose);
}

void Vivodivud::onEnd(double) {
    if (hideHelpersDuringRecording) {
        setVisible(gunNode, gunVisible);
        setVisible(rotationDirectionNode, rotationDirectionVisible);
        setVisible(barrelNode, barrelVisible);
        setVisible(templateBulletNode, templateBulletVisible);
        setVisible(gravityDirectionNode, gravityDirectionVisible);
        for (const Bullet* bullet : bullets) {
            setVisible(bullet->node, bulletsVisible);
        }
    }
    if (hideCameraDuringRecording) {
        setVisible(crosshairCamNode, crosshairCamVisible);
    }
    dressBullets();
}

// Each bullet without children gets a copy of every child of "templateBullet", once.
void Vivodivud::dressBullets() {
    std::vector<CNode*> nodes;
    for (const Bullet* bullet : bullets) {
        nodes.push_back(bullet->node);
    }
    copyTemplateChildren(templateBulletNode, nodes);
}

} // namespace kiv::mrl::addon
