// The spline speed controller's save data: a tree rooted at "CameraRailplugin" + the writer's
// version holding the panel's values, the two-flag record, the carriage with its histories, one
// chunk per waypoint and the own curve's options. A tree is checked whole before anything of the
// tool changes; one that does not read back whole is refused.
#include "splinespeedcontroller/CCameraRailObject.h"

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
#include <variant>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using util::DataChunk;
using Bytes = std::vector<unsigned char>;
using CWaypointNode = CCameraRailObject::CWaypointNode;

constexpr const char* rootPrefix = "CameraRailplugin";
constexpr std::size_t rootPrefixLength = 16;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 2;
constexpr const char* noName = "NoName";
// Above these versions the softeners, tensions and brake percent are stored, and above the second
// the selection, the two percentages and the speed unit.
constexpr int softenersAbove = 8102;
constexpr int selectionAbove = 8103;

// A plain value of the tree: a double (8 bytes), a flag (1), an int32 (4) or a text with its zero
// byte.
using Value = std::variant<double*, bool*, int*, std::string*>;

struct Entry {
    const char* name;
    Value value;
};

template <typename T> bool readableAs(const Bytes& bytes);

template <> bool readableAs<double>(const Bytes& bytes) {
    double number = 0;
    return bytes.size() == sizeof number && recordbytes::readNumber(bytes.data(), 0, number);
}

template <> bool readableAs<bool>(const Bytes& bytes) {
    return bytes.size() == 1;
}

template <> bool readableAs<int>(const Bytes& bytes) {
    return bytes.size() == sizeof(std::int32_t);
}

template <> bool readableAs<std::string>(const Bytes& bytes) {
    return std::find(bytes.begin(), bytes.end(), 0) != bytes.end();
}

bool readable(const DataChunk& child, const Value& value) {
    return std::visit(
        [&child](auto* member) { return readableAs<std::decay_t<decltype(*member)>>(child.payload); }, value);
}

std::string textOf(const DataChunk& child) {
    return std::string(reinterpret_cast<const char*>(child.payload.data()));
}

double numberOf(const DataChunk& child) {
    return recordbytes::get<double>(child.payload.data(), 0);
}

// Reads a child that passed readable.
void readInto(const DataChunk& child, const Value& value) {
    std::visit(
        [&child](auto* member) {
            if constexpr (std::is_same_v<decltype(member), std::string*>) {
                *member = textOf(child);
            } else {
                savetable::read(child, member);
            }
        },
        value);
}

DataChunk chunkOf(const Entry& entry) {
    return std::visit(
        [&entry](auto* member) {
            if constexpr (std::is_same_v<decltype(member), std::string*>) {
                return DataChunk(entry.name, member->c_str(), static_cast<int>(member->size() + 1));
            } else {
                return savetable::chunkOf(entry.name, member);
            }
        },
        entry.value);
}

bool entriesReadable(const DataChunk& chunk, const std::vector<Entry>& entries) {
    return std::all_of(entries.begin(), entries.end(), [&chunk](const Entry& entry) {
        return !chunk.exists(entry.name) || readable(chunk[entry.name], entry.value);
    });
}

template <typename T> void readIfPresent(const DataChunk& chunk, const char* name, T& member) {
    if (chunk.exists(name)) {
        readInto(chunk[name], &member);
    }
}

template <typename T> void readOr(const DataChunk& chunk, const char* name, T& member, T fallback) {
    member = fallback;
    readIfPresent(chunk, name, member);
}

// Root children 1 to 25, in the order written.
std::vector<Entry> panelEntries(CCameraRailObject& tool) {
    return {{"waypointTimeDelayD", &tool.waypointTimeDelayD},
            {"waypointSpeed", &tool.waypointSpeed},
            {"waypointFrameDelay", &tool.waypointFrameDelay},
            {"waypointTensionIn", &tool.waypointTensionIn},
            {"waypointTensionOut", &tool.waypointTensionOut},
            {"waypointAccelSoftner", &tool.waypointAccelSoftner},
            {"waypointBrakeSoftner", &tool.waypointBrakeSoftner},
            {"waypointPercentage", &tool.waypointPercentage},
            {"waypointPositionPercentage", &tool.waypointPositionPercentage},
            {"waypointStartPercentage", &tool.waypointStartPercentage},
            {"waypointGyroMode", &tool.waypointGyroMode},
            {"waypointYawMode", &tool.waypointYawMode},
            {"waypointMaxAccel", &tool.waypointMaxAccel},
            {"waypointMaxRateOfChange", &tool.waypointMaxRateOfChange},
            {"waypointRotRespFactor", &tool.waypointRotRespFactor},
            {"useSimpleParameters", &tool.useSimpleParameters},
            {"bInputMode", &tool.bInputMode},
            {"useCCurve", &tool.useCCurve},
            {"nrWaypoints", &tool.nrWaypoints},
            {"waypointStopModeOn", &tool.waypointStopModeOn},
            {"waypointLookAtTarget", &tool.waypointLookAtTarget},
            {"waypointLookWhenBraking", &tool.waypointLookWhenBraking},
            {"selectedWaypointName", &tool.selectedWaypointName},
            {"currentlySelectedSpeedUnit", &tool.currentlySelectedSpeedUnit},
            {"bIsRecording", &tool.bIsRecording}};
}

// Keys older writers stored, which no value of the tool stands for any more.
bool legacyPanelKeysReadable(const DataChunk& tree) {
    if (tree.exists("waypointTimeDelay")) {
        const DataChunk& delay = tree["waypointTimeDelay"];
        if (!readableAs<std::string>(delay.payload)) {
            return false;
        }
        const std::string text = textOf(delay);
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || !std::isfinite(seconds)) {
            return false;
        }
    }
    return !tree.exists("waypointStopSoftner") || readableAs<double>(tree["waypointStopSoftner"].payload);
}

std::vector<Entry> carriageEntries(CCameraRailObject::CCarriageNode& carriage) {
    return {{"directionForward", &carriage.directionForward},
            {"stopTime", &carriage.stopTime},
            {"inputResponseFactor", &carriage.inputResponseFactor},
            {"maxSpeed", &carriage.maxSpeed},
            {"loop", &carriage.loop},
            {"delay", &carriage.delay},
            {"initialized", &carriage.initialized},
            {"gravityStrength", &carriage.gravityStrength},
            {"bankingFactor", &carriage.bankingFactor},
            {"speedMult", &carriage.speedMult}};
}

struct History {
    const char* name;
    std::variant<util::AVar<double>*, util::AVar<bool>*, util::AVar<util::QTransform<double>>*> history;

    savetable::Payload payload() const {
        return std::visit([](auto* kept) { return savetable::Payload(kept); }, history);
    }
};

std::vector<History> carriageHistories(CCameraRailObject::CCarriageNode& carriage) {
    return {{"currentSpeed", &carriage.currentSpeed},
            {"dCurrentCarriageSpeed_Avar", &carriage.dCurrentCarriageSpeed_Avar},
            {"onSplinePosition", &carriage.onSplinePosition},
            {"framesAtWaypoint", &carriage.framesAtWaypoint},
            {"stopped", &carriage.stopped},
            {"qTransMem", &carriage.qTransMem},
            {"speedMem", &carriage.speedMem}};
}

// A carriage without them has no state to resume a take from.
constexpr const char* requiredHistories[] = {"stopped", "currentSpeed", "onSplinePosition",
                                             "framesAtWaypoint"};

bool finiteValue(double value) {
    return std::isfinite(value);
}

bool finiteValue(bool) {
    return true;
}

bool finiteValue(const util::QTransform<double>& value) {
    const util::Vector3<double>& at = value.translation;
    const util::Quat<double>& turn = value.rotation;
    return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && std::isfinite(turn.x) &&
           std::isfinite(turn.y) && std::isfinite(turn.z) && std::isfinite(turn.w);
}

// A whole history of exactly the payload's size whose values are all finite.
template <typename T> bool historyReadable(const Bytes& bytes, const util::AVar<T>*) {
    util::AVar_Nearest<T> scratch;
    const int size = static_cast<int>(bytes.size());
    if (!scratch.parse(bytes.data(), size) || scratch.getSerialSize() != size) {
        return false;
    }
    const auto& keys = scratch.getKeys();
    return std::all_of(keys.begin(), keys.end(), [](const auto& key) { return finiteValue(key.value); });
}

bool historyChildReadable(const DataChunk& chunk, const History& entry) {
    if (!chunk.exists(entry.name)) {
        return true;
    }
    const Bytes& bytes = chunk[entry.name].payload;
    return std::visit([&bytes](auto* history) { return historyReadable(bytes, history); }, entry.history);
}

bool carriageReadable(CCameraRailObject::CCarriageNode& carriage, const DataChunk& chunk) {
    const bool required = std::all_of(std::begin(requiredHistories), std::end(requiredHistories),
                                      [&chunk](const char* name) { return chunk.exists(name); });
    const std::vector<History> histories = carriageHistories(carriage);
    return required && entriesReadable(chunk, carriageEntries(carriage)) &&
           std::all_of(histories.begin(), histories.end(),
                       [&chunk](const History& entry) { return historyChildReadable(chunk, entry); });
}

// A waypoint's numbers and flags, in the order written after its names.
using WaypointField = std::variant<double CWaypointNode::*, bool CWaypointNode::*, int CWaypointNode::*>;

struct WaypointEntry {
    const char* name;
    WaypointField field;
};

const std::vector<WaypointEntry>& waypointEntries() {
    static const std::vector<WaypointEntry> entries = {{"onSplinePosition", &CWaypointNode::onSplinePosition},
                                                       {"speed", &CWaypointNode::speed},
                                                       {"stopModeOn", &CWaypointNode::stopModeOn},
                                                       {"lookAtTarget", &CWaypointNode::lookAtTarget},
                                                       {"lookWhenBraking", &CWaypointNode::lookWhenBraking},
                                                       {"accelSoftner", &CWaypointNode::accelSoftner},
                                                       {"frameDelay", &CWaypointNode::frameDelay},
                                                       {"initTime", &CWaypointNode::initTime},
                                                       {"brakePercentage", &CWaypointNode::brakePercentage},
                                                       {"brakeSoftner", &CWaypointNode::brakeSoftner},
                                                       {"tension_in", &CWaypointNode::tension_in},
                                                       {"tension_out", &CWaypointNode::tension_out},
                                                       {"currentIndex", &CWaypointNode::currentIndex},
                                                       {"rotRespFactor", &CWaypointNode::rotRespFactor},
                                                       {"maxRateOfChange", &CWaypointNode::maxRateOfChange},
                                                       {"maxAccel", &CWaypointNode::maxAccel},
                                                       {"gyroMode", &CWaypointNode::gyroMode},
                                                       {"yawMode", &CWaypointNode::yawMode}};
    return entries;
}

Value valueOf(CWaypointNode& waypoint, const WaypointField& field) {
    return std::visit([&waypoint](auto member) { return Value(&(waypoint.*member)); }, field);
}

template <typename T> bool readableMember(const Bytes& bytes, T CWaypointNode::*) {
    return readableAs<T>(bytes);
}

constexpr const char* waypointTexts[] = {"name", "target", "baseName"};

bool waypointFieldReadable(const DataChunk& chunk, const WaypointEntry& entry) {
    if (!chunk.exists(entry.name)) {
        return true;
    }
    const Bytes& bytes = chunk[entry.name].payload;
    return std::visit([&bytes](auto member) { return readableMember(bytes, member); }, entry.field);
}

bool waypointReadable(const DataChunk& chunk) {
    const auto& entries = waypointEntries();
    const bool texts =
        std::all_of(std::begin(waypointTexts), std::end(waypointTexts), [&chunk](const char* name) {
            return !chunk.exists(name) || readableAs<std::string>(chunk[name].payload);
        });
    return texts &&
           std::all_of(
               entries.begin(), entries.end(),
               [&chunk](const WaypointEntry& entry) { return waypointFieldReadable(chunk, entry); }) &&
           (!chunk.exists("stopSoftner") || readableAs<double>(chunk["stopSoftner"].payload));
}

std::string textOr(const DataChunk& chunk, const char* name, const std::string& fallback) {
    return chunk.exists(name) ? textOf(chunk[name]) : fallback;
}

constexpr const char* curveFlags[] = {"initialized", "closedcurve", "straightcurve"};

bool curveReadable(const DataChunk& tree) {
    if (!tree.exists("ccurvedata")) {
        return true;
    }
    const DataChunk& curve = tree["ccurvedata"];
    return curve.exists("name") && readableAs<std::string>(curve["name"].payload) &&
           std::all_of(std::begin(curveFlags), std::end(curveFlags), [&curve](const char* name) {
               return !curve.exists(name) || readableAs<bool>(curve[name].payload);
           });
}

bool saveTreeReadable(CCameraRailObject& tool, const DataChunk& tree) {
    if (!tree.exists(recordName) || tree[recordName].payload.size() != recordSize ||
        !tree.exists("carriage") || !entriesReadable(tree, panelEntries(tool)) ||
        !legacyPanelKeysReadable(tree) || !carriageReadable(tool.carriage, tree["carriage"]) ||
        !curveReadable(tree)) {
        return false;
    }
    const std::vector<DataChunk>& listed = tree["waypoints"].children;
    return std::all_of(listed.begin(), listed.end(), waypointReadable);
}

// The panel's values, by the tree's version.
void readPanel(CCameraRailObject& tool, const DataChunk& tree, int version) {
    tool.waypointTimeDelayD = tree.exists("waypointTimeDelay")
                                  ? std::strtod(textOf(tree["waypointTimeDelay"]).c_str(), nullptr)
                                  : 0;
    readIfPresent(tree, "waypointTimeDelayD", tool.waypointTimeDelayD);
    readOr(tree, "waypointSpeed", tool.waypointSpeed, 0.0);
    readOr(tree, "waypointFrameDelay", tool.waypointFrameDelay, 0.0);
    if (tree.exists("waypointStopSoftner")) {
        tool.waypointAccelSoftner = 1 - numberOf(tree["waypointStopSoftner"]);
    }
    if (version > softenersAbove) {
        readOr(tree, "waypointAccelSoftner", tool.waypointAccelSoftner, 0.0);
        readOr(tree, "waypointBrakeSoftner", tool.waypointBrakeSoftner, 0.9);
        readOr(tree, "waypointPercentage", tool.waypointPercentage, 0.0);
        readOr(tree, "waypointTensionIn", tool.waypointTensionIn, 2.0);
        readOr(tree, "waypointTensionOut", tool.waypointTensionOut, 2.0);
    } else {
        tool.legacySave = true;
    }
    if (version > selectionAbove) {
        readIfPresent(tree, "selectedWaypointName", tool.selectedWaypointName);
        readIfPresent(tree, "waypointPositionPercentage", tool.waypointPositionPercentage);
        readIfPresent(tree, "waypointStartPercentage", tool.waypointStartPercentage);
        readIfPresent(tree, "currentlySelectedSpeedUnit", tool.currentlySelectedSpeedUnit);
        tool.speedUnitMissing = !tree.exists("currentlySelectedSpeedUnit");
    } else {
        tool.selectedWaypointName.clear();
        tool.speedUnitMissing = true;
    }
    readIfPresent(tree, "waypointGyroMode", tool.waypointGyroMode);
    readIfPresent(tree, "waypointYawMode", tool.waypointYawMode);
    readIfPresent(tree, "waypointMaxAccel", tool.waypointMaxAccel);
    readIfPresent(tree, "waypointMaxRateOfChange", tool.waypointMaxRateOfChange);
    readIfPresent(tree, "waypointRotRespFactor", tool.waypointRotRespFactor);
    if (tool.speedUnitComboUpdater) {
        tool.speedUnitComboUpdater->setContent(tool.speedUnitNames);
    }
    readOr(tree, "useSimpleParameters", tool.useSimpleParameters, false);
    readOr(tree, "useCCurve", tool.useCCurve, false);
    readOr(tree, "bInputMode", tool.bInputMode, false);
    readOr(tree, "nrWaypoints", tool.nrWaypoints, 0);
    readOr(tree, "waypointStopModeOn", tool.waypointStopModeOn, false);
    readOr(tree, "waypointLookAtTarget", tool.waypointLookAtTarget, false);
    readOr(tree, "waypointLookWhenBraking", tool.waypointLookWhenBraking, false);
    // A scene saved during a take must reopen with editing free.
    tool.bIsRecording = false;
}

void readCurve(CCameraRailObject& tool, const DataChunk& tree) {
    CCurveInformation& own = tool.curveInformation;
    own.host = tool.host;
    if (!tree.exists("ccurvedata")) {
        return;
    }
    const DataChunk& curve = tree["ccurvedata"];
    // A built curve gets its points again from the waypoints after the load.
    own.curveInitialized = false;
    readIfPresent(curve, "initialized", own.curveInitialized);
    readIfPresent(curve, "closedcurve", own.closed);
    readIfPresent(curve, "straightcurve", own.endStraight);
    own.node = tool.host->getNode(textOf(curve["name"]));
}

} // namespace

int CCameraRailObject::onSave() {
    DataChunk root(rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    for (const Entry& entry : panelEntries(*this)) {
        root << chunkOf(entry);
    }
    std::uint8_t record[recordSize];
    recordbytes::putFlag(record, 0, hideHelpersDuringRecording);
    recordbytes::putFlag(record, 1, helpersHidden);
    root << DataChunk(recordName, record, static_cast<int>(recordSize));
    DataChunk carriageChunk("carriage", nullptr, 0);
    carriage.onCarriageSave(carriageChunk);
    root << carriageChunk;
    DataChunk list("waypoints", nullptr, 0);
    for (CWaypointNode* waypoint : waypoints) {
        DataChunk one("", nullptr, 0);
        waypoint->onWaypointSave(one);
        list << one;
    }
    root << list;
    DataChunk curve("ccurvedata", nullptr, 0);
    std::string curveName = curveInformation.node ? curveNodeName : noName;
    curve << chunkOf({"name", &curveName});
    curve << savetable::chunkOf("initialized", &curveInformation.curveInitialized);
    curve << savetable::chunkOf("closedcurve", &curveInformation.closed);
    curve << savetable::chunkOf("straightcurve", &curveInformation.endStraight);
    root << curve;
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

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
    carriage.onCarriageLoad((*tree)["carriage"]);
    spline.update(host->getTime());
    for (const DataChunk& chunk : (*tree)["waypoints"].children) {
        new CWaypointNode(this, chunk);
    }
    sortWaypoints();
    readPanel(*this, *tree, *version);
    readCurve(*this, *tree);
    const std::vector<unsigned char>& record = (*tree)[recordName].payload;
    hideHelpersDuringRecording = record[0] != 0;
    helpersHidden = record[1] != 0;
    // The saved selection stays selected; the panel shows it after the load.
    if (!waypointNames.empty()) {
        const bool listed = std::find(waypointNames.begin(), waypointNames.end(), selectedWaypointName) !=
                            waypointNames.end();
        comboWaypointName = listed ? selectedWaypointName : waypointNames.front();
        host->updateConfigDlg();
    }
    return 0;
}

void CCameraRailObject::CCarriageNode::onCarriageSave(DataChunk& chunk) {
    for (const Entry& entry : carriageEntries(*this)) {
        chunk << chunkOf(entry);
    }
    for (const History& entry : carriageHistories(*this)) {
        chunk << savetable::chunkOf(entry.name, entry.payload());
    }
}

void CCameraRailObject::CCarriageNode::onCarriageLoad(const DataChunk& chunk) {
    node = owner->host->getNode(name);
    if (!node) {
        createNode();
    }
    inputResponseFactor = 0.5;
    initialized = false;
    for (const Entry& entry : carriageEntries(*this)) {
        if (chunk.exists(entry.name)) {
            readInto(chunk[entry.name], entry.value);
        }
    }
    for (const History& entry : carriageHistories(*this)) {
        if (chunk.exists(entry.name)) {
            savetable::read(chunk[entry.name], entry.payload());
        }
    }
}

void CCameraRailObject::CWaypointNode::onWaypointSave(DataChunk& chunk) {
    std::string markerName = node ? name : noName;
    chunk << chunkOf({"name", &markerName});
    if (target) {
        std::string saved = targetName();
        chunk << chunkOf({"target", &saved});
    }
    chunk << chunkOf({"baseName", &name});
    for (const WaypointEntry& entry : waypointEntries()) {
        chunk << chunkOf({entry.name, valueOf(*this, entry.field)});
    }
}

CCameraRailObject::CWaypointNode::CWaypointNode(CCameraRailObject* owner, const DataChunk& chunk)
    : SceneNode(owner, textOr(chunk, "baseName", "Noname")), currentIndex(0), onSplinePosition(0),
      speed(owner->waypointSpeed), stopModeOn(owner->waypointStopModeOn),
      lookAtTarget(owner->waypointLookAtTarget), lookWhenBraking(owner->waypointLookWhenBraking),
      frameDelay(owner->waypointFrameDelay),
      accelSoftner(chunk.exists("stopSoftner") ? 1 - numberOf(chunk["stopSoftner"]) : 0.1), brakeSoftner(0.5),
      brakePercentage(50.0), initTime(owner->host->getTime()), tension_in(owner->waypointTensionIn),
      tension_out(owner->waypointTensionOut), rotRespFactor(owner->waypointRotRespFactor),
      maxRateOfChange(owner->waypointMaxRateOfChange), maxAccel(owner->waypointMaxAccel),
      gyroMode(owner->waypointGyroMode), yawMode(owner->waypointYawMode),
      relay(NodeCallbackRelay::toward(this)) {
    for (const WaypointEntry& entry : waypointEntries()) {
        if (chunk.exists(entry.name)) {
            readInto(chunk[entry.name], valueOf(*this, entry.field));
        }
    }
    bindOrCreateNodes(textOr(chunk, "name", ""), textOr(chunk, "target", ""));
    owner->waypoints.push_back(this);
}

} // namespace kiv::mrl::addon
