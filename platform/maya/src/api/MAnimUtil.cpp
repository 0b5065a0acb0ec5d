#include <maya/MAnimUtil.h>

#include "StatusReport.h"

#include <standin/Scene.h>

using standin::report;

bool MAnimUtil::findAnimation(const MPlug& plug, MObjectArray& curves, MStatus* status) {
    curves.clear();
    if (plug.isNull())
        return report(status, MStatus(MStatus::kInvalidParameter, "the plug is null"), false);
    const auto* connection =
        standin::Scene::instance().incoming(*plug.standinNode(), *plug.standinAttribute());
    if (connection && connection->source.node->hasFn(MFn::kAnimCurve))
        curves.append(MObject(connection->source.node));
    return report(status, MStatus::kSuccess, curves.length() > 0);
}

bool MAnimUtil::isAnimated(const MPlug& plug, MStatus* status) {
    MObjectArray curves;
    return findAnimation(plug, curves, status);
}
