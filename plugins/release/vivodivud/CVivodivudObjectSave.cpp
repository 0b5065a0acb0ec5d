#include "vivodivud/CVivodivudObject.h"

#include "common/KeepOutOfAnimation.h"
#include "common/UtilitySceneNodes.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

// Hands each setting and firing state of the gun to visit with its place in the save data, the
// tool's first; the same pairs serve saving and loading.
template <typename Tool, typename Data, typename Visit> void pairSaved(Tool& tool, Data& data, Visit visit) {
    visit(tool.initSpeed, data.initSpeed);
    visit(tool.spreadAngle, data.spreadAngle);
    visit(tool.gravity, data.gravity);
    visit(tool.angularVelocity, data.angularVelocity);
    visit(tool.firing.fireTimer, data.fireTimer);
    visit(tool.timeDelay, data.timeDelay);
    visit(tool.firing.timeDelayFire, data.timeDelayFire);
    visit(tool.firing.fireOffline, data.fireOffline);
    visit(tool.fireNthTime, data.fireNthTime);
    visit(tool.fireFirstNthTime, data.fireFirstNthTime);
    visit(tool.pitchBullet, data.pitchBullet);
    visit(tool.lifeTime, data.lifeTime);
    visit(tool.airResistance, data.airResistance);
    visit(tool.elasticity, data.elasticity);
    visit(tool.response, data.response);
    visit(tool.deltaValue, data.deltaValue);
    visit(tool.length, data.length);
    visit(tool.randomizeRotationSpeed, data.randomizeRotationSpeed);
    visit(tool.randomizeRotationAxis, data.randomizeRotationAxis);
    visit(tool.recoilBack, data.recoilBack);
    visit(tool.recoilForward, data.recoilForward);
    visit(tool.recoilDepth, data.recoilDepth);
    visit(tool.firing.recoil, data.recoil);
    visit(tool.firing.currentRecoil, data.currentRecoil);
    visit(tool.firing.timeDelayStart, data.timeDelayStart);
    visit(tool.firing.timeDelayActivated, data.timeDelayActivated);
    visit(tool.firing.nrFirePressed, data.nrFirePressed);
    visit(tool.firing.okToFire, data.okToFire);
    visit(tool.rateOfFire, data.rateOfFire);
    visit(tool.bunchOfBullets, data.bunchOfBullets);
    visit(tool.hideHelpers, data.hideHelpers);
    visit(tool.hideHelpersDuringRecording, data.hideHelpersDuringRecording);
    visit(tool.hideCamera, data.hideCamera);
    visit(tool.hideCameraDuringRecording, data.hideCameraDuringRecording);
}

} // namespace

CVivodivudSaveData Vivodivud::saveData() const {
    CVivodivudSaveData data;
    pairSaved(*this, data, [](const auto& setting, auto& saved) { saved = setting; });
    for (const Bullet* bullet : bullets) {
        data.bullets.push_back(bullet->saved());
    }
    data.randomSeed = randomSeed;
    return data;
}

void Vivodivud::applySaveData(const CVivodivudSaveData& data) {
    pairSaved(*this, data, [](auto& setting, const auto& saved) { setting = saved; });
    if (data.randomSeed) {
        randomSeed = *data.randomSeed;
    }
    settingsToFiring();
}

int Vivodivud::onSave() {
    forgetDeletedBullets();
    savedBytes = saveData().write();
    host->storeDataChunk(savedBytes.data(), static_cast<unsigned>(savedBytes.size()));
    return 0;
}

int Vivodivud::onLoad() {
    loadedFromSave = true;
    CNode* direction = host->getNode("gravityDirection");
    CNode* barrel = host->getNode("barrel");
    CNode* gun = host->getNode("gun");
    CNode* crosshair = host->getNode("crosshairCam");
    CNode* templateBullet = host->getNode("templateBullet");
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    CVivodivudSaveData data = saveData();
    if (!direction || !barrel || !gun || !crosshair || !templateBullet || !bytes || !data.read(bytes, length)) {
        return 1;
    }
    gravityDirectionNode = direction;
    barrelNode = barrel;
    gunNode = gun;
    crosshairCamNode = crosshair;
    templateBulletNode = templateBullet;
    // A reopened scene has forgotten which helpers stay out of the animation.
    keepOutOfAnimation(templateBulletNode);
    keepOutOfAnimation(gravityDirectionNode);
    rotationDirectionNode = host->getNode("rotationDirection");
    if (!rotationDirectionNode) {
        createRotationDirectionNode();
    }
    applySaveData(data);
    if (data.version < CVivodivudSaveData::FIRST_PRESS_LAYOUT) {
        legacyCopy = data;
        legacyParameters = true;
    }
    restoreBullets(data.bullets);
    return 0;
}

void Vivodivud::restoreBullets(const std::vector<CVivodivudSaveData::Bullet>& saved) {
    freeBullets();
    for (const CVivodivudSaveData::Bullet& record : saved) {
        auto* bullet = new Bullet(this, record);
        if (bullet->bind()) {
            bullets.push_back(bullet);
        } else {
            host->messageBox("Could not load bullet", "", 0);
            delete bullet;
        }
    }
}

} // namespace kiv::mrl::addon
