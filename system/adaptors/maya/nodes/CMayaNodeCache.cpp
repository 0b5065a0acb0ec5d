// The recording cache of a node: a take writes its transforms into memory and the host only shows
// them; the curves get their keys once, when the take ends.
#include "adaptors/maya/nodes/CMayaNode.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/TransformChannels.h"
#include "adaptors/maya/undo/CDGModifierRestoreObj.h"
#include "adaptors/maya/undo/KeyModification.h"

#include "runtime/CoreInterface.h"

#include <maya/MDGContext.h>
#include <maya/MDGModifier.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnTransform.h>
#include <maya/MPlugArray.h>
#include <maya/MTimeArray.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kiv::mrl::adaptor::maya {

namespace {

// The frames primed beyond the countdown.
constexpr double extraPrimedFrames = 3.0;
// Frames this near a curve's first key are worked out on their own, whatever the host's rounding of
// key times.
constexpr double heldPoseMargin = 1e-9;

void addUndo(MDGModifier* modifier) {
    MayaAdaptorInterface::instance()->addUndo(new CDGModifierRestoreObj(modifier));
}

// Linear keys of a run of cached transforms, channel by channel.
struct BakedKeys {
    MTimeArray times;
    std::array<MDoubleArray, transformChannelCount> values;
};

// A channel that nothing drives holds its value, and one that a curve of time drives holds the first
// key's value up to that key; a channel that follows anything else moves as that does.
bool drivenOverTime(const MObject& curve) {
    return curve.hasFn(MFn::kAnimCurve) &&
           MFnAnimCurve(curve).animCurveType() != MFnAnimCurve::kAnimCurveUnknown;
}

// The time before which the transform keeps its first pose: the earliest first key of its channels'
// curves, infinite for channels none drives; none when a channel follows something other than time.
std::optional<double> firstPoseHeldUntil(const std::array<MPlug, transformChannelCount>& sources) {
    double until = HUGE_VAL;
    for (const MPlug& source : sources) {
        if (source.isNull()) {
            continue;
        }
        const MObject driver = source.node();
        if (!drivenOverTime(driver)) {
            return std::nullopt;
        }
        const MFnAnimCurve curve(driver);
        if (curve.numKeys() > 0) {
            until = std::min(until, curve.time(0).as(MTime::kSeconds));
        }
    }
    return until;
}

template <typename KeyIterator> BakedKeys bakedKeys(KeyIterator first, KeyIterator last) {
    BakedKeys baked;
    for (auto key = first; key != last; ++key) {
        baked.times.append(MTime(key->time, MTime::kSeconds));
        const auto channels = channelValues(key->value);
        for (std::size_t index = 0; index < channels.size(); ++index) {
            baked.values[index].append(channels[index]);
        }
    }
    return baked;
}

} // namespace

// A take's bake asks it of curves as long as the take.
unsigned int firstKeyFrom(const MFnAnimCurve& curve, const MTime& time) {
    unsigned int low = 0;
    unsigned int high = curve.numKeys();
    while (low < high) {
        const unsigned int middle = low + (high - low) / 2;
        if (curve.time(middle) >= time) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

namespace {

// The curve's keys from the first one on that lie outside the span of the times, from the end
// backward so that the indices still to visit never shift. Those within it go in the one step that
// adds the keys at the times (and leaves none it does not add there), not each with its own record:
// a take baked again over its old keys would otherwise remove them one at a time.
void removeKeysOutside(MFnAnimCurve& curve, unsigned int first, const MTimeArray& span,
                       MAnimCurveChange* change) {
    unsigned int end = curve.numKeys();
    if (span.length() > 0) {
        for (; end > first && curve.time(end - 1) > span[span.length() - 1]; --end) {
            curve.remove(end - 1, change);
        }
        unsigned int covered = first;
        while (covered < end && curve.time(covered) < span[0]) {
            ++covered;
        }
        end = covered;
    }
    for (unsigned int key = end; key-- > first;) {
        curve.remove(key, change);
    }
}

} // namespace

void CMayaNode::initCache(double time) {
    releaseHeldKeys();
    transformCache.clearKeys();
    latestCacheKey.reset();
    cacheReads = {};
    cacheStart = time;
    cacheWritten = false;
    cacheStartWritten = false;
    const MObject transform = path.transform();
    ChannelPlugs foundByName;
    const ChannelPlugs& channels = channelPlugs(transform, foundByName);
    // What drives each channel, asked once: nothing before the modifier runs changes it.
    ChannelPlugs sources;
    for (std::size_t index = 0; index < channels.size(); ++index) {
        sources[index] = channels[index].source();
    }
    const TransformPlugs* kept = keptPlugsOf(transform);
    primeCache(time, kept ? kept->matrix : MFnTransform(transform).findPlug("matrix"), sources);
    keepSceneChannels(channels, sources);
    auto* modifier = new MDGModifier;
    for (std::size_t index = 0; index < channels.size(); ++index) {
        moveToCache(channels[index], sources[index], modifier);
    }
    modifier->doIt();
    addUndo(modifier);
    cacheActive = true;
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

void CMayaNode::primeCache(double time, const MPlug& matrix, const ChannelPlugs& sources) {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    const double step = adaptor.getStepLength();
    const int countdown = core::CoreInterface::cip()->preferences().startcountdown;
    const int frames = std::max(static_cast<int>(adaptor.getFPS() * countdown + extraPrimedFrames), -1);
    transformCache.reserveKeys(static_cast<std::size_t>(frames + 1));
    // A node whose animation begins after the countdown, as a round fired during the last take,
    // is worked out once for all the frames it holds still.
    const std::optional<double> heldUntil = firstPoseHeldUntil(sources);
    std::optional<util::Matrix<double>> firstPose;
    for (int frame = frames; frame >= 0; --frame) {
        const double sample = time - frame * step;
        if (heldUntil && sample < *heldUntil - heldPoseMargin) {
            if (!firstPose) {
                firstPose = matrixAt(matrix, sample);
            }
            cacheTransform(sample, *firstPose);
        } else {
            cacheTransform(sample, matrixAt(matrix, sample));
        }
    }
}

// A channel takes one incoming connection at most.
void CMayaNode::moveToCache(const MPlug& plug, const MPlug& source, MDGModifier* modifier) {
    if (source.isNull()) {
        savedConnectionCounts.push(0);
        return;
    }
    savedConnectionCounts.push(1);
    savedSources.push(source);
    modifier->disconnect(source, plug);
}

void CMayaNode::restoreFromCache(const MPlug& plug, MDGModifier* modifier) {
    if (savedConnectionCounts.empty()) {
        return;
    }
    for (int count = savedConnectionCounts.top(); count > 0; --count) {
        modifier->connect(savedSources.top(), plug);
        savedSources.pop();
    }
    savedConnectionCounts.pop();
}

void CMayaNode::restoreAllFromCache(const MObject& transform, MDGModifier& modifier) {
    ChannelPlugs foundByName;
    const ChannelPlugs& channels = channelPlugs(transform, foundByName);
    for (auto plug = channels.rbegin(); plug != channels.rend(); ++plug) {
        restoreFromCache(*plug, &modifier);
    }
}

void CMayaNode::putCachedConnectionsBack(MDGModifier& modifier) {
    if (!cacheActive) {
        return;
    }
    restoreAllFromCache(path.transform(), modifier);
}

const CMayaNode::TransformPlugs* CMayaNode::keptPlugsOf(const MObject& transform) const {
    const TransformPlugs* plugs = transformPlugs();
    return plugs && plugs->transform.object() == transform ? plugs : nullptr;
}

const CMayaNode::ChannelPlugs& CMayaNode::channelPlugs(const MObject& transform, ChannelPlugs& foundByName) const {
    if (const TransformPlugs* plugs = keptPlugsOf(transform)) {
        return plugs->channels;
    }
    const MFnDependencyNode node(transform);
    for (std::size_t index = 0; index < foundByName.size(); ++index) {
        foundByName[index] = node.findPlug(transformChannels[index].name);
    }
    return foundByName;
}

double CMayaNode::onTakeGrid(double time) {
    return std::round(time * takeTicksPerSecond) / takeTicksPerSecond;
}

double CMayaNode::readTime(double time) const {
    if (!joinsTakeWhenWritten() || !MayaAdaptorInterface::instance()->isRecording()) {
        return time;
    }
    const double onGrid = onTakeGrid(time);
    readsBeforeJoin.insert(onGrid);
    return onGrid;
}

void CMayaNode::storeTransform(const util::Matrix<double>& matrix, double written) {
    // A joined node written at its join's grid time is written at the join, as it was read there.
    const double time = joinedTake && onTakeGrid(written) == cacheStart ? cacheStart : written;
    if (cacheActive && time >= cacheStart) {
        // A joined node written at its join with the pose read there keeps its own key: the reads
        // before saw that key, and the pose baked through the matrix could come back a unit in the
        // last place off.
        if (time == cacheStart && !cacheStartWritten) {
            cacheStartWritten = !joinedTake || cachedTransform(time) != matrix;
            if (joinedTake && cacheStartWritten) {
                keyLastReadBeforeJoin();
            }
        }
        cacheTransform(time, matrix);
        cacheWritten = true;
        return;
    }
    if (TransformPlugs* plugs = transformPlugs()) {
        if (holdKey(*plugs, matrix, time)) {
            return;
        }
        releaseHeldKeys();
        keyedPose = storeTransform(plugs->channels, matrix, time);
        return;
    }
    forgetKeyedPose();
    MFnTransform transform(path.transform());
    storeTransform(transform, matrix, time);
}

util::Matrix<double> CMayaNode::getTransformation(double read) const {
    if (cacheActive) {
        return cachedTransform(read);
    }
    const double time = readTime(read);
    if (const std::optional<util::Matrix<double>> keyed = keyedPoseAt(time)) {
        return *keyed;
    }
    if (MayaAdaptorInterface::instance()->anyKeysHeld()) {
        releaseHeldKeysOn(ancestorChain().own);
    }
    if (const TransformPlugs* plugs = transformPlugs()) {
        return matrixAt(plugs->matrix, time);
    }
    return getTransformation(MFnTransform(path.transform()), time);
}

void CMayaNode::updateTransformFromCache(double time) {
    const util::Matrix<double> shown = cacheWritten ? cachedTransform(time) : sceneTransform(time);
    if (TransformPlugs* plugs = transformPlugs()) {
        storeTransformNoKey(plugs->transform, shown);
        return;
    }
    MFnTransform transform(path.transform());
    storeTransformNoKey(transform, shown);
}

void CMayaNode::cacheTransform(double time, const util::Matrix<double>& matrix) {
    latestCacheKey = LatestKey{time, &transformCache.set(time, matrix)};
    cacheReads = {};
    latestCacheWrite = MayaAdaptorInterface::instance()->noteCacheWrite();
}

util::Matrix<double> CMayaNode::cachedTransform(double time) const {
    // The cache answers a key's own time with the key's value.
    if (latestCacheKey && latestCacheKey->time == time) {
        return *latestCacheKey->matrix;
    }
    // Before the primed frames the take changes nothing: the scene's own animation holds there.
    const auto& keys = transformCache.getKeys();
    if (keys.empty() || time < keys.front().time) {
        return sceneTransform(time);
    }
    for (const std::optional<CacheRead>& read : cacheReads) {
        if (read && read->time == time) {
            return read->matrix;
        }
    }
    latestCacheRead = 1 - latestCacheRead;
    return cacheReads[latestCacheRead].emplace(CacheRead{time, transformCache(time)}).matrix;
}

void CMayaNode::keepSceneChannels(const ChannelPlugs& channels, const ChannelPlugs& sources) {
    for (std::size_t index = 0; index < channels.size(); ++index) {
        sceneChannels[index] = {sources[index], channels[index].asDouble()};
    }
}

util::Matrix<double> CMayaNode::sceneTransform(double time) const {
    const MDGContext context(MTime(time, MTime::kSeconds));
    std::array<double, transformChannelCount> values{};
    for (std::size_t index = 0; index < values.size(); ++index) {
        const SceneChannel& channel = sceneChannels[index];
        values[index] = channel.source.isNull() ? channel.value : channel.source.asDouble(context);
    }
    return channelMatrix(values);
}

bool CMayaNode::finishCache() {
    lensCutFrom.reset();
    if (joinedTake) {
        joinedTake = false;
        keyTransform = false;
    }
    if (!cacheActive) {
        return false;
    }
    cacheActive = false;
    MFnTransform transform(path.transform());
    const MTransformationMatrix pose = transform.transformation();
    auto* modifier = new MDGModifier;
    restoreAllFromCache(transform.object(), *modifier);
    modifier->doIt();
    addUndo(modifier);

    if (cacheWritten) {
        bakeCache(transform);
        // Setting the channels, with the identity between, marks the node changed, so the host draws
        // it from its curves again.
        transform.set(pose);
        transform.set(MTransformationMatrix());
        transform.set(pose);
    }
    MayaAdaptorInterface::instance()->noteSceneEdit();
    return cacheWritten;
}

void CMayaNode::bakeCache(const MFnTransform& transform) const {
    const auto& keys = transformCache.getKeys();
    auto start = keys.begin();
    while (start != keys.end() && start->time < cacheStart) {
        ++start;
    }
    if (start == keys.end()) {
        return;
    }
    const MTime startTime(start->time, MTime::kSeconds);
    // Each run worked out once it is needed: most takes need only one of them.
    std::optional<BakedKeys> fromStart;
    std::optional<BakedKeys> afterStart;
    const KeyModification edits;
    for (std::size_t index = 0; index < transformChannels.size(); ++index) {
        MObject driver;
        if (!drivingNode(transform.findPlug(transformChannels[index].name), driver)) {
            continue;
        }
        MFnAnimCurve curve(driver);
        // A start key the curve has and the take did not overwrite stays as it is: baked again
        // through the matrix it could come back one unit in the last place off.
        unsigned int startKey = 0;
        const bool keepStartKey = !cacheStartWritten && curve.find(startTime, startKey);
        const unsigned int firstRemoved = keepStartKey
                                              ? std::max(firstKeyFrom(curve, startTime), startKey + 1)
                                              : firstKeyFrom(curve, startTime);
        std::optional<BakedKeys>& run = keepStartKey ? afterStart : fromStart;
        if (!run) {
            run = bakedKeys(keepStartKey ? std::next(start) : start, keys.end());
        }
        const BakedKeys& baked = *run;
        removeKeysOutside(curve, firstRemoved, baked.times, edits.change());
        curve.addKeys(&baked.times, &baked.values[index], MFnAnimCurve::kTangentLinear,
                      MFnAnimCurve::kTangentLinear, false, edits.change());
    }
}

} // namespace kiv::mrl::adaptor::maya
