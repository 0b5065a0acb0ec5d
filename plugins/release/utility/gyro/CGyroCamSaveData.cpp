#include "utility/gyro/CGyroCam.h"

#include "sdk/CNode.h"
#include "common/KeepOutOfAnimation.h"
#include "common/UtilitySceneNodes.h"

#include "kiv/util/DataChunk.h"

#include <array>

namespace kiv::mrl::addon {

namespace {

const std::string rootName = "gyro";

// One child of the tree per setting, one byte each, in the order they are written.
struct SavedSetting {
    const char* name;
    bool CGyroCam::*member;
    // Older scenes have no such child; the setting then loads as off.
    bool offWhenMissing;
};

const std::array<SavedSetting, 13> savedSettings = {{
    {"gyroRotX", &CGyroCam::gyroRotX, false},
    {"gyroRotY", &CGyroCam::gyroRotY, false},
    {"gyroRotZ", &CGyroCam::gyroRotZ, false},
    {"gyroRotation", &CGyroCam::gyroRotation, false},
    {"projectX", &CGyroCam::projectX, false},
    {"projectY", &CGyroCam::projectY, false},
    {"projectZ", &CGyroCam::projectZ, false},
    {"projectXScale", &CGyroCam::projectXScale, true},
    {"projectYScale", &CGyroCam::projectYScale, true},
    {"projectZScale", &CGyroCam::projectZScale, true},
    {"hideHelpers", &CGyroCam::hideHelpers, false},
    {"hideHelpersDuringRecording", &CGyroCam::hideHelpersDuringRecording, false},
    {"wireframeMode", &CGyroCam::wireframeMode, false},
}};

// The whole buffer is one tree "gyro" whose settings each carry their byte.
bool isGyroTree(const util::DataChunk& tree, const unsigned char* end, const unsigned char* bytes,
                unsigned length) {
    if (end != bytes + length || tree.name != rootName) {
        return false;
    }
    for (const SavedSetting& setting : savedSettings) {
        if (tree.exists(setting.name) && tree[setting.name].payload.empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

int CGyroCam::onSave() {
    util::DataChunk tree(rootName, nullptr, 0);
    for (const SavedSetting& setting : savedSettings) {
        const unsigned char byte = this->*setting.member ? 1 : 0;
        tree << util::DataChunk(setting.name, &byte, 1);
    }
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    saveData.assign(image, image + size);
    host->storeDataChunk(saveData.data(), static_cast<unsigned>(saveData.size()));
    return 0;
}

// Settings the tree lacks keep what init gave them, but for the scale clones, which older scenes
// did not have.
int CGyroCam::onLoad() {
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(host->getDataChunk(&length));
    util::DataChunk parsed;
    const unsigned char* end = bytes ? parsed.parse(bytes, length) : nullptr;
    const util::DataChunk& tree = parsed;
    if (!end || !isGyroTree(tree, end, bytes, length)) {
        return 1;
    }
    for (const SavedSetting& setting : savedSettings) {
        if (tree.exists(setting.name)) {
            this->*setting.member = tree[setting.name].payload.front() != 0;
        } else if (setting.offWhenMissing) {
            this->*setting.member = false;
        }
    }
    textFromRestriction();
    gyro = host->getNode("gyro");
    pivot = host->getNode("pivot");
    eye = host->getNode("eye");
    for (CNode* unrecorded : {pivot, eye}) {
        if (unrecorded) {
            keepOutOfAnimation(unrecorded);
        }
    }
    return 0;
}

} // namespace kiv::mrl::addon
