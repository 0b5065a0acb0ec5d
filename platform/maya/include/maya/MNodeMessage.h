#pragma once

#include <maya/MMessage.h>

// Messages about one node.
class MNodeMessage : public MMessage {
public:
    // Called after the node's data changed; the stand-in tells it when a mesh's geometry changes.
    static MCallbackId addNodeDirtyCallback(MObject& node, MNodeFunction function, void* clientData = nullptr,
                                            MStatus* status = nullptr);
};
