#pragma once

#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MTypeId.h>

namespace kiv::mrl::adaptor::maya {

// The scene node that carries the saved state of the tools without scene nodes, from the moment
// the host saves until right after; also read from loaded files.
class StorageNode : public MPxNode {
public:
    static void* creator() { return new StorageNode; }
    static MStatus initialize();

    static const MTypeId id;
    static const char* const typeName;
    // The name of the adaptor that wrote the node.
    static MObject AdaptorName;
    // The saved state, Base64 text of the state's XML.
    static MObject AdaptorState;
    // Declared for the file format; never written or read.
    static MObject NodeHandles;
};

} // namespace kiv::mrl::adaptor::maya
