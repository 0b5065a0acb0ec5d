// The animation curves of a node: start keys, truncation, and transforms written as keys.
#include "adaptors/maya/nodes/CMayaNode.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/TransformChannels.h"
#include "adaptors/maya/undo/CDGModifierRestoreObj.h"
#include "adaptors/maya/undo/KeyModification.h"

#include <maya/MAnimControl.h>
#include <maya/MAnimUtil.h>
#include <maya/MDGModifier.h>
#include <maya/MDistance.h>
#include <maya/MFnMatrixData.h>
#include <maya/MFnTransform.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace kiv::mrl::adaptor::maya {

namespace {

constexpr MFnAnimCurve::TangentType linear = MFnAnimCurve::kTangentLinear;
// A key this close short of a limit, in frames, lies at the limit: frame times carry rounding errors.
constexpr double frameTolerance = 1e-6;

// The channels in the order their start keys are made: translate, scale, rotate.
constexpr int startKeyOrder[transformChannelCount] = {0, 1, 2, 6, 7, 8, 3, 4, 5};

// The camera's focal length and focus distance, keyed like the transform's channels.
const char* const lensChannels[] = {"fl", "fd"};

MAnimCurveChange* keyChange() {
    return UndoManagement::instance()->getKeyChange();
}

// Whether the key went in as the curve's last. A curve the function set is bound to takes every
// key, so no status is asked of each key.
bool keyCurve(MFnAnimCurve& curve, const MTime& time, double value) {
    const unsigned int index = curve.addKey(time, value, linear, linear, keyChange());
    MayaAdaptorInterface::instance()->noteSceneEdit();
    return index + 1 == curve.numKeys();
}

// The channel's value for its start key. The focus distance is asked of the host as a script
// would, in the user's distance unit, and keyed in the internal unit its plug holds.
double startValue(const MPlug& plug, const MDagPath& path, const char* channel) {
    if (std::string(channel) != "fd") {
        double value = 0;
        plug.getValue(value);
        return value;
    }
    double distance = 0;
    MGlobal::executeCommand("getAttr " + path.fullPathName() + ".fd;", distance, false, true);
    return MDistance::uiToInternal(distance);
}

// Whether the curve has a linear key at the time holding the value to the bit. Keying it again would
// change nothing but still cost an undo record: a re-simulation, or any take after the first, finds
// most start keys so, on every node of the scene.
bool holdsKey(const MFnAnimCurve& curve, const MTime& time, double value) {
    unsigned int index = 0;
    if (!curve.find(time, index) || curve.inTangentType(index) != linear ||
        curve.outTangentType(index) != linear) {
        return false;
    }
    const double held = curve.value(index);
    return std::memcmp(&held, &value, sizeof value) == 0;
}

// A curve made for a channel that had none: undo takes it away and gives the channel back the value
// it held before, which the curve's removal alone leaves at the curve's value where time stood; redo
// brings curve and value back.
class CChannelCurveUndo : public CDGModifierRestoreObj {
public:
    CChannelCurveUndo(MDGModifier* modifier, const MPlug& plug, double value)
        : CDGModifierRestoreObj(modifier), plug(plug), before(value) {}

    void undo(bool first) override {
        CDGModifierRestoreObj::undo(first);
        plug.getValue(after);
        plug.setValue(before);
    }
    void redo() override {
        CDGModifierRestoreObj::redo();
        plug.setValue(after);
    }
    std::string Name() const override { return "CChannelCurveUndo"; }

protected:
    ~CChannelCurveUndo() override = default;

private:
    MPlug plug;
    double before;
    double after = 0;
};

} // namespace

void CMayaNode::createAnimations() {
    releaseHeldKeys();
    // A helper made during a take calls this outside the take's own bracket of key edits.
    const KeyModification edits;
    const MTime now = MAnimControl::currentTime();
    const MObject transform = path.transform();
    for (const int index : startKeyOrder) {
        const TransformChannel& channel = transformChannels[static_cast<std::size_t>(index)];
        createAnimation(transform, channel.name, channel.curveType, now, true);
    }
    const MObject object = path.node();
    if (keyLens && object.hasFn(MFn::kCamera)) {
        for (const char* channel : lensChannels) {
            createAnimation(object, channel, MFnAnimCurve::kAnimCurveTU, now, true);
        }
    }
}

// The node's own animation drives what the take read of it so far: its curves keep their keys, and
// a channel without one is held at its value until the first write.
void CMayaNode::joinTakeAt(double written) {
    const double time = onTakeGrid(written);
    {
        const KeyModification edits;
        const MTime at(time, MTime::kSeconds);
        const MObject transform = path.transform();
        const MFnDependencyNode node(transform);
        for (const int index : startKeyOrder) {
            const TransformChannel& channel = transformChannels[static_cast<std::size_t>(index)];
            createAnimation(transform, channel.name, channel.curveType, at, false);
            MObjectArray curves;
            if (MAnimUtil::findAnimation(node.findPlug(channel.name), curves)) {
                MFnAnimCurve curve(curves[0]);
                keyReadValues(curve, at);
            }
        }
    }
    const auto firstFromJoin = readsBeforeJoin.lower_bound(time);
    lastReadBeforeJoin.reset();
    if (firstFromJoin != readsBeforeJoin.begin()) {
        lastReadBeforeJoin = *std::prev(firstFromJoin);
    }
    readsBeforeJoin.clear();
    keyTransform = true;
    joinedTake = true;
    initCache(time);
}

// The reads after the curve's last key before the join and before the join, in time order. A read
// within half a grid step after that key would stand too near it to be keyed apart.
std::vector<double> CMayaNode::readsToKey(const MFnAnimCurve& curve, const MTime& join,
                                          unsigned int later) const {
    const double from =
        later > 0 ? curve.time(later - 1).as(MTime::kSeconds) + 0.5 / takeTicksPerSecond : -HUGE_VAL;
    return {readsBeforeJoin.upper_bound(from), readsBeforeJoin.lower_bound(join.as(MTime::kSeconds))};
}

// Before its first key a curve gives that key's value, and between two linear keys of one value that
// value, though a zero below zero comes out as zero above it. So of a run of reads of one value only
// the ends need keys, and none where the run goes on from the key before or into the key at the join
// (see keyLastReadBeforeJoin for a join the take writes over).
void CMayaNode::keyReadValues(MFnAnimCurve& curve, const MTime& join) const {
    const unsigned int later = firstKeyFrom(curve, join);
    const std::vector<double> times = readsToKey(curve, join, later);
    // Every value first: each key changes what the curve gives between its neighbours.
    std::vector<double> values;
    for (const double read : times) {
        values.push_back(curve.evaluate(MTime(read, MTime::kSeconds)));
    }
    values.push_back(curve.evaluate(join));
    const auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
    const auto heldBetween = [&same](double a, double b) {
        return same(a, b) && !(a == 0 && std::signbit(a));
    };
    bool beforeFirstKey = later == 0;
    double before = later > 0 ? curve.value(later - 1) : 0;
    for (std::size_t index = 0; index < times.size(); ++index) {
        const double value = values[index];
        const double next = values[index + 1];
        const bool needless =
            beforeFirstKey ? same(value, next) : heldBetween(before, value) && heldBetween(value, next);
        if (!needless) {
            curve.addKey(MTime(times[index], MTime::kSeconds), value, linear, linear, keyChange());
            beforeFirstKey = false;
        }
        before = value;
    }
    curve.addKey(join, values.back(), linear, linear, keyChange());
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

void CMayaNode::keyLastReadBeforeJoin() {
    if (!lastReadBeforeJoin) {
        return;
    }
    const MTime at(*lastReadBeforeJoin, MTime::kSeconds);
    const KeyModification edits;
    for (const SceneChannel& channel : sceneChannels) {
        MStatus isCurve;
        MFnAnimCurve curve(channel.source.node(), &isCurve);
        unsigned int index = 0;
        if (!channel.source.isNull() && isCurve && !curve.find(at, index)) {
            curve.addKey(at, curve.evaluate(at), linear, linear, keyChange());
        }
    }
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

void CMayaNode::createAnimation(const MObject& object, const char* channel, MFnAnimCurve::AnimCurveType type,
                                const MTime& now, bool keyExisting) {
    const MFnDependencyNode node(object);
    const MPlug plug = node.findPlug(channel);
    const double value = startValue(plug, path, channel);
    MObjectArray curves;
    if (MAnimUtil::findAnimation(plug, curves)) {
        MFnAnimCurve curve(curves[0]);
        if (keyExisting && !holdsKey(curve, now, value)) {
            curve.addKey(now, value, linear, linear, keyChange());
            MayaAdaptorInterface::instance()->noteSceneEdit();
        }
        return;
    }
    auto* modifier = new MDGModifier;
    MFnAnimCurve curve;
    MObject driver;
    if (curve.create(plug, type, modifier).isNull() && drivingNode(plug, driver)) {
        curve.setObject(driver);
    }
    modifier->doIt();
    MayaAdaptorInterface::instance()->addUndo(new CChannelCurveUndo(modifier, plug, value));
    curve.addKey(now, value, linear, linear, keyChange());
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

// Only the channels a take records: a node kept out of the lens animation still has its transform
// truncated; one kept out of the animation keeps every key, as its lens is not recorded either.
void CMayaNode::truncateAnimation(double time) {
    releaseHeldKeys();
    readsBeforeJoin.clear();
    forgetKeyedPose();
    const MTime::Unit unit = MTime::uiUnit();
    const MTime limit(MTime(time, MTime::kSeconds).as(unit) + 1.0, unit);
    lensCutFrom.reset();
    if (!keyTransform) {
        return;
    }
    const MFnDependencyNode transform(path.transform());
    for (const TransformChannel& channel : transformChannels) {
        MObject curve;
        if (drivingNode(transform.findPlug(channel.name), curve)) {
            RemoveKeysAfter(curve, limit);
        }
    }
    if (keyLens) {
        lensCutFrom = limit;
    }
}

void CMayaNode::cutLensKeysBeforeUse() {
    if (!lensCutFrom) {
        return;
    }
    const MTime limit = *lensCutFrom;
    lensCutFrom.reset();
    const MFnDependencyNode object(path.node());
    for (const char* channel : lensChannels) {
        MObject curve;
        if (drivingNode(object.findPlug(channel), curve)) {
            RemoveKeysAfter(curve, limit);
        }
    }
}

void RemoveKeysAfter(MObject& curve, MTime time) {
    if (curve.isNull()) {
        return;
    }
    MFnAnimCurve keys(curve);
    const MTime::Unit unit = MTime::uiUnit();
    const double limit = time.as(unit) - frameTolerance;
    std::vector<unsigned int> later;
    for (unsigned int index = keys.numKeys(); index-- > 0 && keys.time(index).as(unit) >= limit;) {
        later.push_back(index);
    }
    const KeyModification edits;
    for (const unsigned int index : later) {
        if (keys.numKeys() < 2) {
            break;
        }
        keys.remove(index, edits.change());
    }
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

void CMayaNode::storeTransform(MFnTransform& transform, const util::Matrix<double>& matrix, double time) {
    std::array<MPlug, transformChannelCount> channels;
    for (std::size_t index = 0; index < transformChannels.size(); ++index) {
        channels[index] = transform.findPlug(transformChannels[index].name);
    }
    storeTransform(channels, matrix, time);
}

std::optional<CMayaNode::KeyedPose>
CMayaNode::storeTransform(std::array<MPlug, transformChannelCount>& channels,
                          const util::Matrix<double>& matrix, double time) {
    const auto values = channelValues(matrix);
    MObject driver;
    if (!drivingNode(channels[0], driver)) {
        setChannels(channels, values);
        return std::nullopt;
    }
    const MTime at(time, MTime::kSeconds);
    const KeyModification edits;
    MStatus isCurve;
    MFnAnimCurve curve(driver, &isCurve);
    bool everyChannel = isCurve;
    bool lastKeys = keyCurve(curve, at, values[0]);
    for (std::size_t index = 1; index < transformChannels.size(); ++index) {
        const std::optional<bool> last = keyAnimatedValue(channels[index], at, values[index]);
        everyChannel = everyChannel && last.has_value();
        lastKeys = lastKeys && last.value_or(false);
    }
    if (!everyChannel) {
        return std::nullopt;
    }
    return KeyedPose{time, values, lastKeys};
}

// A curve gives a key's value at its time, and the last key's value after it.
std::optional<util::Matrix<double>> CMayaNode::keyedPoseAt(double time) const {
    if (!keyedPose || !MayaAdaptorInterface::instance()->isRecording()) {
        return std::nullopt;
    }
    if (time != keyedPose->time && !(keyedPose->lastKeys && time > keyedPose->time)) {
        return std::nullopt;
    }
    return channelMatrix(keyedPose->values);
}

bool CMayaNode::holdKey(const TransformPlugs& plugs, const util::Matrix<double>& matrix, double time) {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    if (snapshotNode || !adaptor.holdsKeysBack()) {
        return false;
    }
    if (holdsKeys() ? !(time > heldKeys->last + heldKeyGap) : !keysHeldFrom(plugs, time)) {
        return false;
    }
    if (!heldKeys) {
        heldKeys = std::make_unique<HeldKeys>();
    }
    if (!holdsKeys()) {
        adaptor.noteKeyHolder(this);
    }
    const auto values = channelValues(matrix);
    heldKeys->append(time, values);
    keyedPose = KeyedPose{time, values, true};
    adaptor.noteSceneEdit();
    return true;
}

bool CMayaNode::keysHeldFrom(const TransformPlugs& plugs, double time) {
    for (const MPlug& channel : plugs.channels) {
        MStatus driven;
        const MFnAnimCurve curve(channel, &driven);
        if (!driven) {
            return false;
        }
        const unsigned int keys = curve.numKeys();
        if (keys > 0 && !(time > curve.time(keys - 1).as(MTime::kSeconds) + heldKeyGap)) {
            return false;
        }
    }
    return true;
}

void CMayaNode::HeldKeys::append(double time, const std::array<double, transformChannelCount>& pose) {
    if (count == times.length()) {
        const unsigned int room = std::max(2 * count, initialRoom);
        times.setLength(room);
        for (MDoubleArray& channel : values) {
            channel.setLength(room);
        }
    }
    times[count] = MTime(time, MTime::kSeconds);
    for (std::size_t index = 0; index < pose.size(); ++index) {
        values[index][count] = pose[index];
    }
    ++count;
    last = time;
}

void CMayaNode::HeldKeys::trim() {
    times.setLength(count);
    for (MDoubleArray& channel : values) {
        channel.setLength(count);
    }
}

// The arrays keep their length for the node's next run, which writes over the entries: growing
// them again from nothing would fill every entry with zeros first.
void CMayaNode::HeldKeys::clear() {
    count = 0;
}

// The curves are asked of the channels again: one that went with its object takes no keys, as it
// would have taken none after.
void CMayaNode::releaseHeldKeys() {
    if (!holdsKeys()) {
        return;
    }
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    adaptor.forgetKeyHolder(this);
    heldKeys->trim();
    if (TransformPlugs* plugs = transformPlugs()) {
        const KeyModification edits;
        for (std::size_t index = 0; index < plugs->channels.size(); ++index) {
            MStatus driven;
            MFnAnimCurve curve(plugs->channels[index], &driven);
            if (driven) {
                curve.addKeys(&heldKeys->times, &heldKeys->values[index], linear, linear, true,
                              edits.change());
            }
        }
        adaptor.noteSceneEdit();
    }
    heldKeys->clear();
}

void CMayaNode::storeTransformNoKey(MFnTransform& transform, const util::Matrix<double>& matrix) {
    transform.set(MTransformationMatrix(toHostMatrix(matrix)));
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

void CMayaNode::setChannels(std::array<MPlug, transformChannelCount>& channels,
                            const std::array<double, transformChannelCount>& values) {
    for (std::size_t index = 0; index < channels.size(); ++index) {
        channels[index].setValue(values[index]);
    }
    MayaAdaptorInterface::instance()->noteSceneEdit();
}

// The function set finds the plug's curve itself: no source plug and node are made for every key.
void CMayaNode::setAnimatedValue(const MPlug& plug, const MTime& time, double value) {
    keyAnimatedValue(plug, time, value);
}

std::optional<bool> CMayaNode::keyAnimatedValue(const MPlug& plug, const MTime& time, double value) {
    MStatus driven;
    MFnAnimCurve curve(plug, &driven);
    if (!driven) {
        return std::nullopt;
    }
    return keyCurve(curve, time, value);
}

util::Matrix<double> CMayaNode::getTransformation(const MFnTransform& transform, double time) {
    return matrixAt(transform.findPlug("matrix"), time);
}

util::Matrix<double> CMayaNode::matrixAt(const MPlug& matrix, double time) {
    MObject data;
    matrix.getValue(data, MDGContext(MTime(time, MTime::kSeconds)));
    return fromHostMatrix(MFnMatrixData(data).matrix());
}

CMayaNode::TransformPlugs* CMayaNode::transformPlugs() const {
    if (!path.isValid()) {
        return nullptr;
    }
    if (!resolvedPlugs) {
        TransformPlugs plugs{MFnTransform(path.transform()), {}, {}};
        plugs.matrix = plugs.transform.findPlug("matrix");
        for (std::size_t index = 0; index < transformChannels.size(); ++index) {
            plugs.channels[index] = plugs.transform.findPlug(transformChannels[index].name);
        }
        resolvedPlugs = plugs;
    }
    return &*resolvedPlugs;
}

} // namespace kiv::mrl::adaptor::maya
