/*
 * Evaluates a sine of the scene time, moves a marker inside a cage by it and writes it to one
 * virtual output. The flag recording, set by onStart and cleared by onEnd, decides where amplitude
 * and frequency come from: during a take they are filtered from the tracks one step earlier toward
 * the panel's settings, otherwise they are read from the tracks. In a take getSinusValue also keys
 * the tracks, while execute computes the same filtering without keying. steppedFrame tells execute
 * which frame to compute, so onFrame sets it before writing.
 */
#include "utility/sinusoid/CSinusoidObject.h"

#include "common/KeepOutOfAnimation.h"
#include "common/VirtualOutputs.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Tool = CSinusoidObject;
using Track = util::AVar_Linear<double>;

using kiv::util::pi;

const std::vector<SavedSetting<Tool, double>> savedNumbers = {
    {"sinusVal", &Tool::currentValue, 0.0},
    {"userAmplitude", &Tool::amplitudeSetting, 1.0},
    {"userFrequency", &Tool::frequencySetting, 1.0},
};
const std::vector<SavedSetting<Tool, bool>> savedFlags = {{"sinusAbs", &Tool::absolute, false}};
// The panel's ranges of the amplitude and the angular frequency, which hold their saved tracks too.
constexpr double largestAmplitude = 100;
constexpr double largestFrequency = 100 * pi;

// Ties a chunk name to a track member and its value limit, so that saving and loading walk the
// same list.
struct SavedTrack {
    const char* name;
    Track Tool::*track;
    double largest;
};
const std::vector<SavedTrack> savedTracks = {{"amplitude", &Tool::amplitude, largestAmplitude},
                                             {"frequency", &Tool::frequency, largestFrequency}};

// The time of the frame a take steps after the one at t, as the core's recorder counts frames.
double frameAfter(double t, double step) {
    // Rounding can leave t just below a frame, which floor would count as the one before. With a
    // step of 0.04, t = 0.0799999999 gives 1.9999999975 frames; the tolerance lifts 1 to 2, and
    // the result is 0.12 rather than 0.08 again. The step must not be zero.
    const double frames = t / step;
    double frame = std::floor(frames);
    if (frames - frame > 1 - 1e-6) {
        frame += 1;
    }
    return (frame + 1) * step;
}

util::DataChunk trackChunk(const std::string& name, const Track& track) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return util::DataChunk(name, bytes.data(), static_cast<int>(bytes.size()));
}

// The track a child holds, its values held to [-largest, largest] (a curve between two far keys
// has no number); nothing for one that does not parse, fill the payload exactly, or hold finite values.
std::optional<Track> readTrack(const util::DataChunk& child, double largest) {
    // The size comparison rejects a payload with bytes left over after a track that parsed.
    Track track(1.0);
    if (!track.parse(child.payload.data(), static_cast<int>(child.payload.size())) ||
        static_cast<std::size_t>(track.getSerialSize()) != child.payload.size()) {
        return std::nullopt;
    }
    // The clamped values go into a copy, because setting keys in the track being walked could
    // disturb the loop. Finiteness is tested first, since clamp lets a NaN through; with a limit
    // of 100, a key of 250 becomes 100.
    Track held = track;
    for (const Track::Key& key : track.getKeys()) {
        if (!std::isfinite(key.value)) {
            return std::nullopt;
        }
        held.set(key.time, std::clamp(key.value, -largest, largest));
    }
    return held;
}

} // namespace

CSinusoidObject::CSinusoidObject(CreateParam* param)
    : MeasuringTool(param), sinusNode(*this, "SinusNode"), referenceNode(*this, "Reference Node") {
    // Both tracks start with a key of 1 at time 0, equal to the initial settings, so the signal
    // has values to read before the first take.
    amplitude.set(0.0, 1.0);
    frequency.set(0.0, 1.0);
}

int CSinusoidObject::init() {
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("Sinus Values", "");
    panel.addButton("Update Values", "Click this button to update the Sinus Value.", this);
    panel.addSpinner("Current Value", "Shows the Sinus Value.", &currentValue, -1.0, 1.0, 0.01, 10, false, nullptr,
                     nullptr);
    panel.addSpinner("Angular Frequency", "Sets the angular frequency.", &frequencySetting, -largestFrequency,
                     largestFrequency, pi / 4, 10, true, nullptr, nullptr);
    panel.addSpinner("Amplitude", "Sets the amplitude of the sinus wave.", &amplitudeSetting, -largestAmplitude,
                     largestAmplitude, 0.1, 10, true, nullptr, nullptr);
    panel.addSpinner("Response Factor", "Sets the Response Factor for the amplitude and frequency.", &responseFactor,
                     0.0, 1.0, 0.01, 10, true, nullptr, nullptr);
    panel.addCheckbox("Absolute Values", "Set the sinus to absolute values.", &absolute, this);
    panel.endGroup();
    declareGeneralModes();
    panel.endConfig();
    publishOutputs(panel, {{&output, "Sinus value", unidevice::Control::TYPE_FINITE}});
    return 0;
}

int CSinusoidObject::onCreate() {
    // The cage comes first because the marker's createNode passes the cage's node on to its
    // helper; without a cage, creation fails with 1.
    if (!referenceNode.createNode()) {
        return 1;
    }
    sinusNode.createNode();
    return 0;
}

bool CSinusoidObject::CReferenceNode::createNode() {
    createHelper(CMesh_RelativeCageMesh(), nullptr, false, {224.0f / 255, 86.0f / 255, 86.0f / 255});
    if (!node) {
        return false;
    }
    node->select();
    return true;
}

bool CSinusoidObject::CSinusNode::createNode() {
    return createHelper(CMesh_TargetMesh(), sinusoid.referenceNode.node, true);
}

void CSinusoidObject::CSinusNode::setNewPosition(double t) {
    CInterface& scene = *sinusoid.host;
    CSnapshot* reference = scene.acquire(sinusoid.referenceNode.node, t);
    if (!reference) {
        return;
    }
    // The matrix is copied out so that the snapshot can be released before the signal is
    // evaluated.
    const util::Matrix<double> cage = reference->getWorldTransform();
    scene.release(reference);
    const double value = sinusoid.getSinusValue(t);
    util::Matrix<double> marker = scene.getWorldTransform(node, t);
    // Only the translation changes; the marker keeps its rotation and scale. The value is a point
    // in the cage's space, so the cage's scale stretches the swing: 0.5 in a cage at height 10,
    // unrotated and scaled by 2, puts the marker at height 11.
    marker.setTranslation(cage * util::Vector3<double>(0, value, 0));
    scene.setWorldTransform(node, t, marker);
}

std::vector<CNode*> CSinusoidObject::helperNodes() {
    return {sinusNode.node, referenceNode.node};
}

CSinusoidObject::Filtered CSinusoidObject::filteredAt(double t) const {
    const double step = host->getStepLength();
    // Starting from the tracks one step back, and not from the last result, lets the same t be
    // evaluated repeatedly with the same outcome while the settings and the tracks there stay
    // unchanged.
    Filtered filtered{amplitude(t - step), frequency(t - step)};
    util::CFilter::fnApplyLPFilter(filtered.amplitude, amplitudeSetting, responseFactor, 1.0, step);
    util::CFilter::fnApplyLPFilter(filtered.frequency, frequencySetting, responseFactor, 1.0, step);
    return filtered;
}

double CSinusoidObject::signal(double a, double w, double t) const {
    // The phase is w times the whole scene time, not a running sum, so at t = 10 a change of w
    // from 1 to 1.1 shifts it by 1 radian. With a = 2, w = pi and t = 1.5 the value is -2, or 2
    // when absolute is set.
    const double value = a * std::sin(w * t);
    return absolute ? std::abs(value) : value;
}

double CSinusoidObject::getSinusValue(double t) {
    if (recording) {
        const Filtered filtered = filteredAt(t);
        amplitude.set(t, filtered.amplitude);
        frequency.set(t, filtered.frequency);
    }
    return signal(amplitude(t), frequency(t), t);
}

std::intptr_t CSinusoidObject::execute(int code, void* argument) {
    // The null test matters because output is null until it is published, and a null argument
    // would then match it.
    if (code != ExtensionCode::ComputeControl || !argument || argument != output) {
        return 0;
    }
    if (recording) {
        const Filtered filtered = filteredAt(steppedFrame);
        writeOutput(output, signal(filtered.amplitude, filtered.frequency, steppedFrame));
    } else {
        const double t = host->getTime();
        writeOutput(output, signal(amplitude(t), frequency(t), t));
    }
    return 0;
}

// The tracks' records are taken before the first evaluation keys them, so that undoing the take
// brings back the curves as they were.
void CSinusoidObject::onStart(double t) {
    // Set before the evaluation below, which would otherwise read the tracks without filtering or
    // keying them.
    recording = true;
    auto* amplitudeUndo = new CVariableModUndo<Track>(amplitude);
    auto* frequencyUndo = new CVariableModUndo<Track>(frequency);
    const double step = host->getStepLength();
    const double first = t + step;
    currentValue = getSinusValue(first);
    host->addUndo(new CVariableModUndo<double>(currentValue));
    host->addUndo(new CVariableModUndo<bool>(absolute));
    host->addUndo(new CVariableModUndo<double>(responseFactor));
    host->addUndo(new CVariableModUndo<double>(amplitudeSetting));
    host->addUndo(new CVariableModUndo<double>(frequencySetting));
    host->addUndo(amplitudeUndo);
    host->addUndo(frequencyUndo);
    // Replaces the filtered start with the settings themselves: both tracks are cut at the first
    // frame and keyed there anew. For t = 2 and a step of 0.04 that is 2.04.
    amplitude.truncate(first);
    amplitude.set(first, amplitudeSetting);
    frequency.truncate(first);
    frequency.set(first, frequencySetting);
    steppedFrame = frameAfter(t, step);
    host->updateConfigDlg();
    startTail();
}

void CSinusoidObject::onFrame(double t) {
    // The output must carry this frame's value while execute runs below. Afterwards steppedFrame
    // moves on, so a write requested between two frames already computes the coming one.
    steppedFrame = t;
    sinusNode.setNewPosition(t);
    execute(ExtensionCode::ComputeControl, output);
    host->updateConfigDlg();
    steppedFrame = frameAfter(t, host->getStepLength());
}

void CSinusoidObject::onEnd(double t) {
    // Cleared before the base ends the take, so that any evaluation from there on reads the tracks
    // and leaves their keys alone.
    recording = false;
    MeasuringTool::onEnd(t);
}

void CSinusoidObject::onTimeChange(double t) {
    currentValue = getSinusValue(t);
    // The direction turns with the mode: in a take the settings are written into the tracks,
    // otherwise the tracks are written into the settings. Outside a take, a setting changed on the
    // panel therefore lasts only until the next time change.
    if (recording) {
        amplitude.set(t, amplitudeSetting);
        frequency.set(t, frequencySetting);
    } else {
        amplitudeSetting = amplitude(t);
        frequencySetting = frequency(t);
    }
    host->updateConfigDlg();
}

void CSinusoidObject::onToolEvent(const std::string& label) {
    if (label == "Update Values") {
        // During a take this keys both tracks at the host's time as well, as every call of
        // getSinusValue does then.
        currentValue = getSinusValue(host->getTime());
        host->updateConfigDlg();
    }
}

int CSinusoidObject::onSave() {
    util::DataChunk tree("Sinus", nullptr, 0);
    writeSettings(tree, *this, savedNumbers);
    writeSettings(tree, *this, savedFlags);
    tree << frameRecord();
    for (const SavedTrack& saved : savedTracks) {
        tree << trackChunk(saved.name, this->*saved.track);
    }
    storeTree(tree);
    return 0;
}

int CSinusoidObject::onLoad() {
    sinusNode.node = host->getNode(sinusNode.name);
    referenceNode.node = host->getNode(referenceNode.name);
    if (!sinusNode.node || !referenceNode.node) {
        return 1;
    }
    // Applied to the cage alone, since the marker's movement is meant to be recorded.
    keepOutOfAnimation(referenceNode.node);
    const std::optional<util::DataChunk> tree = readableSaveTree();
    if (!tree || !settingsReadable(*tree, savedNumbers) || !settingsReadable(*tree, savedFlags)) {
        return 1;
    }
    // All chunks are checked before any setting or track is assigned, so a failed load leaves
    // those as they were. A missing track is accepted and keeps the current curve; one that is
    // present but unreadable fails the load.
    std::vector<std::optional<Track>> tracks;
    for (const SavedTrack& saved : savedTracks) {
        tracks.push_back(tree->exists(saved.name) ? readTrack((*tree)[saved.name], saved.largest) : std::nullopt);
        if (tree->exists(saved.name) && !tracks.back()) {
            return 1;
        }
    }
    readSettings(*tree, *this, savedNumbers);
    readSettings(*tree, *this, savedFlags);
    readFlagsOf(*tree);
    // The factor is no part of the save data: a restored tool starts afresh, whatever the panel
    // values kept with the scene held.
    responseFactor = 0.1;
    // tracks was filled in the order of savedTracks, so the same index names the matching member.
    for (std::size_t index = 0; index < savedTracks.size(); ++index) {
        if (tracks[index]) {
            this->*savedTracks[index].track = *tracks[index];
        }
    }
    return 0;
}

} // namespace kiv::mrl::addon
