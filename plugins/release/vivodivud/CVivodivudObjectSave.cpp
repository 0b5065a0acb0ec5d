#include "vivodivud/CVivodivudObject.h"

#include "common/UtilitySceneNodes.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

CVivodivudSaveData Vivodivud::saveData() const {
    CVivodivudSaveData data;
    data.initSpeed = initSpeed;
    data.spreadAngle = spreadAngle;
    data.gravity = gravity;
    data.angularVelocity = angularVelocity;
    data.fireTimer = firing.fireTimer;
    data.timeDelay = timeDelay;
    data.timeDelayFire = firing.timeDelayFire;
    data.fireOffline = firing.fireOffline;
    data.fireNthTime = fireNthTime;
    data.fireFirstNthTime = fireFirstNthTime;
    data.pitchBullet = pitchBullet;
    data.lifeTime = lifeTime;
    data.airResistance = airResistance;
    data.elasticity = elasticity;
    data.response = response;
    data.deltaValue = deltaValue;
    data.length = length;
    data.randomizeRotationSpeed = randomizeRotationSpeed;
    data.randomizeRotationAxis = randomizeRotationAxis;
    data.recoilBack = recoilBack;
    data.recoilForward = recoilForward;
    data.recoilDepth = recoilDepth;
    data.recoil = firing.recoil;
    data.currentRecoil = firing.currentRecoil;
    data.timeDelayStart = firing.timeDelayStart;
    data.timeDelayActivated = firing.timeDelayActivated;
    data.nrFirePressed = firing.nrFirePressed;
    data.okToFire = firing.okToFire;
    data.rateOfFire = rateOfFire;
    data.bunchOfBullets = bunchOfBullets;
    for (const Bullet* bullet : bullets) {
        data.bullets.push_back(bullet->saved());
    }
    data.hideHelpers = hideHelpers;
    data.hideHelpersDuringRecording = hideHelpersDuringRecording;
    data.hideCamera = hideCamera;
    data.hideCameraDuringRecording = hideCameraDuringRecording;
    data.randomSeed = randomSeed;
    return data;
}

void Vivodivud::applySaveData(const CVivodivudSaveData& data) {
    initSpeed = data.initSpeed;
    spreadAngle = data.spreadAngle;
    gravity = data.gravity;
    angularVelocity = data.angularVelocity;
    firing.fireTimer = data.fireTimer;
    timeDelay = data.timeDelay;
    firing.fireOffline = data.fireOffline;
    fireNthTime = data.fireNthTime;
    fireFirstNthTime = data.fireFirstNthTime;
    pitchBullet = data.pitchBullet;
    lifeTime = data.lifeTime;
    airResistance = data.airResistance;
    elasticity = data.elasticity;
    response = data.response;
    deltaValue = data.deltaValue;
    length = data.length;
    randomizeRotationSpeed = data.randomizeRotationSpeed;
    randomizeRotationAxis = data.randomizeRotationAxis;
    recoilBack = data.recoilBack;
    recoilForward = data.recoilForward;
    recoilDepth = data.recoilDepth;
    firing.recoil = data.recoil;
    firing.currentRecoil = data.currentRecoil;
    firing.timeDelayStart = data.timeDelayStart;
    firing.timeDelayActivated = data.timeDelayActivated;
    firing.nrFirePressed = data.nrFirePressed;
    firing.okToFire = data.okToFire;
    rateOfFire = data.rateOfFire;
    bunchOfBullets = data.bunchOfBullets;
    hideHelpers = data.hideHelpers;
    hideHelpersDuringRecording = data.hideHelpersDuringRecording;
    hideCamera = data.hideCamera;
    hideCameraDuringRecording = data.hideCameraDuringRecording;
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
            host->messageBox("Could not load bullet", "Error", 0);
            delete bullet;
        }
    }
}

} // namespace kiv::mrl::addon
