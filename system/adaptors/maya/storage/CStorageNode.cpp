#include "adaptors/maya/storage/CStorageNode.h"

#include "adaptors/maya/storage/StorageAttributes.h"

namespace kiv::mrl::adaptor::maya {

const MTypeId CStorageNode::id(0x10F5C0);
const char* const CStorageNode::typeName = "CStorageNode";
MObject CStorageNode::PluginName;
MObject CStorageNode::InputValues;
MObject CStorageNode::CameraName;
MObject CStorageNode::UserDataSize;
MObject CStorageNode::UserData;
MObject CStorageNode::ProfileName;
MObject CStorageNode::ProfileSize;
MObject CStorageNode::ProfileCustom;
MObject CStorageNode::NodeHandles;
MObject CStorageNode::NodeNames;
MObject CStorageNode::ParentHandles;

MStatus CStorageNode::initialize() {
    PluginName = addHiddenTypedAttribute("PluginName", "pluginname", MFnData::kString);
    InputValues = addHiddenTypedAttribute("InputValues", "InputValues", MFnData::kString);
    CameraName = addHiddenTypedAttribute("CameraName", "cameraname", MFnData::kString);
    UserDataSize = addHiddenIntAttribute("UserDataSize", "userdatasize");
    UserData = addHiddenTypedAttribute("UserData", "userdata", MFnData::kString);
    ProfileName = addHiddenTypedAttribute("ProfileName", "profilename", MFnData::kString);
    ProfileSize = addHiddenIntAttribute("ProfileSize", "profilesize");
    ProfileCustom = addHiddenTypedAttribute("ProfileCustom", "profilecustom", MFnData::kString);
    NodeHandles = addHiddenTypedAttribute("NodeHandles", "nodehandles", MFnData::kStringArray);
    NodeNames = addHiddenTypedAttribute("NodeNames", "nodenames", MFnData::kStringArray);
    ParentHandles = addHiddenTypedAttribute("ParentHandles", "parenthandles", MFnData::kStringArray);
    return MStatus::kSuccess;
}

} // namespace kiv::mrl::adaptor::maya
