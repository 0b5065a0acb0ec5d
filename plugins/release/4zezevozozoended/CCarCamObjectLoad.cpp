/*
 * Restores the tool from a loaded scene by finding its nodes again by name and reading its values
 * from the data chunk the host keeps. The stored version steers the path: it decides which names
 * the wheels go by, which children are read, which defaults replace them and which nodes are
 * created because the scene lacks them. onLoad() runs these steps in a fixed order, since later
 * ones use nodes and values set by earlier ones. A missing required node or an unusable record
 * ends the load with 1, and what was set up to then stays set.
 */
#include "4zezevozozoended/CCarCamObject.h"
#include "4zezevozozoended/CCarCamSaveData.h"

#include "sdk/CInterface.h"
#include "sdk/CNode.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

using savedata::SavedChild;
using util::DataChunk;

// How the scene names the wheel and wheel-centre nodes; older rigs used other names.
enum class WheelNames { Current, Intermediate, Numbered };

// The tree the host holds for the tool; an unnamed empty tree when it holds none or a damaged one.
DataChunk storedTree(CInterface& host) {
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(host.getDataChunk(&length));
    DataChunk tree;
    // parse() has to end exactly at the end of the chunk. Data that is cut short or has bytes left
    // over yields the empty tree, which holds no record and therefore makes onLoad() fail.
    if (bytes && tree.parse(bytes, length) != bytes + length) {
        return DataChunk();
    }
    return tree;
}

// The pointer is overwritten even when the lookup finds nothing, so after a false result the node
// is null and has to be created before use. Lookup is by name alone.
bool rebind(CCarCamObject& tool, SceneNode& node) {
    node.node = tool.host->getNode(node.name);
    return node.node != nullptr;
}

// The fixed nodes every version has; false when a required one is missing.
bool rebindFixedNodes(CCarCamObject& tool) {
    if (!rebind(tool, tool.cGravityDirectionNode)) {
        return false;
    }
    tool.cGravityDirectionNode.skipAnimation();
    if (!rebind(tool, tool.cTopViewCamNode)) {
        return false;
    }
    tool.cTopViewCamNode.skipAnimation();
    if (!rebind(tool, tool.cTurnBaseNode) || !rebind(tool, tool.cCarBodyNode)) {
        return false;
    }
    // The steering wheel is optional and is created when absent. Its visibility then follows the
    // car body, which is why the body has to be bound before this point.
    if (!rebind(tool, tool.cSteeringWheelNode)) {
        tool.cSteeringWheelNode.createNode();
    }
    if (!tool.cCarBodyNode.isVisible()) {
        tool.cSteeringWheelNode.hide();
    }
    if (!rebind(tool, tool.cDriverCamNode)) {
        return false;
    }
    tool.cDriverCamNode.skipAnimation();
    if (!rebind(tool, tool.cFollowCamNode)) {
        return false;
    }
    if (rebind(tool, tool.cExternalForceNode)) {
        tool.cExternalForceNode.skipAnimation();
    } else {
        tool.cExternalForceNode.createNode();
    }
    return true;
}

// The nodes in the scene count for more than the version. A scene that holds WheelBottomMesh01 is
// numbered whatever its version; otherwise version 130 is intermediate, and version 140 is current
// unless WheelBottomMesh_FR is still there.
WheelNames wheelNamesOf(CInterface& host, int version) {
    if (host.getNode("WheelBottomMesh01") || version <= 121) {
        return WheelNames::Numbered;
    }
    if (version >= 139 && !host.getNode("WheelBottomMesh_FR")) {
        return WheelNames::Current;
    }
    return WheelNames::Intermediate;
}

void readChildren(CCarCamObject& tool, const DataChunk& tree, int version, WheelNames names) {
    // Rows with any other rule are passed over here. Rows tied to the current wheel names are read
    // only if the scene really uses those names.
    savetable::readRows(tree, version, savedata::savedChildren(tool), [names](const SavedChild& child) {
        return child.rule == SavedChild::Rule::Plain ||
               (child.rule == SavedChild::Rule::CurrentWheelNames && names == WheelNames::Current);
    });
    // The rays per frame grow with it, so a crafted scene must not ask for billions.
    tool.iRayMultiplier = std::clamp(tool.iRayMultiplier, 1, 100);
}

// What files older than a child get instead of it.
void giveOlderDefaults(CCarCamObject& tool, const DataChunk& tree, int version) {
    // The tests are independent, not a chain, so a file passes through every block whose limit it
    // does not exceed: version 8130 gets the blocks from 8132 onwards, version 100 gets them all.
    // This must run after readChildren(), because the values set here are meant to win.
    CCarCam& car = tool.cCarCam;
    if (version <= 121) {
        car.fStiffnessBack = car.fStiffnessFront;
        car.fDampingBack = car.fDampingFront;
        car.bAutonomousMode = false;
        tool.dFollowAccelerationMult = 0.5;
        tool.dIgnoreSphereRadius = 0.2;
    }
    if (version <= 127) {
        tool.bSaveDynamicData = true;
    }
    if (version <= 128) {
        tool.bDisableGroundNodesAnimation = false;
        tool.bDisableFollowCamAnimation = false;
        tool.bDisableGravityNodeAnimation = false;
    }
    if (version <= 8107) {
        tool.dStartTime = tool.host->getStepLength();
    }
    if (version <= 8112) {
        tool.bKeyframeOnlyEssential = false;
    }
    if (version <= 8117) {
        car.dSkidBrakeStopFactor = 0.5;
    }
    // One stored child fills two histories in older files: it is copied as it is up to version
    // 8118, and up to version 8129 it is also turned into the first-time history below.
    const DataChunk& skidBraking = tree["ancCarCambSkidBreakingOn"];
    if (version <= 8118) {
        savedata::read(skidBraking, &tool.ancCarCambSkidBreakingOnDisableFeatures);
    }
    if (version <= 8119) {
        tool.dReverseMaxVelMult = 0.5;
    }
    if (version <= 8120) {
        car.dSteeringNoise = 0;
    }
    if (version <= 8123) {
        tool.cSteeringWheelNode.dSteeringWheelRotMult = 1;
    }
    if (version <= 8124) {
        car.bUseReverseAsAbsBrake = false;
    }
    util::AVar_Nearest<bool> braking;
    if (version <= 8129 && savedata::read(skidBraking, &braking)) {
        tool.ancCarCambSkidFirstTime.truncate(-std::numeric_limits<double>::infinity());
        for (const auto& key : braking.getKeys()) {
            // Each key keeps its time and has its value inverted, so braking that starts at 2.0
            // gives a first-time value of false at 2.0.
            tool.ancCarCambSkidFirstTime.add(key.time, !key.value);
        }
    }
    if (version <= 8132) {
        tool.bMoveWheelCenterNodeToGroundHitPoint = false;
    }
    if (version <= 8135) {
        car.dGasPedalMaxRateOfChange = 99999;
    }
    if (version <= 8139) {
        tool.bUseStaticMesh = false;
    }
    if (version <= 8147) {
        car.dWheelRadiusMult = 1;
    }
}

// Children are read by position: each one the list holds, nothing past it.
void readWheelStore(CCarCamObject& tool, const DataChunk& tree, int version) {
    const std::vector<DataChunk>& stored = tree["wheelstore"].children;
    const auto readAt = [&stored](std::size_t index, util::AVar<double>* history) {
        savetable::readAt(stored, index, history);
    };
    for (std::size_t wheel = 0; wheel < CCarCam::WHEEL_COUNT; ++wheel) {
        const auto histories = savedata::wheelHistories(tool, wheel);
        // From version 8120 each wheel takes six consecutive children, so wheel 2 starts at child
        // 12. The stride is written out here while the inner loop follows the size of the history
        // list, so both must change together.
        if (version >= 8120) {
            for (std::size_t index = 0; index < histories.size(); ++index) {
                readAt(6 * wheel + index, histories[index].history);
            }
        } else if (version >= 8114) {
            // A wheel is read only if all five of its children exist; wheel 2 needs a list of at
            // least 15.
            if (stored.size() > 5 * wheel + 4) {
                for (std::size_t index = 0; index < 5; ++index) {
                    readAt(5 * wheel + index, histories[index].history);
                }
            }
        } else {
            for (std::size_t index = 0; index < 4; ++index) {
                readAt(4 * wheel + index, histories[index].history);
            }
            // These files hold four children per wheel, and the fourth serves two histories. For
            // wheel 1 children 4 to 7 are read, and child 7 goes to both the fourth and the fifth.
            readAt(4 * wheel + 3, histories[4].history);
        }
    }
    // Versions 8107 to 8119 kept the ground heights in a list of their own, one child per wheel. A
    // shorter list leaves the remaining wheels untouched.
    if (version > 8106 && version <= 8119 && tree.exists("wheelstore2")) {
        const std::vector<DataChunk>& heights = tree["wheelstore2"].children;
        for (std::size_t wheel = 0; wheel < std::min<std::size_t>(heights.size(), CCarCam::WHEEL_COUNT); ++wheel) {
            savedata::read(heights[wheel], &tool.cCarCam.pcWheel[wheel].dGroundHeight);
        }
    }
    if (version <= 8113) {
        tool.fSurfaceEdgeResponseFactor = 99.0;
    }
}

// The mesh from its stored text: the compact XML and one closing zero byte.
bool readStoredMesh(const std::vector<unsigned char>& payload, util::CMesh& mesh) {
    // The closing zero is checked before it is cut off below, so an empty or truncated payload is
    // refused without reaching the XML parser.
    if (payload.empty() || payload.back() != 0) {
        return false;
    }
    util::xml::Element element;
    const std::string text(payload.begin(), payload.end() - 1);
    return element.load_buf(text) == util::xml::Element::LoadSuccess && mesh.fromXML(element);
}

void readStoredGround(CCarCamObject& tool, const DataChunk& tree, int version) {
    if (version > 8142 && tree.exists(savedata::storeSwitchName)) {
        savedata::read(tree[savedata::storeSwitchName], &tool.bStoreGroundMeshData);
    }
    // Files up to version 8142 had no stored ground, so both the switch and the mesh are reset. In
    // newer files with the switch off the mesh is simply not read.
    if (version <= 8142 || !tool.bStoreGroundMeshData) {
        if (version <= 8142) {
            tool.bStoreGroundMeshData = false;
            tool.cMesh_storedGroundMesh = util::CMesh();
        }
        return;
    }
    if (!tree.exists(savedata::storedMeshName) ||
        !readStoredMesh(tree[savedata::storedMeshName].payload, tool.cMesh_storedGroundMesh)) {
        // A damaged mesh must not leave a ground that every ray misses.
        tool.bStoreGroundMeshData = false;
        tool.cMesh_storedGroundMesh = util::CMesh();
        return;
    }
    // A mesh of fewer than three faces is dropped, though the switch keeps its value here, unlike
    // in the damaged case above.
    if (tool.cMesh_storedGroundMesh.faces.size() < 3) {
        tool.cMesh_storedGroundMesh = util::CMesh();
        return;
    }
    // The matrix is reset first, so a tree without a stored one does not inherit that of an
    // earlier ground.
    tool.mBulletGroundMesh = util::Matrix<double>();
    if (tree.exists(savedata::storedMatrixName)) {
        savedata::read(tree[savedata::storedMatrixName], &tool.mBulletGroundMesh);
    }
    if (!tool.bUseStaticMesh) {
        tool.cGroundOctaTree = util::CMesh::OctaTree(tool.cMesh_storedGroundMesh);
    }
}

// Fills the list with the tool's nodes of the names, in wheel order, up to the first missing one.
template <typename Node>
void rebindWheels(CCarCamObject& tool, std::vector<Node>& nodes, const std::function<std::string(unsigned)>& nameOf) {
    for (unsigned wheel = 0; wheel < CCarCam::WHEEL_COUNT; ++wheel) {
        CNode* found = tool.host->getNode(nameOf(wheel));
        if (!found) {
            return;
        }
        // Nodes are appended, so the list has to be empty on entry for position and wheel index to
        // agree. If the third wheel is missing, the list ends with two entries and the caller is
        // not told.
        nodes.emplace_back();
        nodes.back().parent = &tool;
        nodes.back().iWheel = wheel;
        nodes.back().node = found;
    }
}

// The base name is captured by value, because the returned function outlives the argument it was
// made from.
std::function<std::string(unsigned)> suffixed(const std::string& base) {
    return [base](unsigned wheel) { return base + CCarCamObject::wheelSuffixes[wheel]; };
}

// The number has two digits and starts at zero, so wheel 1 of WheelBottomMesh becomes
// WheelBottomMesh01, the name wheelNamesOf() looks for.
std::function<std::string(unsigned)> numbered(const std::string& base) {
    return [base](unsigned wheel) {
        char index[8];
        std::snprintf(index, sizeof index, "%02u", wheel);
        return base + index;
    };
}

void rebindWheelNodes(CCarCamObject& tool, WheelNames names) {
    const bool numberedNames = names == WheelNames::Numbered;
    const auto nameOf = numberedNames ? numbered : suffixed;
    rebindWheels(tool, tool.vWheelNodes, nameOf("WheelMesh"));
    // Only current scenes say WheelCenterMesh; the intermediate ones combine the old base name
    // with the new suffixes.
    rebindWheels(tool, tool.vWheelCenterNodes,
                 nameOf(names == WheelNames::Current ? "WheelCenterMesh" : "WheelBottomMesh"));
}

// Older rigs had no base box; a new one stands where the gravity arrow stands, hidden.
void rebindOrCreateBaseBox(CCarCamObject& tool) {
    if (rebind(tool, tool.cBaseMeshNode)) {
        return;
    }
    tool.cBaseMeshNode.createNode();
    // The position comes from the gravity arrow at time 0, so that node must already be bound.
    CCarCamObject::setWorldTransformAt(&tool, tool.cBaseMeshNode.node,
                                       tool.cGravityDirectionNode.getWorldTransform(0), 0);
    tool.cBaseMeshNode.hide();
}

void rebindOrCreateCentreSuspensions(CCarCamObject& tool, int version) {
    if (version > 8137) {
        rebindWheels(tool, tool.vWheelCenterSuspensionNodes, suffixed("WheelCenterSuspensionMesh"));
        return;
    }
    // Older scenes get one suspension node per wheel centre found, so the centres have to be
    // rebound first. The new nodes are hidden if the car body is.
    const bool hidden = !tool.cCarBodyNode.isVisible();
    for (const CWheelCenterNode& centre : tool.vWheelCenterNodes) {
        tool.vWheelCenterSuspensionNodes.emplace_back();
        CWheelCenterSuspensionNode& suspension = tool.vWheelCenterSuspensionNodes.back();
        suspension.parent = &tool;
        suspension.createNode(centre.iWheel);
        if (hidden) {
            suspension.hide();
        }
    }
}

// The scene's nodes and what older files lack of them, in the order the versions brought them.
bool rebindTheRig(CCarCamObject& tool, int version, WheelNames names) {
    // The host forgets with the scene which nodes stay out of the animation; a relocator keyed by
    // the next take would no longer follow the body.
    if (version > 118) {
        if (!rebind(tool, tool.cChassisRelocatorNode)) {
            return false;
        }
    } else {
        tool.cChassisRelocatorNode.createNode();
    }
    tool.cChassisRelocatorNode.skipAnimation();
    // The target is created for scenes up to version 123 but required in later ones, where its
    // absence fails the load.
    if (version <= 123) {
        tool.cTargetNode.createNode();
    } else if (rebind(tool, tool.cTargetNode)) {
        tool.cTargetNode.skipAnimation();
    } else {
        return false;
    }
    if (version >= 126) {
        rebindWheels(tool, tool.vWheelRelocatorNodes, suffixed("WheelRelocatorMesh"));
    } else {
        tool.cGravityDirectionNode.hide();
    }
    rebindWheelNodes(tool, names);
    if (version > 139) {
        tool.cTurnBaseNode.initialize(0);
    }
    rebindOrCreateBaseBox(tool);
    rebindOrCreateCentreSuspensions(tool, version);
    if (version <= 8138) {
        tool.cSteeringWheelNode.mInit_loc = tool.host->getTransform(tool.cSteeringWheelNode.node, 0);
    }
    return true;
}

// Conversions of values older files measured another way, and the switches of features they did
// not have.
void convertOlderValues(CCarCamObject& tool, const DataChunk& tree, int version) {
    CCarCam& car = tool.cCarCam;
    const double halfLength = 0.5 * car.dBodyLength;
    // Brings the old turn base to a value relative to half the body length. With a length of 4, a
    // stored 0.4 and a wheel at z = -1.5, the result is (0.5 * 0.4 * 2 - 1.5) / 2 = -0.55. A
    // length of zero is left out to avoid dividing by it.
    if (version <= 115 && halfLength != 0) {
        car.dRelTurnBase = (0.5 * car.dRelTurnBase * halfLength + car.vWheelGeom[2].z) / halfLength;
    }
    // The absence of the child decides here, not the version number.
    if (!tree.exists("bGroundReleaseOn")) {
        car.bGroundReleaseOn = false;
        car.bGravityOn = false;
        car.fRelMaxBumperLen = 0.5;
        tool.dMaximumSpringChangeVelocityRel = 3.0;
    }
}

} // namespace

int CCarCamObject::onLoad() {
    bFirstTime = false;
    if (!rebindFixedNodes(*this)) {
        return 1;
    }
    cCarCam.fnResetFilteredInputValues();
    cCarCam.fnResetMotionState();
    const DataChunk tree = storedTree(*host);
    const std::optional<int> version = savedata::versionOf(tree.name);
    const DataChunk& record = tree[savedata::recordName];
    // The order of these tests matters: the version is dereferenced only once it is known to
    // exist, and the record is read from raw bytes only after its size has been matched.
    if (!version || !tree.exists(savedata::recordName) || record.payload.size() != savedata::recordSize ||
        !savedata::readRecord(record.payload.data(), *this, *version <= 114)) {
        return 1;
    }
    const WheelNames names = wheelNamesOf(*host, *version);
    readChildren(*this, tree, *version, names);
    giveOlderDefaults(*this, tree, *version);
    if (!rebindTheRig(*this, *version, names)) {
        return 1;
    }
    readWheelStore(*this, tree, *version);
    readStoredGround(*this, tree, *version);
    // The conversion comes after the reading steps because it works on the stored body length,
    // wheel geometry and turn base.
    convertOlderValues(*this, tree, *version);
    // The version is recorded only once the whole load has succeeded.
    iLoadedDataVersion = *version;
    return 0;
}

} // namespace kiv::mrl::addon
