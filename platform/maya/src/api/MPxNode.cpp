#include <maya/MPxNode.h>

#include <standin/Node.h>
#include <standin/NodeTypeRegistry.h>

void MPxNode::postConstructor() {}

MObject MPxNode::thisMObject() const {
    return MObject(node_.lock());
}

MTypeId MPxNode::typeId() const {
    const auto node = node_.lock();
    return node ? MTypeId(node->type().typeId) : MTypeId();
}

MString MPxNode::typeName() const {
    const auto node = node_.lock();
    return node ? MString(node->type().name) : MString();
}

MString MPxNode::name() const {
    const auto node = node_.lock();
    return node ? MString(node->name()) : MString();
}

MStatus MPxNode::addAttribute(const MObject& attribute) {
    return standin::NodeTypeRegistry::instance().addAttributeToTypeBeingInitialized(
        std::dynamic_pointer_cast<standin::AttributeDefinition>(attribute.object()));
}
