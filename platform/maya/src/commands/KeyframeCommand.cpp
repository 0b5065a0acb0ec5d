/*
 * Resolves one channel, finds the connection feeding it and lists the keys of the animation curve
 * at its other end. It only reads the scene.
 */
#include "KeyframeCommand.h"

#include <standin/ArgParser.h>
#include <standin/Dispatcher.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

namespace standin {

MStatus KeyframeCommand::doIt(const MArgList& arguments) {
    ArgParser parser("keyframe", {{"q", "query", 0}});
    MStatus status = parser.parse(arguments, 1, 1, "NODE.ATTR");
    // A parse error keeps its own message; the missing -query is reported only when parsing
    // succeeded.
    if (status && !parser.isSet("query"))
        status = parser.fail("only -query is offered");
    if (!status)
        return status;
    PlugRef plug;
    status = PlugPath::resolvePlug(parser.positional()[0], plug);
    if (!status)
        return parser.fail(status.errorString().str());
    CommandResult& result = Dispatcher::instance().currentResult();
    const Connection* connection = Scene::instance().incoming(*plug.node, *plug.attribute);
    // An undriven channel, or one driven by something other than an animation curve, succeeds with
    // no numbers.
    if (!connection || !connection->source.node->hasFn(MFn::kAnimCurve))
        return MStatus::kSuccess;
    for (const auto& key : connection->source.node->curve().keys()) {
        result.appendNumber(key.time);
        // The value is converted with the driven attribute's unit, while the time goes out as
        // stored.
        result.appendNumber(plug.attribute->inUserUnit(key.value));
    }
    return MStatus::kSuccess;
}

} // namespace standin
