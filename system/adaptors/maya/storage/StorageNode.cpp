/*
 * Defines the node type's static members. The three attribute handles are null objects until
 * initialize, which the host runs when the type is registered, fills them; code that looks up
 * plugs by them depends on that.
 */
#include "adaptors/maya/storage/StorageNode.h"

#include "adaptors/maya/storage/StorageAttributes.h"

namespace kiv::mrl::adaptor::maya {

const MTypeId StorageNode::id(0x10F5C0, 1);
const char* const StorageNode::typeName = "StorageNode";
MObject StorageNode::AdaptorName;
MObject StorageNode::AdaptorState;
MObject StorageNode::NodeHandles;

MStatus StorageNode::initialize() {
    AdaptorName = addHiddenTypedAttribute("AdaptorName", "adaptorname", MFnData::kString);
    AdaptorState = addHiddenTypedAttribute("AdaptorState", "adaptorstate", MFnData::kString);
    NodeHandles = addHiddenTypedAttribute("NodeHandles", "nodehandles", MFnData::kStringArray);
    return MStatus::kSuccess;
}

} // namespace kiv::mrl::adaptor::maya
