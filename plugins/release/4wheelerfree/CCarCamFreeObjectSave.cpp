// The free four-wheeler's save data written and read back.
#include "4wheelerfree/CCarCamFreeObject.h"
#include "4wheelerfree/CCarCamFreeSaveData.h"

#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include "kiv/util/DataChunk.h"

#include <cstdio>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

namespace save = freecarsave;

using save::SavedChild;
using util::DataChunk;
using Rule = SavedChild::Rule;

// How the scene names the wheel helpers; older rigs numbered them.
enum class WheelNames { Numbered, Corner, CornerWithCurrentSettings };

// The versions from which the loaded settings count as the model's of that version; a tree
// older than all of them loads as 101.
constexpr int loadLevels[] = {104, 106, 107, 108, 109, 110, 112, 113, 115, 116};

// One ground normal value is kept for each wheel, so this is also the number of places read back
// from that store.
constexpr std::size_t groundNormals = CCarCamFree::WHEEL_COUNT;

// Writes all histories of wheel 0, then those of wheel 1, and so on. wheelStorePayload recovers
// wheel and history from the position alone, so changing this nesting would assign saved histories
// to the wrong wheels.
DataChunk wheelStore(CCarCamFreeObject& tool) {
    DataChunk store(save::wheelStoreName, nullptr, 0);
    for (std::size_t wheel = 0; wheel < CCarCamFree::WHEEL_COUNT; ++wheel) {
        for (const save::WheelHistory& entry : save::wheelHistories(tool, wheel)) {
            store << savetable::chunkOf(entry.name, entry.history);
        }
    }
    return store;
}

// All children here share one name, so only their position tells which wheel a value belongs to.
DataChunk groundNormalStore(CCarCamFreeObject& tool) {
    DataChunk store(save::groundNormalStoreName, nullptr, 0);
    for (CCarFreeWheel& wheel : tool.cCarCam.pcWheel) {
        store << savetable::chunkOf(save::groundNormalName, &wheel.fWheelGroundNormalDiff);
    }
    return store;
}

// The answer serves two purposes: wheelSuffix builds the helper names from it, and admitted uses
// it to decide whether rows with the CurrentWheelNames rule are read.
WheelNames wheelNamesOf(CInterface& host, int version) {
    const bool numberedInScene = host.getNode("WheelBottomMesh01") != nullptr;
    // A numbered helper in the scene outweighs a newer version: a version 130 tree gives Numbered
    // if WheelBottomMesh01 exists and Corner if not. Above 138, finding WheelBottomMesh_FR still
    // means Corner.
    if (version <= 121 || numberedInScene) {
        return WheelNames::Numbered;
    }
    if (version <= 138 || host.getNode("WheelBottomMesh_FR")) {
        return WheelNames::Corner;
    }
    return WheelNames::CornerWithCurrentSettings;
}

// The two store rules are turned down here whatever the names, because readStores handles those
// rows separately.
bool admitted(const SavedChild& child, WheelNames names) {
    return child.rule == Rule::Plain ||
           (child.rule == Rule::CurrentWheelNames && names == WheelNames::CornerWithCurrentSettings);
}

// Every child of the store at the places each one reads; a store shorter than that leaves the
// values past its end.
template <typename Each> bool eachStored(const DataChunk& tree, const char* storeName, Each&& each) {
    // A missing store counts as success, so the tree is still accepted and the values it would
    // have filled are left alone.
    if (!tree.exists(storeName)) {
        return true;
    }
    const std::vector<DataChunk>& stored = tree[storeName].children;
    for (std::size_t index = 0; index < stored.size(); ++index) {
        // The first false ends the walk and becomes the result. A visitor that only reads returns
        // true to reach every child.
        if (!each(stored[index], index)) {
            return false;
        }
    }
    return true;
}

// The payload each place of a store reads into; monostate past the places the tool keeps.
savetable::Payload wheelStorePayload(CCarCamFreeObject& tool, std::size_t index) {
    // This bound comes before the division below, which would otherwise give a wheel index past
    // the last wheel.
    if (index >= CCarCamFree::WHEEL_COUNT * save::historiesPerWheel) {
        return std::monostate();
    }
    // The inverse of wheelStore's nesting. If there were three histories per wheel, index 7 would
    // be wheel 2, history 1.
    return save::wheelHistories(tool, index / save::historiesPerWheel)[index % save::historiesPerWheel]
        .history;
}

savetable::Payload groundNormalPayload(CCarCamFreeObject& tool, std::size_t index) {
    if (index >= groundNormals) {
        return std::monostate();
    }
    return &tool.cCarCam.pcWheel[index].fWheelGroundNormalDiff;
}

using StorePayload = savetable::Payload (*)(CCarCamFreeObject&, std::size_t);

// Meant for the two store rules only: anything other than WheelStore gets the ground normal
// reader, so callers test the rule first.
StorePayload storePayloadOf(Rule rule) {
    return rule == Rule::WheelStore ? wheelStorePayload : groundNormalPayload;
}

// Whether every child the load will read holds a whole, finite value of its kind; a tree that
// fails is refused before any member changes.
bool childrenReadable(CCarCamFreeObject& tool, const DataChunk& tree, int version, WheelNames names) {
    for (const SavedChild& child : save::savedChildren(tool)) {
        // readAbove is exclusive: a row with 121 is first read from version 122. readStores
        // applies the same limit, so what is checked here matches what it reads.
        if (version <= child.readAbove) {
            continue;
        }
        if (child.rule == Rule::WheelStore || child.rule == Rule::GroundNormalStore) {
            const StorePayload payloadAt = storePayloadOf(child.rule);
            const bool storeReadable =
                eachStored(tree, child.name, [&](const DataChunk& stored, std::size_t index) {
                    const savetable::Payload payload = payloadAt(tool, index);
                    // Children past the places the tool keeps are not examined, so a surplus one
                    // cannot cause the tree to be refused.
                    return std::holds_alternative<std::monostate>(payload) ||
                           savetable::readable(stored, payload);
                });
            if (!storeReadable) {
                return false;
            }
        } else if (admitted(child, names)) {
            const DataChunk* stored =
                savetable::childToRead(tree, child.name, child.olderName, child.olderNameFirst);
            // A null pointer means the tree has no such child under either name, which is
            // accepted; only a child that is present but unreadable refuses the load.
            if (stored && !savetable::readable(*stored, child.payload)) {
                return false;
            }
        }
    }
    return true;
}

// Nothing is validated here; onLoad calls this only after childrenReadable has passed the same
// stores.
void readStores(CCarCamFreeObject& tool, const DataChunk& tree, int version) {
    for (const SavedChild& child : save::savedChildren(tool)) {
        if ((child.rule == Rule::WheelStore || child.rule == Rule::GroundNormalStore) &&
            version > child.readAbove) {
            const StorePayload payloadAt = storePayloadOf(child.rule);
            eachStored(tree, child.name, [&](const DataChunk& stored, std::size_t index) {
                savetable::read(stored, payloadAt(tool, index));
                return true;
            });
        }
    }
}

bool bind(CCarCamFreeObject& tool, CCarCamFreeObject::SceneNode& node) {
    // The pointer is overwritten even when the lookup fails, so a missing node leaves null rather
    // than a pointer from an earlier scene.
    node.pcNode = tool.host->getNode(node.sName);
    return node.pcNode != nullptr;
}

// The six nodes every rig has, in the order the rig made them; false at the first one missing.
bool bindNamedNodes(CCarCamFreeObject& tool) {
    CCarCamFreeObject::SceneNode* const nodes[] = {&tool.cGravityDirectionNode, &tool.cBaseMeshNode,
                                                   &tool.cTopViewCamNode,       &tool.cCarBodyNode,
                                                   &tool.cDriverCamNode,        &tool.cFollowCamNode};
    for (CCarCamFreeObject::SceneNode* node : nodes) {
        if (!bind(tool, *node)) {
            return false;
        }
        // The helpers that stay out of the recorded animation are marked again in the reopened scene.
        if (node == &tool.cGravityDirectionNode || node == &tool.cTopViewCamNode || node == &tool.cDriverCamNode) {
            node->skipAnimation();
        }
    }
    return true;
}

std::string wheelSuffix(WheelNames names, unsigned index) {
    if (names != WheelNames::Numbered) {
        // The order is the model's wheel order: measureTheRig takes wheels 0 and 1 as the front
        // pair and 2 and 3 as the rear pair.
        static const char* const corners[] = {"_FL", "_FR", "_BL", "_BR"};
        return corners[index];
    }
    char number[16];
    // Numbering starts at zero with two digits, so the four wheels get 00, 01, 02 and 03.
    std::snprintf(number, sizeof number, "%02u", index);
    return number;
}

// The wheel helpers in index order up to the first missing one; the model keeps four wheels.
void bindWheels(CCarCamFreeObject& tool, WheelNames names) {
    for (unsigned index = 0; index < CCarCamFree::WHEEL_COUNT; ++index) {
        CCarCamFreeObject::CWheelNode wheel(&tool);
        wheel.pcNode = tool.host->getNode(wheel.sName + wheelSuffix(names, index));
        // Stopping at a gap, instead of skipping it, keeps a helper's place in cWheelNodes equal
        // to its wheel index. The start code pairs cWheelNodes[k] with pcWheel[k] and relies on
        // that.
        if (!wheel.pcNode) {
            return;
        }
        wheel.iWheelIndex = index;
        tool.cWheelNodes.push_back(wheel);
    }
}

// The last threshold reached wins, so loadLevels must stay in ascending order. Version 111 gives
// 110, version 103 gives 101, and anything from 116 up gives 116.
int loadLevelOf(int version) {
    int level = 101;
    for (const int threshold : loadLevels) {
        if (version >= threshold) {
            level = threshold;
        }
    }
    return level;
}

// What trees older than a setting give instead of it.
void giveOlderDefaults(CCarCamFreeObject& tool, int version) {
    // The conditions are not exclusive: a version 125 tree skips the first block and takes all the
    // later ones. This has to run after the record and rows are read, since it overwrites loaded
    // values and copies the front springs to the back.
    CCarCamFree& car = tool.cCarCam;
    if (version <= 121) {
        car.bAutonomousMode = false;
        car.fStiffnessBack = car.fStiffnessFront;
        car.fDampingBack = car.fDampingFront;
        tool.dFollowAccelerationMult = 0.5;
        tool.dIgnoreSphereRadius = 0.2;
    }
    if (version <= 126) {
        tool.cGravityDirectionNode.hide();
    }
    if (version <= 127) {
        tool.bSaveDynamicData = true;
    }
    if (version <= 128) {
        tool.bDisableGroundNodesAnimation = false;
        tool.bDisableFollowCamAnimation = false;
        tool.bDisableGravityNodeAnimation = false;
    }
    if (version < 8108) {
        // onStart measures the rig anew for a start at or before dStartTime, so this value decides
        // which starts continue the loaded take.
        tool.dStartTime = tool.host->getStepLength();
    }
    if (version < 8113) {
        tool.bKeyframeOnlyEssential = false;
    }
}

// Trees up to 115 measured the turn pivot from another reference.
void convertThePivot(CCarCamFreeObject& tool) {
    CCarCamFree& car = tool.cCarCam;
    const double halfLength = 0.5 * car.dVehicleLength;
    // With a length of 4, half is 2; an old offset of 0.6 and a rear attachment at 1 give 0.3 +
    // 0.5 = 0.8. A zero length is left unconverted because it would be a divisor.
    if (tool.iLoadLevel <= 115 && halfLength != 0) {
        car.dTurnPivotOffset = 0.5 * car.dTurnPivotOffset + car.pvWheelAttach[2].y / halfLength;
    }
}

} // namespace

// The version goes into the root chunk's name, where onLoad looks for it before it interprets
// anything else.
int CCarCamFreeObject::onSave() {
    DataChunk root(save::rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    const std::vector<std::uint8_t> record = save::writeRecord(*this);
    root << DataChunk(save::recordName, record.data(), static_cast<int>(record.size()));
    // The table that drives loading also drives saving, so a row added to savedChildren affects
    // both. Rows are written without regard to readAbove, which matters only on reading.
    for (const SavedChild& child : save::savedChildren(*this)) {
        if (child.rule == Rule::WheelStore) {
            root << wheelStore(*this);
        } else if (child.rule == Rule::GroundNormalStore) {
            root << groundNormalStore(*this);
        } else {
            root << savetable::chunkOf(child.name, child.payload);
        }
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

// Returns 1 to refuse and 0 on success. The checks on the tree come first, then the scene nodes,
// and only then are saved values read into the model.
int CCarCamFreeObject::onLoad() {
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    const std::optional<int> version = tree ? save::versionOf(tree->name) : std::nullopt;
    if (!version || !tree->exists(save::recordName)) {
        return 1;
    }
    const std::vector<unsigned char>& record = (*tree)[save::recordName].payload;
    const WheelNames names = wheelNamesOf(*host, *version);
    // The size is compared first so that recordReadable is never run on a record of another
    // length.
    if (record.size() != save::recordSize || !save::recordReadable(record.data()) ||
        !childrenReadable(*this, *tree, *version, names)) {
        return 1;
    }
    // With this flag clear, a start later than dStartTime goes on from the recorded state instead
    // of measuring the rig.
    bReInitialize = false;
    if (!bindNamedNodes(*this)) {
        return 1;
    }
    // Both resets come before the reads; run afterwards, they could wipe values just loaded.
    cCarCam.fnResetFilteredInputValues();
    cCarCam.fnResetMotionState();
    iLoadLevel = loadLevelOf(*version);
    save::readRecord(record.data(), *this, *version <= 114);
    savetable::readRows(*tree, *version, save::savedChildren(*this),
                        [names](const SavedChild& child) { return admitted(child, names); });
    readStores(*this, *tree, *version);
    giveOlderDefaults(*this, *version);
    bindWheels(*this, names);
    // Last, because it needs the loaded offset, vehicle length and wheel attachments as well as
    // iLoadLevel.
    convertThePivot(*this);
    return 0;
}

} // namespace kiv::mrl::addon
