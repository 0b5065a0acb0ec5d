#pragma once

#include <maya/MCallbackIdArray.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

class MMessage {
public:
    using MBasicFunction = void (*)(void* clientData);
    using MNodeFunction = void (*)(MObject& node, void* clientData);
    using MStringFunction = void (*)(const MString& text, void* clientData);
    using MStateFunction = void (*)(bool state, void* clientData);
    // Sets *retCode to false to stop what the host is about to do.
    using MCheckFunction = void (*)(bool* retCode, void* clientData);

    static MStatus removeCallback(MCallbackId id);
    static MStatus removeCallbacks(MCallbackIdArray& ids);
};
