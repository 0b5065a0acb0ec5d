/*
 * Builds the tool's saved image as a tree of named chunks and hands its bytes to the host. onSave
 * names the root with the plugin's version, adds the fixed record first and then the children in
 * the order savedChildren lists them. Two kinds of child have no payload of their own and are
 * built by the helpers here. Saving can change the tool: a stored ground without enough faces is
 * switched off on the way.
 */
#include "4zezevozozoended/CCarCamObject.h"
#include "4zezevozozoended/CCarCamSaveData.h"

#include "sdk/CCameraPlugin.h"

#include "kiv/util/DataChunk.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

using savedata::SavedChild;

util::DataChunk wheelStore(CCarCamObject& tool) {
    util::DataChunk store("wheelstore", nullptr, 0);
    // The names repeat from wheel to wheel, so only position tells the wheels apart: six histories
    // for wheel 0, then six for wheel 1, and so on.
    for (std::size_t wheel = 0; wheel < CCarCam::WHEEL_COUNT; ++wheel) {
        for (const savedata::WheelHistory& wheelHistory : savedata::wheelHistories(tool, wheel)) {
            store << savedata::chunkOf(wheelHistory.name, wheelHistory.history);
        }
    }
    return store;
}

// A stored ground needs a triangle; without one the setting goes off, so that a reload does not
// claim a ground it cannot test.
void appendStoredGround(util::DataChunk& root, CCarCamObject& tool) {
    if (tool.bStoreGroundMeshData && tool.cMesh_storedGroundMesh.faces.size() <= 2) {
        tool.bStoreGroundMeshData = false;
        tool.mBulletGroundMesh = util::Matrix<double>();
    }
    if (tool.bStoreGroundMeshData) {
        const std::string text = tool.cMesh_storedGroundMesh.toXML(false).serialize("\n", "\t", "");
        // The size counts the terminating null as well, so the stored text can be read back as a C
        // string.
        root << util::DataChunk(savedata::storedMeshName, text.c_str(), static_cast<int>(text.size() + 1));
        root << savedata::chunkOf(savedata::storedMatrixName, &tool.mBulletGroundMesh);
    }
    // The switch is written even when it is off, and after the mesh and matrix when it is on.
    root << savedata::chunkOf(savedata::storeSwitchName, &tool.bStoreGroundMeshData);
}

} // namespace

int CCarCamObject::onSave() {
    util::DataChunk root(savedata::rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    const std::vector<std::uint8_t> record = savedata::writeRecord(*this);
    root << util::DataChunk(savedata::recordName, record.data(), static_cast<int>(record.size()));
    for (const SavedChild& child : savedata::savedChildren(*this)) {
        if (child.rule == SavedChild::Rule::WheelStore) {
            root << wheelStore(*this);
        } else if (child.rule == SavedChild::Rule::StoredGround) {
            appendStoredGround(root, *this);
        } else {
            root << savedata::chunkOf(child.name, child.payload);
        }
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

} // namespace kiv::mrl::addon
