#pragma once

#include "common/SaveTable.h"

#include "kiv/util/AVar.h"
#include "kiv/util/DataChunk.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

class CCarCamObject;

// The four-wheeler's save data: a tree rooted at "CarCamDataChunk" + version whose first child is
// a fixed record and whose other children each hold one setting or one recorded history. Files of
// every earlier version must still load, so every child carries the version from which it exists.
namespace savedata {

constexpr const char* rootPrefix = "CarCamDataChunk";
constexpr std::size_t rootPrefixLength = 15;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 368;

// The version after the root name's first 15 characters (leading digits, none giving 0); none for
// a name shorter than that, a version of 99 or less, or digits beyond an int.
std::optional<int> versionOf(const std::string& rootName);

// The record from the tool's members, and back. Reading refuses a record holding a number that
// is not finite and then leaves the tool alone. With convertTurnBase (versions up to 114) the
// turn base is moved from the old reference, measured with the tool's geometry before the copy.
std::vector<std::uint8_t> writeRecord(CCarCamObject& tool);
bool readRecord(const std::uint8_t* record, CCarCamObject& tool, bool convertTurnBase);

using savetable::chunkOf;
using savetable::Payload;
using savetable::read;

// How the load and the save treat a child after the record.
enum class SavedChildRule {
    // Read under its version alone.
    Plain,
    // Read only when the scene uses the current wheel-node names.
    CurrentWheelNames,
    // A place in the order that the save and the load fill themselves: the per-wheel histories
    // or the stored ground mesh.
    WheelStore,
    StoredGround,
};

// One child of the root after the record.
using SavedChild = savetable::Row<SavedChildRule>;

// Every child after the record, in the order the save writes them.
std::vector<SavedChild> savedChildren(CCarCamObject& tool);

// The six histories each wheel keeps, in their stored order; every wheel's carry the same names.
struct WheelHistory {
    const char* name;
    util::AVar<double>* history;
};
constexpr std::size_t historiesPerWheel = 6;
std::array<WheelHistory, historiesPerWheel> wheelHistories(CCarCamObject& tool, std::size_t wheel);

// The stored ground mesh's child: its compact XML text and a closing zero byte.
constexpr const char* storedMeshName = "cMesh_storedGroundMesh";
constexpr const char* storedMatrixName = "mBulletGroundMesh";
constexpr const char* storeSwitchName = "bStoreGroundMeshData";

} // namespace savedata

} // namespace kiv::mrl::addon
