#include "FilterCurveCommand.h"

#include <standin/ArgParser.h>
#include <standin/PlugPath.h>

#include <cmath>

namespace standin {

namespace {

constexpr double pi = 3.14159265358979323846;

std::vector<AnimKey> unwrapped(std::vector<AnimKey> keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        const double jump = keys[i].value - keys[i - 1].value;
        keys[i].value -= 2.0 * pi * std::round(jump / (2.0 * pi));
    }
    return keys;
}

} // namespace

MStatus FilterCurveCommand::doIt(const MArgList& arguments) {
    ArgParser parser("filterCurve", {});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    std::vector<NodePtr> curves;
    for (const auto& word : parser.positional()) {
        NodePtr curve;
        status = PlugPath::resolveNode(word, curve);
        if (status && !curve->hasFn(MFn::kAnimCurve))
            status = MStatus(MStatus::kInvalidParameter, word + " is not an animation curve");
        if (!status)
            return parser.fail(status.errorString().str());
        curves.push_back(curve);
    }
    for (const auto& curve : curves)
        if (curve->hasFn(MFn::kAnimCurveTimeToAngular))
            filtered_.push_back({curve, curve->curve().keys(), unwrapped(curve->curve().keys())});
    return redoIt();
}

MStatus FilterCurveCommand::undoIt() {
    for (auto it = filtered_.rbegin(); it != filtered_.rend(); ++it)
        it->curve->curve().setKeys(it->before);
    return MStatus::kSuccess;
}

MStatus FilterCurveCommand::redoIt() {
    for (const auto& entry : filtered_)
        entry.curve->curve().setKeys(entry.after);
    return MStatus::kSuccess;
}

} // namespace standin
