#pragma once

#include <maya/MMessage.h>

// Node added and removed. The type filter "dependNode" takes every node, any other name nodes of that type.
class MDGMessage : public MMessage {
public:
    static MCallbackId addNodeAddedCallback(MNodeFunction function, const MString& nodeType = "dependNode",
                                            void* clientData = nullptr, MStatus* status = nullptr);
    static MCallbackId addNodeRemovedCallback(MNodeFunction function, const MString& nodeType = "dependNode",
                                              void* clientData = nullptr, MStatus* status = nullptr);
};
