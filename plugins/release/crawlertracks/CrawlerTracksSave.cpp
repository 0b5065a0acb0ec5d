// The rig's save tree: its settings, wheels and track, and the order in which a reopened scene
// binds the helpers, rebuilds the world and restores the wheels and the track.
#include "crawlertracks/CrawlerTracks.h"

#include "crawlertracks/SavedFields.h"
#include "crawlertracks/Track.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using savedfields::count;
using savedfields::everyLayout;
using savedfields::notRead;
using savedfields::Row;
using util::DataChunk;

const std::string rootPrefix = "crawlerTracksplugin";
// Trees of this version and older keep the settings of an earlier layout, which are not read.
constexpr int lastOldLayout = 8104;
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
    return std::any_of(records.children.begin(), records.children.end(), [&host](const DataChunk& record) {
        return CrawlerTracks::Wheel::restoresTrackedWheel(host, record);
    });
}

bool hasGroundMesh(const btRigidBody* ground) {
    return ground && ground->getCollisionShape()->isConcave();
}

// The children of the settings record in the order the save writes them. An old layout holds only
// the step count and gap the rig reads from it.
std::vector<Row> settingRows(CrawlerTracks& rig) {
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
std::vector<Row> displayFlagRows(CrawlerTracks& rig) {
    return {
        {"hideHelpers", lastOldLayout, &rig.hideHelpers},
        {"hideHelpersDuringRecording", lastOldLayout, &rig.hideHelpersDuringRecording},
        {"hideTrackText", lastOldLayout, &rig.hideTrackText, savedfields::clearedWhenAbsent},
    };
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
        savedfields::writeRows(root, displayFlagRows(*this));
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
    savedfields::writeRows(settings, settingRows(const_cast<CrawlerTracks&>(*this)));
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
    bool allNumbers = savedfields::readRows(settingsOf(root), settingRows(*this), version);
    if (!oldSaveLayout) {
        holdTrackProperties();
        savedfields::readRows(root, displayFlagRows(*this), version);
    }
    if (!allNumbers) {
        host->messageBox("A saved setting was not a number and kept the value it had.", "", 0);
    }
}

// The Frame keeps the unit it was made in; a rig saved before the unit was kept takes the scene's,
// and so does a Frame the load makes anew.
void CrawlerTracks::loadFrameUnit(const DataChunk& root) {
    frameUnit = localLengthsPerSceneUnit();
    const std::optional<double> saved = readSavedValue<double>(root[frameUnitChild]);
    if (saved && *saved >= leastFrameUnit && *saved <= mostFrameUnit) {
        frameUnit = *saved;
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
