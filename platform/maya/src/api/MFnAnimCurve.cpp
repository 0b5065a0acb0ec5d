/*
 * Creates animation curve nodes, connects them to plugs, and reads and edits their keys. Keys are
 * stored on the node in seconds, so times are converted on the way in and brought to the user's
 * unit on the way out. An edit given an MAnimCurveChange records into it before it touches the
 * curve, because the record has to see the earlier state. Reading methods report a missing curve
 * and a missing key as different failures.
 */
#include <maya/MFnAnimCurve.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <maya/MAnimCurveChange.h>
#include <maya/MDGModifier.h>
#include <standin/NodeFactory.h>
#include <standin/NodeRemoval.h>
#include <standin/Scene.h>

#include <algorithm>
#include <utility>

using standin::AnimKey;
using standin::NodePtr;
using standin::report;

namespace {

// Indexed by AnimCurveType, so the order must follow the enum from kAnimCurveTA to kAnimCurveTU.
// create reads it forwards and animCurveType searches it backwards.
const char* const curveTypeNames[] = {"animCurveTA", "animCurveTL", "animCurveTT", "animCurveTU"};

MStatus noCurve() {
    return MStatus(MStatus::kInvalidParameter, "the function set has no animation curve");
}

MStatus noKey(unsigned int index) {
    return MStatus(MStatus::kInvalidParameter, "no key " + std::to_string(index));
}

double seconds(const MTime& time) {
    return time.standinSeconds();
}

// The value comes from a stored key and is in seconds; the unit is switched only after the time
// has been built from it.
MTime inUserUnit(double value) {
    MTime time(value, MTime::kSeconds);
    time.setUnit(MTime::uiUnit());
    return time;
}

// Records the curve as it stands, so it must be called before the edit. A null change means the
// caller wants no record.
void recordChange(MAnimCurveChange* change, const NodePtr& curve) {
    if (change)
        change->recordBefore(curve);
}

} // namespace

MFnAnimCurve::MFnAnimCurve(const MObject& curve, MStatus* status) {
    const MStatus attached = setObject(curve);
    if (status)
        *status = attached;
}

// Made for every channel of every key a take writes: the plug's node answers for its connection.
MFnAnimCurve::MFnAnimCurve(const MPlug& plug, MStatus* status) {
    const auto& node = plug.standinNode();
    // The attribute is dereferenced only when the plug has a node. If something other than a curve
    // drives the plug, there is a connection, but attach refuses its source.
    const auto* connection = node ? node->incoming(*plug.standinAttribute()) : nullptr;
    MStatus attached = connection ? attach(MObject(connection->source.node))
                                  : MStatus(MStatus::kInvalidParameter, "no animation curve drives the plug");
    if (status)
        *status = std::move(attached);
}

MObject MFnAnimCurve::create(const MObject& node, const MObject& attribute, AnimCurveType curveType,
                             MDGModifier* modifier, MStatus* status) {
    return create(MPlug(node, attribute), curveType, modifier, status);
}

MObject MFnAnimCurve::create(const MPlug& plug, AnimCurveType curveType, MDGModifier* modifier,
                             MStatus* status) {
    // The range check also guards the lookup in curveTypeNames below, which kAnimCurveUnknown must
    // not reach.
    if (plug.isNull() || curveType < kAnimCurveTA || curveType > kAnimCurveTU)
        return report(status, MStatus(MStatus::kInvalidParameter, "create needs a plug and a curve type"),
                      MObject());
    // Tested before any node is made, so a refused call leaves no stray curve in the scene.
    if (standin::Scene::instance().incoming(*plug.standinNode(), *plug.standinAttribute()))
        return report(status,
                      MStatus(MStatus::kFailure, plug.name().str() + " already has an incoming connection"),
                      MObject());
    const NodePtr target = plug.standinNode();
    standin::CreatedNodes created;
    // The requested name joins node and attribute: for translateX on ball it is ball_translateX.
    // Nothing enters the scene until insert, so a failed prepare needs no cleanup.
    const MStatus prepared = standin::NodeFactory::prepare(
        curveTypeNames[curveType], target->name() + "_" + plug.standinAttribute()->longName, nullptr,
        created);
    if (!prepared)
        return report(status, prepared, MObject());
    standin::NodeFactory::insert(created);
    const NodePtr curve = created.node;
    const MPlug output(MObject(curve), MObject(curve->findAttribute("output")));
    if (modifier) {
        // Shared by both operations below: what the undo removes is recorded here, and the redo
        // restores it from the same record.
        auto removal = std::make_shared<standin::NodeRemoval>();
        // The node is already in the scene at this point, so it is added as an operation that has
        // been done: the first function runs on redo, the second on undo.
        modifier->addDoneOperation(
            [removal] {
                removal->restore();
                return MStatus(MStatus::kSuccess);
            },
            [removal, curve] {
                *removal = standin::NodeRemoval();
                // Starts from the fresh record assigned above, so that repeated undo and redo do
                // not pile up earlier removals.
                removal->remove({curve});
                return MStatus(MStatus::kSuccess);
            });
        // With a modifier the connection becomes one of its operations; without one it is made
        // directly in the scene, with nothing recorded for undo.
        modifier->connect(output, plug);
    } else {
        standin::Scene::instance().connect({curve, curve->findAttribute("output")},
                                           {target, plug.standinAttribute()});
    }
    // Leaves the function set attached to the new curve, so keys can be added right after create.
    setObject(MObject(curve));
    return report(status, MStatus::kSuccess, MObject(curve));
}

MFnAnimCurve::AnimCurveType MFnAnimCurve::animCurveType(MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, noCurve(), kAnimCurveUnknown);
    for (int type = kAnimCurveTA; type <= kAnimCurveTU; ++type)
        if (node->type().name == curveTypeNames[type])
            return report(status, MStatus::kSuccess, static_cast<AnimCurveType>(type));
    // A curve node of another type is not an error: the answer is unknown, with success.
    return report(status, MStatus::kSuccess, kAnimCurveUnknown);
}

unsigned int MFnAnimCurve::numKeys(MStatus* status) const {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node)
        return report(status, noCurve(), 0u);
    return report(status, MStatus::kSuccess, static_cast<unsigned int>(node->curve().keys().size()));
}

MTime MFnAnimCurve::time(unsigned int index, MStatus* status) const {
    const auto* const node = standin::nodePointerOf(object_);
    // The node is tested first, so the key count is never asked of a null pointer; the same test
    // then picks which of the two failures to report.
    if (!node || index >= node->curve().keys().size())
        return report(status, node ? noKey(index) : noCurve(), MTime());
    return report(status, MStatus::kSuccess, inUserUnit(node->curve().keys()[index].time));
}

double MFnAnimCurve::value(unsigned int index, MStatus* status) const {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node || index >= node->curve().keys().size())
        return report(status, node ? noKey(index) : noCurve(), 0.0);
    return report(status, MStatus::kSuccess, node->curve().keys()[index].value);
}

MFnAnimCurve::TangentType MFnAnimCurve::inTangentType(unsigned int index, MStatus* status) const {
    const auto node = standinNode();
    // On failure the returned tangent is an ordinary enum value, so only the status tells the
    // caller that there was no such key.
    if (!node || index >= node->curve().keys().size())
        return report(status, node ? noKey(index) : noCurve(), kTangentGlobal);
    return report(status, MStatus::kSuccess, static_cast<TangentType>(node->curve().keys()[index].inTangent));
}

MFnAnimCurve::TangentType MFnAnimCurve::outTangentType(unsigned int index, MStatus* status) const {
    const auto node = standinNode();
    if (!node || index >= node->curve().keys().size())
        return report(status, node ? noKey(index) : noCurve(), kTangentGlobal);
    return report(status, MStatus::kSuccess,
                  static_cast<TangentType>(node->curve().keys()[index].outTangent));
}

bool MFnAnimCurve::find(const MTime& time, unsigned int& index, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, noCurve(), false);
    size_t found = 0;
    // Having no key at the time is a normal answer: false with success, and index keeps the
    // caller's value.
    if (!node->curve().find(seconds(time), found))
        return report(status, MStatus::kSuccess, false);
    index = static_cast<unsigned int>(found);
    return report(status, MStatus::kSuccess, true);
}

double MFnAnimCurve::evaluate(const MTime& time, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, noCurve(), 0.0);
    return report(status, MStatus::kSuccess, node->curve().evaluate(seconds(time)));
}

MStatus MFnAnimCurve::evaluate(const MTime& time, double& value) const {
    MStatus status;
    // On failure value is overwritten with 0.0, not left alone.
    value = evaluate(time, &status);
    return status;
}

unsigned int MFnAnimCurve::addKey(const MTime& time, double value, TangentType inTangent,
                                  TangentType outTangent, MAnimCurveChange* change, MStatus* status) {
    const auto node = standinNode();
    if (!node)
        return report(status, noCurve(), 0u);
    const AnimKey key{seconds(time), value, inTangent, outTangent};
    if (change)
        change->recordKeyAdded(node, key);
    // Returns the place the curve gave the key. The 0 returned on failure is also a valid index,
    // so callers need the status to tell them apart.
    const size_t index = node->curve().addKey(key);
    return report(status, MStatus::kSuccess, static_cast<unsigned int>(index));
}

MStatus MFnAnimCurve::addKeys(const MTimeArray* times, const MDoubleArray* values, TangentType inTangent,
                              TangentType outTangent, bool keepExistingKeys, MAnimCurveChange* change) {
    const auto node = standinNode();
    if (!node)
        return noCurve();
    if (!times || !values || times->length() != values->length())
        return MStatus(MStatus::kInvalidParameter, "addKeys needs as many values as times");
    // Returns before the first element is read below; an empty request succeeds, changes nothing
    // and records nothing.
    if (times->length() == 0)
        return MStatus::kSuccess;
    // The times need not be sorted, so the whole range is searched: times of 5, 2 and 9 seconds
    // give first 2 and last 9.
    double first = seconds((*times)[0]), last = first;
    for (unsigned int i = 1; i < times->length(); ++i) {
        first = std::min(first, seconds((*times)[i]));
        last = std::max(last, seconds((*times)[i]));
    }
    // Neither the merge nor the removal touches a key before the earliest time added.
    if (change)
        change->recordKeysFrom(node, first);
    auto& curve = node->curve();
    // Must run after the record and before the new keys go in, or it would take those out as well.
    // The range spans all new times, so old keys lying between two of them go too.
    if (!keepExistingKeys)
        curve.removeKeysBetween(first, last);
    curve.addKeys(times->length(), [&](size_t index) {
        const auto i = static_cast<unsigned int>(index);
        return AnimKey{seconds((*times)[i]), (*values)[i], inTangent, outTangent};
    });
    return MStatus::kSuccess;
}

MStatus MFnAnimCurve::remove(unsigned int index, MAnimCurveChange* change) {
    const auto node = standinNode();
    if (!node)
        return noCurve();
    if (index >= node->curve().keys().size())
        return noKey(index);
    // Comes after the index check, so a refused removal leaves the change record untouched.
    recordChange(change, node);
    node->curve().removeKey(index);
    return MStatus::kSuccess;
}

MStatus MFnAnimCurve::setValue(unsigned int index, double value, MAnimCurveChange* change) {
    const auto node = standinNode();
    if (!node)
        return noCurve();
    if (index >= node->curve().keys().size())
        return noKey(index);
    recordChange(change, node);
    // Only the value is written; the key's time is left alone, so the order of the keys cannot
    // change.
    node->curve().mutableKeys()[index].value = value;
    return MStatus::kSuccess;
}
