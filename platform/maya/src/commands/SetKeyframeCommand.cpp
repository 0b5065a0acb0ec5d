/*
 * Sets a key on one numeric channel, making an animation curve for it first if it has none. Two
 * records make up the undo: curveCreation_ for a new curve and keyChange_ for the key. The curve
 * must exist before the key is added, so redo runs them in that order and undo in reverse.
 */
#include "SetKeyframeCommand.h"

#include "ChannelNumber.h"

#include <standin/ArgParser.h>
#include <standin/Evaluator.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

#include <maya/MFnAnimCurve.h>
#include <maya/MPlug.h>

namespace standin {

namespace {

// The curve type follows the channel's unit: time to length, time to angle, or time to a plain
// number for the rest.
MFnAnimCurve::AnimCurveType curveTypeOf(const AttributeDefinition& attribute) {
    switch (attribute.kind) {
    case AttributeKind::Distance:
        return MFnAnimCurve::kAnimCurveTL;
    case AttributeKind::Angle:
        return MFnAnimCurve::kAnimCurveTA;
    default:
        return MFnAnimCurve::kAnimCurveTU;
    }
}

} // namespace

MStatus SetKeyframeCommand::doIt(const MArgList& arguments) {
    ArgParser parser("setKeyframe", {{"t", "time", 1}, {"v", "value", 1}});
    MStatus status = parser.parse(arguments, 1, 1, "NODE.ATTR");
    if (!status)
        return status;
    const std::string name = parser.positional()[0];
    PlugRef channel;
    status = PlugPath::resolvePlug(name, channel);
    if (!status)
        return parser.fail(status.errorString().str());
    const AttributeDefinition& attribute = *channel.attribute;
    if (!attribute.isNumeric() || !attribute.holdsValue() || !attribute.writable)
        return parser.fail(name + " is no numeric channel that can be keyed");
    const Connection* driver = Scene::instance().incoming(*channel.node, attribute);
    // A channel driven by a curve can take more keys; one driven by any other node is refused.
    if (driver && !driver->source.node->hasFn(MFn::kAnimCurve))
        return parser.fail(name + " is connected and cannot be keyed");
    // Times are in seconds, not frames, and the current time is used without -time.
    double seconds = Evaluator::currentSeconds();
    if (parser.isSet("time") && !(status = parser.flagNumber("time", seconds)))
        return status;
    // Evaluated at the key's time, not the current one. On a channel running linearly from 0 at 0
    // s to 10 at 4 s, "-t 2" without -value keys 5.
    double value = Evaluator::number(*channel.node, attribute, seconds);
    if (parser.isSet("value") &&
        !(status = channelNumber(parser, attribute, parser.flagText("value"), value)))
        return status;

    const MPlug plug(MObject(channel.node), MObject(channel.attribute));
    MFnAnimCurve curve;
    if (driver) {
        curve.setObject(MObject(driver->source.node));
    } else {
        // create() only queues its work in the modifier; doIt() carries it out before addKey()
        // needs the curve.
        curveCreation_ = std::make_unique<MDGModifier>();
        curve.create(plug, curveTypeOf(attribute), curveCreation_.get());
        curveCreation_->doIt();
    }
    curve.addKey(MTime(seconds, MTime::kSeconds), value, MFnAnimCurve::kTangentLinear,
                 MFnAnimCurve::kTangentLinear, &keyChange_);
    return MStatus::kSuccess;
}

MStatus SetKeyframeCommand::undoIt() {
    keyChange_.undoIt();
    // curveCreation_ is null when the curve was there already, and then only the key is undone.
    return curveCreation_ ? curveCreation_->undoIt() : MStatus(MStatus::kSuccess);
}

MStatus SetKeyframeCommand::redoIt() {
    // The new curve has to be back in place before its key is put on it again.
    if (curveCreation_)
        curveCreation_->doIt();
    return keyChange_.redoIt();
}

} // namespace standin
