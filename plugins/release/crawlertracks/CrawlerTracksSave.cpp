// The rig's save tree: its settings, wheels and track, and the order in which a reopened scene
// binds the helpers, rebuilds the world and restores the wheels and the track.
#include "crawlertracks/CrawlerTracks.h"

#include "crawlertracks/SavedFields.h"
#include "crawlertracks/Track.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <variant>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using savedfields::readSaved;
using util::DataChunk;

const std::string rootPrefix = "crawlerTracksplugin";
// Trees of this version and older keep the settings of an earlier layout, which are not read.
constexpr int lastOldLayout = 8104;
// Below every version (a root name without one reads as 0): rows of it are read from every layout.
constexpr int everyLayout = -1;
const char* const frameUnitChild = "frameUnit";
constexpr int mostIterations = 50;
constexpr int mostSubFrames = 50;
// The scene units a Frame is taken to be made in: from a thousandth of the host's local length to a
// million of them.
constexpr double leastFrameUnit = 1e-3;
constexpr double mostFrameUnit = 1e6;

// The root's name without the prefix, as a decimal number; 0 when the rest is no number.
int versionOf(const std::string& rootName) {
    std::string rest = rootName;
    for (std::size_t at = rest.find(rootPrefix); at != std::string::npos; at = rest.find(rootPrefix)) {
        rest.erase(at, rootPrefix.size());
    }
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::atoi(rest.c_str());
}

const DataChunk& settingsOf(const DataChunk& root) {
    static const DataChunk none;
    if (root.exists("crawlerTracks")) {
        return root["crawlerTracks"];
    }
    return root.exists("caterpillar") ? root["caterpillar"] : none;
}

// Whether one of the "wheels" records brings back a wheel that carries the track, one whose node is
// there: the first of them becomes the drive wheel before the support wheels are restored, so a
// tracked support wheel cannot stand in for it.
bool restoresDriveWheel(CInterface& host, const DataChunk& records) {
    for (const DataChunk& record : records.children) {
        const std::string name = savedfields::savedText(record, "name");
        if (CrawlerTracks::Wheel::savedAsTracked(record, true) && !name.empty() && host.getNode(name)) {
            return true;
        }
    }
    return false;
}

bool hasGroundMesh(const btRigidBody* ground) {
    return ground && ground->getCollisionShape()->isConcave();
}

// How the load takes a saved setting besides reading it.
struct SettingRule {
    enum Kind {
        Plain,
        // A count, held to the range its panel offers.
        Count,
        // A flag cleared before the read, so that an absent child leaves it cleared.
        ClearedWhenAbsent,
        // Written for the record's sake; the rig keeps its own value.
        NotRead,
    };
    // A row without a rule reads as Plain, 0, 0.
    Kind kind;
    int least;
    int most;
};

using SettingRow = savetable::Row<SettingRule>;

constexpr SettingRule count(int least, int most) {
    return {SettingRule::Count, least, most};
}
constexpr SettingRule notRead{SettingRule::NotRead, 0, 0};

// The children of the settings record in the order the save writes them. An old layout holds only
// the step count and gap the rig reads from it.
std::vector<SettingRow> settingRows(CrawlerTracks& rig) {
    return {
        {"trackDensity", everyLayout, &rig.trackDensity, notRead},
        {"trackDamping", lastOldLayout, &rig.trackDamping},
        {"trackTransDamping", lastOldLayout, &rig.trackTransDamping},
        {"trackAccuracy", lastOldLayout, &rig.trackAccuracy, count(1, mostIterations)},
        {"trackIterations", lastOldLayout, &rig.trackIterations, count(1, mostIterations)},
        {"trackTwistDamping", lastOldLayout, &rig.trackTwistDamping},
        {"subFrames", lastOldLayout, &rig.subFrames, count(0, mostSubFrames)},
        {"setSubFrames", lastOldLayout, &rig.setSubFrames},
        {"trackFriction", lastOldLayout, &rig.trackFriction},
        {"nrSteps", everyLayout, &rig.nrSteps, count(0, CrawlerTracks::mostSteps)},
        {"trackGap", everyLayout, &rig.trackGap},
        {"bulletInitialized", everyLayout, &rig.bulletInitialized, notRead},
        {"staticWheel", lastOldLayout, &rig.staticWheel},
        {"innerWheel", lastOldLayout, &rig.innerWheel},
        {"trackWheel", lastOldLayout, &rig.trackWheel},
        {"flaccid", lastOldLayout, &rig.flaccid},
        {"transFlaccid", lastOldLayout, &rig.transFlaccid},
        {"twistFlaccid", lastOldLayout, &rig.twistFlaccid},
        {"gravity", lastOldLayout, &rig.gravity},
        {"rotationInput", lastOldLayout, &rig.rotationInput},
    };
}

// The display flags at the root, after the ground record; the Frame's unit follows them.
std::vector<SettingRow> displayFlagRows(CrawlerTracks& rig) {
    return {
        {"hideHelpers", lastOldLayout, &rig.hideHelpers},
        {"hideHelpersDuringRecording", lastOldLayout, &rig.hideHelpersDuringRecording},
        {"hideTrackText", lastOldLayout, &rig.hideTrackText, {SettingRule::ClearedWhenAbsent, 0, 0}},
    };
}

// The rows only read the rig here.
void writeRows(DataChunk& record, const std::vector<SettingRow>& rows) {
    for (const SettingRow& row : rows) {
        record << savetable::chunkOf(row.name, row.payload);
    }
}

// A child of another size than its value's is skipped and the value kept; false for a number of its
// full size that is not finite, which keeps the value too.
bool readRow(const DataChunk& record, const SettingRow& row) {
    const DataChunk& child = record[row.name];
    if (!savetable::readable(child, row.payload)) {
        return !std::holds_alternative<double*>(row.payload) || child.payload.size() != sizeof(double);
    }
    savetable::read(child, row.payload);
    if (row.rule.kind == SettingRule::Count) {
        std::int32_t& value = *std::get<std::int32_t*>(row.payload);
        value = std::clamp(value, row.rule.least, row.rule.most);
    }
    return true;
}

// Reads the rows a tree of that version holds; false when one of them was no number.
bool readRows(const DataChunk& record, int version, const std::vector<SettingRow>& rows) {
    bool allNumbers = true;
    for (const SettingRow& row : rows) {
        if (row.rule.kind == SettingRule::NotRead || version <= row.readAbove) {
            continue;
        }
        if (row.rule.kind == SettingRule::ClearedWhenAbsent) {
            *std::get<bool*>(row.payload) = false;
        }
        allNumbers = readRow(record, row) && allNumbers;
    }
    return allNumbers;
}

} // namespace

// Memory running out while the tree is built or stored leaves the instance's earlier save data.
int CrawlerTracks::onSave() {
    try {
        rebindWheels();
        DataChunk root(rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
        DataChunk wheelRecords("wheels", nullptr, 0);
        for (const Wheel* wheel : wheels) {
            wheelRecords << wheel->save("wheel");
        }
        DataChunk supportWheelRecords("supportWheels", nullptr, 0);
        for (const Wheel* wheel : supportWheels) {
            supportWheelRecords << wheel->save("supportWheel");
        }
        DataChunk trackRecord("track", nullptr, 0);
        if (track) {
            saveTrack();
            trackRecord = track->save();
        }
        DataChunk groundRecord("ground", nullptr, 0);
        groundRecord << savedValue("groundExist", hasGroundMesh(ground));
        root << saveSettings() << wheelRecords << supportWheelRecords << trackRecord << groundRecord;
        writeRows(root, displayFlagRows(*this));
        root << savedValue(frameUnitChild, frameUnit);
        int size = 0;
        const unsigned char* bytes = root.serialize(size);
        host->storeDataChunk(bytes, static_cast<unsigned>(size));
        return 0;
    } catch (const std::exception&) {
        host->messageBox("Error when saving. Please try again.", "", 0);
        return 1;
    }
}

DataChunk CrawlerTracks::saveSettings() const {
    DataChunk settings("crawlerTracks", nullptr, 0);
    writeRows(settings, settingRows(const_cast<CrawlerTracks&>(*this)));
    return settings;
}

// The world is built once, after the settings, which is what tearing down a first world would give.
int CrawlerTracks::onLoad() {
    const std::optional<DataChunk> root = parseSaveTree(*host);
    if (!root || !restoresDriveWheel(*host, (*root)["wheels"])) {
        return 1;
    }
    loadedFromSave = true;
    loadFrameUnit(*root);
    bindHelper(frameNode, "Frame", "frame", &CrawlerTracks::recreateFrame);
    bindHelper(gravityDirectionNode, "GravityDirection", "gravityDirection",
               &CrawlerTracks::createGravityDirection);
    bindHelper(templateStepNode, "TemplateStep", "templateStep", &CrawlerTracks::recreateTemplateStep);
    loadSettings(*root);
    createScene(host->getTime());
    restoreWheels((*root)["wheels"], true);
    driveWheel = wheels.front();
    driveWheel->recordOnlyWhenTurned();
    bindHelper(trackDirectionNode, "TrackDirection", nullptr, &CrawlerTracks::createTrackDirection);
    restoreWheels((*root)["supportWheels"], false);
    if (!(*root)["track"].children.empty()) {
        track = new Track(this, (*root)["track"]);
    }
    return 0;
}

// Track properties outside their panel's ranges are held to them before the user is told of a
// setting that was no number.
void CrawlerTracks::loadSettings(const DataChunk& root) {
    const int version = versionOf(root.name);
    oldSaveLayout = version <= lastOldLayout;
    bool allNumbers = readRows(settingsOf(root), version, settingRows(*this));
    if (!oldSaveLayout) {
        holdTrackProperties();
        readRows(root, version, displayFlagRows(*this));
    }
    if (!allNumbers) {
        host->messageBox("A saved setting was not a number and kept the value it had.", "", 0);
    }
}

// The Frame keeps the unit it was made in; a rig saved before the unit was kept takes the scene's,
// and so does a Frame the load makes anew.
void CrawlerTracks::loadFrameUnit(const DataChunk& root) {
    frameUnit = localLengthsPerSceneUnit();
    double saved = 0;
    if (readSaved(root, frameUnitChild, saved) && saved >= leastFrameUnit && saved <= mostFrameUnit) {
        frameUnit = saved;
    }
}

// A loaded setting outside the range its spinner allows is held to it, and the user told once.
void CrawlerTracks::holdTrackProperties() {
    bool held = false;
    for (const SettingRange& setting : trackProperties()) {
        double& value = this->*setting.field;
        const double within =
            std::isnan(value) ? setting.least : std::clamp(value, setting.least, setting.most);
        held = held || within != value;
        value = within;
    }
    if (held) {
        host->messageBox("A saved track property lay outside the range its panel allows and was held to it.",
                         "", 0);
    }
}

// A wheel goes to the list its own flag names, whichever list it was saved in.
void CrawlerTracks::restoreWheels(const DataChunk& records, bool tracked) {
    for (const DataChunk& record : records.children) {
        auto* wheel = new Wheel(this, record, tracked);
        if (!wheel->node) {
            wheel->destroyMe();
            continue;
        }
        (wheel->trackWheel ? wheels : supportWheels).push_back(wheel);
    }
}

} // namespace kiv::mrl::addon
