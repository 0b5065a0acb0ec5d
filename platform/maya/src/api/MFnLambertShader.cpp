#include <maya/MFnLambertShader.h>

#include "StatusReport.h"

#include <standin/NodeFactory.h>

using standin::report;

namespace {

const char* const channels[3] = {"colorR", "colorG", "colorB"};

} // namespace

MFnLambertShader::MFnLambertShader(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MObject MFnLambertShader::create(bool, MStatus* status) {
    standin::CreatedNodes created;
    const MStatus made = standin::NodeFactory::create("lambert", std::string(), nullptr, created);
    if (!made)
        return report(status, made, MObject());
    setObject(MObject(created.node));
    return report(status, MStatus::kSuccess, MObject(created.node));
}

MColor MFnLambertShader::color(MStatus* status) const {
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        MStatus read;
        values[i] = findPlug(channels[i], false, &read).asFloat();
        if (!read)
            return report(status, read, MColor());
    }
    return report(status, MStatus::kSuccess, MColor(values[0], values[1], values[2]));
}

MStatus MFnLambertShader::setColor(const MColor& color) {
    const float values[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
        MStatus found;
        MPlug plug = findPlug(channels[i], false, &found);
        if (!found)
            return found;
        plug.setValue(values[i]);
    }
    return MStatus::kSuccess;
}
