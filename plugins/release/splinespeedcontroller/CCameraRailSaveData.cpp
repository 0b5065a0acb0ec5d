// The spline speed controller's save data: a tree rooted at "CameraRailplugin" + the writer's
// version holding the panel's values, the two-flag record, the carriage with its histories, one
// chunk per waypoint and the own curve's options. A tree is checked whole before anything of the
// tool changes; one that does not read back whole is refused.
#include "splinespeedcontroller/CCameraRailObject.h"
#include "splinespeedcontroller/CCameraRailSavedFields.h"

#include "common/RecordBytes.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using util::DataChunk;
using namespace camerarailfields;

constexpr const char* rootPrefix = "CameraRailplugin";
// The number of characters in rootPrefix, which must change with it: the version is read from the
// root's name after this many characters, so CameraRailplugin12 gives 12.
constexpr std::size_t rootPrefixLength = 16;
constexpr const char* recordName = "sDataChunkSaveStruct";
// One byte for each flag, first hideHelpersDuringRecording and then helpersHidden. A record of any
// other size makes the load refuse the tree.
constexpr std::size_t recordSize = 2;
constexpr const char* carriageName = "carriage";
constexpr const char* waypointListName = "waypoints";
constexpr const char* curveName = "ccurvedata";
// Written in place of a node's name when a waypoint or the curve has no node.
constexpr const char* noName = "NoName";
// The records inside the root carry no version of their own: every row of theirs is read.
constexpr int unversioned = everyLayout + 1;

// The number an older writer stored under a row's older name, in the row's terms; none when the
// child does not hold one.
std::optional<double> olderNumber(const DataChunk& older, Older form) {
    // The text only has to begin with a number: "12.5 cm" gives 12.5. Text without a leading
    // number, or one that is not finite, gives none.
    if (form == Older::TextInstead) {
        std::string text;
        if (!savetable::read(older, &text)) {
            return std::nullopt;
        }
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        return end != text.c_str() && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    double number = 0;
    if (!savetable::readable(older, &number)) {
        return std::nullopt;
    }
    savetable::read(older, &number);
    // The older value counted from the other end, so a stored 0.3 becomes 0.7.
    return 1 - number;
}

// Null when the row has no older name or the record has no child of that name.
const DataChunk* olderChild(const DataChunk& record, const Row& row) {
    return row.olderName && record.exists(row.olderName) ? &record[row.olderName] : nullptr;
}

// The child there when the row needs it, whole, and any older form of it readable.
bool rowReadable(const DataChunk& record, const Row& row) {
    // A child that is there must be readable, even where the row could do without it. A missing
    // one is an error only for a required row.
    if (record.exists(row.name) ? !savetable::readable(record[row.name], row.payload)
                                : row.rule.absent == Absent::Required) {
        return false;
    }
    // An older form is checked even when the row's own child exists, which lets takeOlder rely on
    // its number later.
    const DataChunk* older = olderChild(record, row);
    return !older || olderNumber(*older, row.rule.older).has_value();
}

bool rowsReadable(const DataChunk& record, const std::vector<Row>& rows) {
    return std::all_of(rows.begin(), rows.end(), [&record](const Row& row) { return rowReadable(record, row); });
}

// Gives a number, a flag or a count the row's fallback.
void fallBack(const Row& row) {
    // Payloads of other kinds, such as text, match no branch and keep their value.
    std::visit(
        [&row](auto value) {
            using Place = decltype(value);
            if constexpr (std::is_same_v<Place, double*>) {
                *value = row.rule.fallback;
            } else if constexpr (std::is_same_v<Place, bool*>) {
                *value = row.rule.fallback != 0;
            } else if constexpr (std::is_same_v<Place, std::int32_t*>) {
                *value = static_cast<std::int32_t>(row.rule.fallback);
            }
        },
        row.payload);
}

// Applies to rows that hold a double and does nothing for others. The number is taken without a
// test because rowReadable has already made sure that there is one.
void takeOlder(const DataChunk& record, const Row& row) {
    double* const* value = std::get_if<double*>(&row.payload);
    if (const DataChunk* older = olderChild(record, row); older && value) {
        **value = *olderNumber(*older, row.rule.older);
    }
}

// What a layout before the row's gives it.
void readOlderLayout(const DataChunk& record, const Row& row) {
    // A row with this rule must hold a string, since std::get throws for any other payload.
    if (row.rule.older == Older::Cleared) {
        std::get<std::string*>(row.payload)->clear();
    } else if (row.rule.older == Older::ComplementInOlderLayouts) {
        takeOlder(record, row);
    }
}

// Whether the row's own child was read.
bool readRow(const DataChunk& record, int version, const Row& row) {
    // The tests run from strongest to weakest: a reset row ignores the tree, then the version
    // decides, then the row's own child, then its older form and last the fallback. With readAbove
    // at 5, a tree of version 5 goes to readOlderLayout, and one of version 6 is the first whose
    // child is read.
    if (row.rule.absent == Absent::Reset) {
        fallBack(row);
        return false;
    }
    if (version <= row.readAbove) {
        readOlderLayout(record, row);
        return false;
    }
    if (record.exists(row.name)) {
        savetable::read(record[row.name], row.payload);
        return true;
    }
    if (olderChild(record, row) &&
        (row.rule.older == Older::ComplementInstead || row.rule.older == Older::TextInstead)) {
        takeOlder(record, row);
    } else if (row.rule.absent == Absent::Fallback) {
        fallBack(row);
    }
    // A row that found neither a child, an older form nor a fallback keeps the value it had before
    // the load.
    return false;
}

// Reads rows of a tree that passed rowsReadable.
void readRows(const DataChunk& record, int version, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const bool read = readRow(record, version, row);
        // The flag tells whether the row's own child was missed, so it is also true when an older
        // form or the fallback supplied the value.
        if (row.rule.unread) {
            *row.rule.unread = !read;
        }
    }
}

// A payload that is not present writes no child at all, and the reader then applies the row's rule
// for a missing one.
void writeRows(DataChunk& record, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (savetable::present(row.payload)) {
            record << savetable::chunkOf(row.name, row.payload);
        }
    }
}

// The values of a waypoint's chunk, checked on scratch values of their kinds before any waypoint
// is made.
bool waypointFieldReadable(const DataChunk& chunk, const WaypointField& field) {
    return std::visit(
        [&chunk, &field](auto member) {
            // The scratch value has the type of the waypoint's member and takes its place in the
            // row, so the check needs no waypoint.
            std::remove_reference_t<decltype(std::declval<CWaypointNode&>().*member)> scratch{};
            return rowReadable(chunk, rowOf(field, &scratch));
        },
        field.member);
}

bool waypointReadable(const DataChunk& chunk) {
    WaypointNames names;
    const std::vector<WaypointField>& fields = waypointFields();
    return rowsReadable(chunk, waypointNameRows(names)) &&
           std::all_of(fields.begin(), fields.end(),
                       [&chunk](const WaypointField& field) { return waypointFieldReadable(chunk, field); });
}

// The names of a checked waypoint chunk; a waypoint without its own is "Noname", and nodes not
// named are made anew.
WaypointNames savedNames(const DataChunk& chunk) {
    WaypointNames names{"", std::nullopt, "Noname"};
    readRows(chunk, unversioned, waypointNameRows(names));
    return names;
}

// Checks the whole tree without reading it into the tool. The tool is needed because the row lists
// are built on its members. The curve's chunk may be missing; the record and the carriage may not.
bool saveTreeReadable(CCameraRailObject& tool, const DataChunk& tree) {
    std::string curveNode;
    if (!tree.exists(recordName) || tree[recordName].payload.size() != recordSize ||
        !tree.exists(carriageName) || !rowsReadable(tree, panelRows(tool)) ||
        !rowsReadable(tree[carriageName], carriageRows(tool.carriage)) ||
        (tree.exists(curveName) && !rowsReadable(tree[curveName], curveRows(tool.curveInformation, curveNode)))) {
        return false;
    }
    const std::vector<DataChunk>& listed = tree[waypointListName].children;
    return std::all_of(listed.begin(), listed.end(), waypointReadable);
}

// The panel's values, by the tree's version.
void readPanel(CCameraRailObject& tool, const DataChunk& tree, int version) {
    // Trees up to this version mark the tool as loaded from a legacy save; newer ones leave the
    // flag as it is.
    if (version <= softenersAbove) {
        tool.legacySave = true;
    }
    readRows(tree, version, panelRows(tool));
    // The updater can be null, so the list is refreshed only when there is one.
    if (tool.speedUnitComboUpdater) {
        tool.speedUnitComboUpdater->setContent(tool.speedUnitNames);
    }
}

void readCurve(CCameraRailObject& tool, const DataChunk& tree) {
    CCurveInformation& own = tool.curveInformation;
    // The host is set even when the tree has no curve, because removeCurve tests it before
    // destroying a node.
    own.host = tool.host;
    if (!tree.exists(curveName)) {
        return;
    }
    std::string nodeName;
    readRows(tree[curveName], unversioned, curveRows(own, nodeName));
    // The tree holds only the node's name, so the node is looked up in the scene once the rows
    // have been read.
    own.node = tool.host->getNode(nodeName);
}

} // namespace

// Builds the tree in memory, turns it into one block of bytes and hands that to the host. The
// names and row lists are the same ones onLoad uses, so a change to either affects both
// directions.
int CCameraRailObject::onSave() {
    DataChunk root(rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    writeRows(root, panelRows(*this));
    std::uint8_t record[recordSize];
    recordbytes::putFlag(record, 0, hideHelpersDuringRecording);
    recordbytes::putFlag(record, 1, helpersHidden);
    root << DataChunk(recordName, record, static_cast<int>(recordSize));
    DataChunk carriageChunk(carriageName, nullptr, 0);
    carriage.onCarriageSave(carriageChunk);
    root << carriageChunk;
    DataChunk list(waypointListName, nullptr, 0);
    for (CWaypointNode* waypoint : waypoints) {
        // Waypoint chunks have no name of their own; they are told apart by their place in the
        // list, which follows the order of waypoints.
        DataChunk one("", nullptr, 0);
        waypoint->onWaypointSave(one);
        list << one;
    }
    root << list;
    DataChunk curve(curveName, nullptr, 0);
    std::string curveNode = curveInformation.node ? curveNodeName : noName;
    writeRows(curve, curveRows(curveInformation, curveNode));
    root << curve;
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

// Returns 0 on success and 1 on failure. A tree that cannot be parsed, has no version or fails the
// check is turned away before any member is changed.
int CCameraRailObject::onLoad() {
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    const std::optional<int> version =
        tree ? savetable::versionOf(tree->name, rootPrefixLength, 0) : std::nullopt;
    if (!version || !saveTreeReadable(*this, *tree)) {
        return 1;
    }
    loadedFromSave = true;
    if (!bindOrCreateHelpers()) {
        return 1;
    }
    // The carriage comes first because spline.update looks for the parent of the carriage's node
    // and gives up without one.
    carriage.onCarriageLoad((*tree)[carriageName]);
    spline.update(host->getTime());
    for (const DataChunk& chunk : (*tree)[waypointListName].children) {
        // The pointer is not kept here because the constructor adds the waypoint to the tool's
        // list itself.
        new CWaypointNode(this, chunk);
    }
    sortWaypoints();
    // Read after the waypoints, which took their starting values from the panel fields as they
    // were before the load.
    readPanel(*this, *tree, *version);
    readCurve(*this, *tree);
    const std::vector<unsigned char>& record = (*tree)[recordName].payload;
    // Indexing is within bounds because the check accepted only a record of exactly recordSize
    // bytes. Any value other than zero counts as set.
    hideHelpersDuringRecording = record[0] != 0;
    helpersHidden = record[1] != 0;
    // The saved selection stays selected; the panel shows it after the load.
    if (!waypointNames.empty()) {
        const bool listed = std::find(waypointNames.begin(), waypointNames.end(), selectedWaypointName) !=
                            waypointNames.end();
        // A saved name that is not in the list gives way to the first waypoint.
        comboWaypointName = listed ? selectedWaypointName : waypointNames.front();
        host->updateConfigDlg();
    }
    return 0;
}

void CCameraRailObject::CCarriageNode::onCarriageSave(DataChunk& chunk) {
    writeRows(chunk, carriageRows(*this));
}

// Reuses the scene node that bears the carriage's name and creates one only when there is none.
// The saved values are read after that, in both cases.
void CCameraRailObject::CCarriageNode::onCarriageLoad(const DataChunk& chunk) {
    node = owner->host->getNode(name);
    if (!node) {
        createNode();
    }
    readRows(chunk, unversioned, carriageRows(*this));
}

// Without a node the marker is written as noName, while the waypoint's own name is stored
// regardless. Without a target the optional stays unset.
void CCameraRailObject::CWaypointNode::onWaypointSave(DataChunk& chunk) {
    WaypointNames names{node ? name : noName, target ? std::optional<std::string>(targetName()) : std::nullopt,
                        name};
    writeRows(chunk, waypointNameRows(names));
    writeRows(chunk, waypointRows(*this));
}

// Rebuilds a waypoint from a chunk that has already been checked. The initial values, from the
// panel fields or constants, matter because a row with no child and no fallback leaves its member
// untouched.
CCameraRailObject::CWaypointNode::CWaypointNode(CCameraRailObject* owner, const DataChunk& chunk)
    : SceneNode(owner, savedNames(chunk).own), currentIndex(0), onSplinePosition(0), speed(owner->waypointSpeed),
      stopModeOn(owner->waypointStopModeOn), lookAtTarget(owner->waypointLookAtTarget),
      lookWhenBraking(owner->waypointLookWhenBraking), frameDelay(owner->waypointFrameDelay), accelSoftner(0.1),
      brakeSoftner(0.5), brakePercentage(50.0), initTime(owner->host->getTime()),
      tension_in(owner->waypointTensionIn), tension_out(owner->waypointTensionOut),
      rotRespFactor(owner->waypointRotRespFactor), maxRateOfChange(owner->waypointMaxRateOfChange),
      maxAccel(owner->waypointMaxAccel), gyroMode(owner->waypointGyroMode), yawMode(owner->waypointYawMode),
      relay(NodeCallbackRelay::toward(this)) {
    // The saved values are in place before the nodes are bound or created, and the waypoint joins
    // the list only once both are done.
    readRows(chunk, unversioned, waypointRows(*this));
    const WaypointNames names = savedNames(chunk);
    bindOrCreateNodes(names.marker, names.target.value_or(""));
    owner->waypoints.push_back(this);
}

} // namespace kiv::mrl::addon
