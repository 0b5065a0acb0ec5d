#pragma once

#include <maya/MObjectArray.h>
#include <maya/MPlug.h>

class MAnimUtil {
public:
    // The animation curve driving the plug, if any.
    static bool findAnimation(const MPlug& plug, MObjectArray& curves, MStatus* status = nullptr);
    static bool isAnimated(const MPlug& plug, MStatus* status = nullptr);
};
