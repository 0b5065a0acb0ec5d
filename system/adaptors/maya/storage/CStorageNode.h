#pragma once

#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MTypeId.h>

namespace kiv::mrl::adaptor::maya {

// The per-tool storage node of scenes saved by the product's earlier generation: read and converted
// when such a scene is loaded, never written.
class CStorageNode : public MPxNode {
public:
    static void* creator() { return new CStorageNode; }
    static MStatus initialize();

    static const MTypeId id;
    static const char* const typeName;
    static MObject PluginName;
    static MObject InputValues;
    static MObject CameraName;
    static MObject UserDataSize;
    static MObject UserData;
    static MObject ProfileName;
    static MObject ProfileSize;
    static MObject ProfileCustom;
    static MObject NodeHandles;
    static MObject NodeNames;
    static MObject ParentHandles;
};

} // namespace kiv::mrl::adaptor::maya
