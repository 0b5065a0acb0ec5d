/*
 * Moves the gun's state between its live members, a CVivodivudSaveData and the host's data chunk.
 * Saving gathers members and bullets and hands over the serialised bytes; loading finds the nodes
 * and parses the chunk before it changes any node, setting or bullet. Both directions copy through
 * the same row table, so its two sides must list the same fields in the same order.
 */
#include "vivodivud/CVivodivudObject.h"

#include "vivodivud/CVivodivudSavedFields.h"

#include "common/KeepOutOfAnimation.h"
#include "common/UtilitySceneNodes.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

using savetable::copyRows;
using vivodivudfields::sharedRows;

CVivodivudSaveData Vivodivud::saveData() const {
    CVivodivudSaveData data;
    // The rows only read the gun's members here.
    Vivodivud& gun = const_cast<Vivodivud&>(*this);
    copyRows(sharedRows(gun, gun.firing), sharedRows(data, data));
    for (const Bullet* bullet : bullets) {
        data.bullets.push_back(bullet->saved());
    }
    data.randomSeed = randomSeed;
    return data;
}

void Vivodivud::applySaveData(const CVivodivudSaveData& data) {
    // The rows only read the data's members here.
    CVivodivudSaveData& saved = const_cast<CVivodivudSaveData&>(data);
    copyRows(sharedRows(saved, saved), sharedRows(*this, firing));
    // Data without a seed leave the gun the one it has.
    if (data.randomSeed) {
        randomSeed = *data.randomSeed;
    }
    settingsToFiring();
}

int Vivodivud::onSave() {
    forgetDeletedBullets();
    // Held in a member, so that the bytes handed to the host still exist after this returns.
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
    // Starts from the gun's present values, because a field the chunk may lack keeps what is
    // already here.
    CVivodivudSaveData data = saveData();
    if (!direction || !barrel || !gun || !crosshair || !templateBullet || !bytes ||
        !data.read(bytes, length)) {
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
    // Layouts up to 8104 lack the press settings; their loaded values are set aside for a later
    // write-back.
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
        // Only a bullet that binds joins the list; a failed one is reported and deleted, and the
        // loop goes on.
        if (bullet->bind()) {
            bullets.push_back(bullet);
        } else {
            host->messageBox("Could not load bullet", "", 0);
            delete bullet;
        }
    }
}

} // namespace kiv::mrl::addon
