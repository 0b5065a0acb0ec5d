/*
 * Registers callbacks for parents being added to or removed from DAG nodes, and returns an id for
 * each registration. The overloads without a path cover every node, and those that start with a
 * path cover the node there. The variants with DagPath in their names are inline forwards to the
 * path overloads, so both spellings register in the same way.
 */
#pragma once

#include <maya/MDagPath.h>
#include <maya/MMessage.h>

// Parent changes of DAG nodes: for every node, or for the node at one path.
class MDagMessage : public MMessage {
public:
    using MMessageParentFunction = void (*)(MDagPath& child, MDagPath& parent, void* clientData);

    static MCallbackId addParentAddedCallback(MMessageParentFunction function, void* clientData = nullptr,
                                              MStatus* status = nullptr);
    static MCallbackId addParentRemovedCallback(MMessageParentFunction function, void* clientData = nullptr,
                                                MStatus* status = nullptr);
    static MCallbackId addParentAddedCallback(MDagPath& node, MMessageParentFunction function,
                                              void* clientData = nullptr, MStatus* status = nullptr);
    static MCallbackId addParentRemovedCallback(MDagPath& node, MMessageParentFunction function,
                                                void* clientData = nullptr, MStatus* status = nullptr);
    // Passing the path first selects the overload for one node; the id and status come back
    // unchanged from that call.
    static MCallbackId addParentAddedDagPathCallback(MDagPath& node, MMessageParentFunction function,
                                                     void* clientData = nullptr, MStatus* status = nullptr) {
        return addParentAddedCallback(node, function, clientData, status);
    }
    static MCallbackId addParentRemovedDagPathCallback(MDagPath& node, MMessageParentFunction function,
                                                       void* clientData = nullptr,
                                                       MStatus* status = nullptr) {
        return addParentRemovedCallback(node, function, clientData, status);
    }
};
