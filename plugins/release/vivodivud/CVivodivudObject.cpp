/*
 * Handles the gun's setup, its panel events and the host's extension codes, and keeps the two
 * lists that hold its bullets, live and removed. Moving a bullet between the lists does not free
 * it; freeBullets() deletes what both still hold. Panel values reach the trigger logic as copies
 * made by settingsToFiring(), partly clamped, so a change has no effect on firing until the next
 * copy. Custom data stored under one host code is read later under AfterCreate, which chooses
 * between clearing copied bullets and writing old settings back.
 */
#include "vivodivud/CVivodivudObject.h"

#include "vivodivud/CVivodivudCustomData.h"
#include "vivodivud/CVivodivudSavedFields.h"

#include "common/VirtualOutputs.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

const std::string fireTriggerLabel = "fire trigger";

// Erases at most one match and keeps the order of the rest; an item that isn't in the list leaves
// it unchanged.
template <typename T> void removeFirst(std::vector<T>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace

// quarterLength can read length here because length is declared earlier in the class and so is
// already initialised.
Vivodivud::Vivodivud(CreateParam* param)
    : CCamera(param), quarterLength(0.25 * length), randomSeed(RandomSource::freshSeed()) {
    settingsToFiring();
}

Vivodivud::~Vivodivud() {
    freeBullets();
}

void Vivodivud::freeBullets() {
    for (Bullet* bullet : removedBullets) {
        // A bullet found in both lists is skipped here and deleted by the second loop, so it is
        // freed only once.
        if (std::find(bullets.begin(), bullets.end(), bullet) == bullets.end()) {
            delete bullet;
        }
    }
    for (Bullet* bullet : bullets) {
        delete bullet;
    }
    removedBullets.clear();
    bullets.clear();
}

int Vivodivud::init() {
    // The rig has no nodes yet at this point; onCreate() or onLoad() supplies them.
    gravityDirectionNode = gunNode = barrelNode = templateBulletNode = crosshairCamNode = rotationDirectionNode =
        nullptr;
    hideHelpers = false;
    hideHelpersDuringRecording = false;
    hideCamera = true;
    hideCameraDuringRecording = true;
    // These hold the visibility that hideForTake() records at a take's start and onEnd() puts
    // back.
    barrelVisible = templateBulletVisible = crosshairCamVisible = rotationDirectionVisible = gunVisible =
        gravityDirectionVisible = bulletsVisible = false;
    fire = host->registerProperty("Fire", unidevice::Control::TYPE_BINARY);
    declarePanel();
    publishOutputs(*host, {{&fireTrigger, fireTriggerLabel, unidevice::Control::TYPE_BINARY}});
    return 0;
}

// Clamps copies and leaves the members as they are: a rateOfFire of 45 is used as 30 while the
// member stays 45. The lower bound of 1 on bunchOfBullets means every discharge makes at least one
// launch.
Vivodivud::DrivenSettings Vivodivud::drivenSettings() const {
    return DrivenSettings{std::clamp(initSpeed, 0.0, 1000.0),
                          std::clamp(rateOfFire, 0, 30),
                          std::clamp(bunchOfBullets, 1, 30),
                          std::clamp(spreadAngle, 0.0, 180.0),
                          std::clamp(angularVelocity, -1080.0, 1080.0),
                          std::clamp(randomizeRotationSpeed, -1080.0, 1080.0),
                          std::clamp(randomizeRotationAxis, 0.0, 180.0),
                          std::clamp(elasticity, 0.0, 100.0),
                          std::clamp(airResistance, 0.0, 1.0),
                          std::clamp(recoilBack, 0.0, 60.0),
                          std::clamp(recoilForward, 0.0, 60.0),
                          std::clamp(response, 0.0, 1.0),
                          std::clamp(recoilDepth, 0.0, 100.0)};
}

// Runs at construction, at a take's start and in every frame before the timer advances, so a
// setting changed during a take counts from the next frame. The delay, the two fire counts and the
// length are passed on unclamped.
void Vivodivud::settingsToFiring() {
    const DrivenSettings driven = drivenSettings();
    CVivodivudFiring::Settings& settings = firing.settings;
    settings.rateOfFire = driven.rateOfFire;
    settings.timeDelay = timeDelay;
    settings.fireNthTime = fireNthTime;
    settings.fireFirstNthTime = fireFirstNthTime;
    settings.recoilBack = driven.recoilBack;
    settings.recoilForward = driven.recoilForward;
    settings.recoilDepth = driven.recoilDepth;
    settings.response = driven.response;
    settings.length = length;
}

void Vivodivud::onEvent(const std::string& label) {
    if (label == "Select all bullets") {
        // The empty test has to come first, as front() on an empty vector is undefined. The first
        // bullet's node also opens and closes the group, so nothing is selected without it.
        if (bullets.empty() || !bullets.front()->node) {
            return;
        }
        CNode* first = bullets.front()->node;
        first->select();
        first->execute(ExtensionCode::BeginGroupSelection, nullptr);
        // Starts at the second bullet because the first is already selected.
        for (auto bullet = bullets.begin() + 1; bullet != bullets.end(); ++bullet) {
            if ((*bullet)->node) {
                (*bullet)->node->select();
            }
        }
        first->execute(ExtensionCode::EndGroupSelection, nullptr);
    } else if (label == "Hide Helpers") {
        setHelpersVisible(!hideHelpers);
        host->updateFrame();
    } else if (label == "Hide Camera") {
        if (crosshairCamNode) {
            hideCamera ? crosshairCamNode->hide() : crosshairCamNode->show();
        }
        host->updateFrame();
    } else if (label == "Time Delay in Frames") {
        // The delay is kept in both seconds and frames, and editing one recomputes the other: at
        // 24 frames per second, 12 frames give 0.5 seconds, and 0.5 seconds give 12 frames back.
        timeDelay = timeDelayFrames / host->getFPS();
        host->updateConfigDlg();
    } else if (label == "Time Delay") {
        timeDelayFrames = host->getFPS() * timeDelay;
        host->updateConfigDlg();
    }
}

// The crosshair camera is left out because it has its own hide switches. Nodes that are null, in
// the rig or in a bullet, are skipped.
void Vivodivud::setHelpersVisible(bool visible) {
    std::vector<CNode*> nodes = {gravityDirectionNode, gunNode, barrelNode, templateBulletNode,
                                 rotationDirectionNode};
    for (const Bullet* bullet : bullets) {
        nodes.push_back(bullet->node);
    }
    for (CNode* node : nodes) {
        if (node) {
            visible ? node->show() : node->hide();
        }
    }
}

int Vivodivud::destroyNodeWithChildren(CNode* node) {
    if (!node) {
        return 1;
    }
    // Last first, so that a deletion never shifts the index of a child still to come; the host's
    // destroy takes each lent handle back.
    for (int index = node->getChildren() - 1; index >= 0; --index) {
        destroyNodeWithChildren(node->acquireChild(index));
    }
    host->destroy(node, nullptr);
    return 0;
}

// Also brings back a bullet from the removed list, which is left untouched if the bullet is new.
void Vivodivud::addBulletToList(Bullet* bullet) {
    bullets.push_back(bullet);
    removeFirst(removedBullets, bullet);
}

// The bullet stays allocated, so callers such as dropBulletsFrom() may still write to it after
// this call.
void Vivodivud::eraseBulletFromList(Bullet* bullet) {
    // stepBullets() compares this count with its value before the walk to learn whether its copy
    // of the list may be out of date.
    ++bulletRemovals;
    removedBullets.push_back(bullet);
    removeFirst(bullets, bullet);
}

// Counts live bullets only; removed ones are not included.
util::xml::Element Vivodivud::getCustomData() const {
    return vivodivudCustomData(static_cast<int>(bullets.size()));
}

std::intptr_t Vivodivud::execute(int code, void* argument) {
    if (code == ExtensionCode::GetCustomData && argument) {
        *static_cast<util::xml::Element*>(argument) = getCustomData();
    } else if (code == ExtensionCode::SetCustomData && argument) {
        customData = *static_cast<const util::xml::Element*>(argument);
    } else if (code == ExtensionCode::AfterCreate) {
        // Custom data with a bullet count on an instance that wasn't loaded marks a copy, whose
        // bullet nodes came along without Bullet objects. A loaded instance must not take this
        // branch, or it would destroy its own saved bullets.
        if (customData.findCount("nrBullets") > 0 && !loadedFromSave) {
            removeCopiedBullets();
        } else if (loadedFromSave && legacyParameters) {
            restoreLegacySettings();
        }
    }
    return 0;
}

std::vector<int> Vivodivud::getExtensions() {
    return {ExtensionCode::ComputeControl, ExtensionCode::AfterCreate, ExtensionCode::GetCustomData,
            ExtensionCode::SetCustomData};
}

// The copied bullets hang under the copied gun, so its children bound how many there can be.
void Vivodivud::removeCopiedBullets() {
    // Without a gun the bound passed is 0.
    const int copied = copiedBulletCount(customData, gunNode ? gunNode->getChildren() : 0);
    for (int index = 0; index < copied; ++index) {
        // Names run from "bullet0" to one below the count, and a name the host can't find is
        // passed over.
        if (CNode* node = host->getNode("bullet" + std::to_string(index))) {
            host->destroy(node, nullptr);
        }
    }
}

void Vivodivud::restoreLegacySettings() {
    // legacyCopy is passed twice because it holds both the tool's settings and the firing state,
    // which live in two separate objects on the receiving side.
    vivodivudfields::restoreLoaded(vivodivudfields::barrelRows(legacyCopy, legacyCopy),
                                   vivodivudfields::barrelRows(*this, firing));
    host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
