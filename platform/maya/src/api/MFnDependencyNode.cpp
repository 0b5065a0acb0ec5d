/*
 * Creates nodes of any type, names them, finds their attributes as plugs and adds or removes
 * dynamic attributes. The methods work on the node attached by setObject or create and report a
 * failure when there is none. Finding by name is done in one findPlug, which the shorter overload
 * and attribute build on. Renaming and disconnecting go through the scene, which holds the
 * connections between nodes.
 */
#include <maya/MFnDependencyNode.h>

#include "StatusReport.h"

#include <standin/NodeFactory.h>
#include <standin/Scene.h>

using standin::report;

namespace {

MStatus noNode() {
    return MStatus(MStatus::kInvalidParameter, "the function set has no node");
}

} // namespace

MFnDependencyNode::MFnDependencyNode(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MObject MFnDependencyNode::create(const MString& typeName, MStatus* status) {
    return create(typeName, MString(), status);
}

MObject MFnDependencyNode::create(const MString& typeName, const MString& name, MStatus* status) {
    standin::CreatedNodes created;
    // No parent is passed. A failed creation returns before setObject, so the function set keeps
    // the node it had.
    const MStatus made = standin::NodeFactory::create(typeName.str(), name.str(), nullptr, created);
    if (!made)
        return report(status, made, MObject());
    // As in MFnDagNode, the set attaches to created.node, while the caller receives
    // created.result.
    setObject(MObject(created.node));
    return report(status, MStatus::kSuccess, MObject(created.result));
}

MString MFnDependencyNode::name(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, MString(node->name()))
                : report(status, noNode(), MString());
}

MString MFnDependencyNode::setName(const MString& name, bool, MStatus* status) {
    const auto node = standinNode();
    if (!node)
        return report(status, noNode(), MString());
    // Returns the name that rename hands back, not the one asked for; callers should go on with
    // the returned name.
    return report(status, MStatus::kSuccess, MString(standin::Scene::instance().rename(*node, name.str())));
}

MString MFnDependencyNode::typeName(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, MString(node->type().name))
                : report(status, noNode(), MString());
}

MTypeId MFnDependencyNode::typeId(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, MTypeId(node->type().typeId))
                : report(status, noNode(), MTypeId());
}

MPlug MFnDependencyNode::findPlug(const MString& attributeName, bool, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, noNode(), MPlug());
    const auto attribute = node->findAttribute(attributeName.str());
    // The message names both node and attribute, because lookups by name are where a misspelling
    // shows up.
    if (!attribute)
        return report(
            status,
            MStatus(MStatus::kInvalidParameter, node->name() + " has no attribute " + attributeName.str()),
            MPlug());
    // The attribute was just found on this node, so the plug is built from the pair directly,
    // whereas the overload taking an object has to test its plug for null.
    return report(status, MStatus::kSuccess, MPlug(MPlug::Owned(), node, attribute));
}

MPlug MFnDependencyNode::findPlug(const MString& attributeName, MStatus* status) const {
    return findPlug(attributeName, false, status);
}

MPlug MFnDependencyNode::findPlug(const MObject& attribute, bool, MStatus* status) const {
    const MPlug plug(object_, attribute);
    // The plug's constructor does the check: a null plug means that node and attribute do not fit
    // together.
    if (plug.isNull())
        return report(status,
                      MStatus(MStatus::kInvalidParameter, "the attribute does not belong to the node"), plug);
    return report(status, MStatus::kSuccess, plug);
}

MObject MFnDependencyNode::attribute(const MString& attributeName, MStatus* status) const {
    MStatus found;
    const MPlug plug = findPlug(attributeName, false, &found);
    // After a failed search the plug is null, and the search's own failure is passed on with
    // whatever attribute it gives.
    return report(status, found, plug.attribute());
}

bool MFnDependencyNode::hasAttribute(const MString& attributeName, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, noNode(), false);
    // A missing attribute is an answer, not an error: false with success. Only a missing node
    // fails.
    return report(status, MStatus::kSuccess, node->findAttribute(attributeName.str()) != nullptr);
}

MStatus MFnDependencyNode::addAttribute(const MObject& attribute) {
    const auto node = standinNode();
    // The cast gives null for an empty object as well as for one that is no attribute, so the test
    // below covers both.
    const auto spec = std::dynamic_pointer_cast<standin::AttributeDefinition>(attribute.object());
    if (!node || !spec)
        return MStatus(MStatus::kInvalidParameter, "addAttribute needs a node and an attribute");
    // Refused when the node already has an attribute of that name; the message uses the long name.
    if (!node->addDynamicAttribute(spec))
        return MStatus(MStatus::kFailure, node->name() + " already has an attribute named " + spec->longName);
    return MStatus::kSuccess;
}

MStatus MFnDependencyNode::removeAttribute(const MObject& attribute) {
    const auto node = standinNode();
    const auto spec = std::dynamic_pointer_cast<standin::AttributeDefinition>(attribute.object());
    if (!node || !spec)
        return MStatus(MStatus::kInvalidParameter, "removeAttribute needs a node and an attribute");
    auto& scene = standin::Scene::instance();
    // Collected before the removal, while the attribute is still part of the node. An attribute
    // driven by one plug and feeding two others gives three entries.
    std::vector<standin::Connection> touching = scene.outgoing(*node, spec.get());
    // An input has at most one source, so this is a single pointer. The connection is copied, as
    // disconnecting below changes what the scene holds.
    if (const auto* connection = scene.incoming(*node, *spec))
        touching.push_back(*connection);
    // Comes before any disconnect, so an attribute that cannot be removed keeps its connections.
    // The local spec keeps the definition alive after the node has let go of it.
    if (!node->removeDynamicAttribute(*spec))
        return MStatus(MStatus::kInvalidParameter,
                       spec->longName + " is not a dynamic attribute of " + node->name());
    for (const auto& connection : touching)
        scene.disconnect(connection.source, connection.destination);
    return MStatus::kSuccess;
}

MPxNode* MFnDependencyNode::userNode(MStatus* status) const {
    const auto node = standinNode();
    // Nodes that no plug-in provides have no user node, so a null result with a failure is the
    // normal answer for them.
    if (!node || !node->userNode())
        return report(status, MStatus(MStatus::kInvalidParameter, "not a plug-in node"),
                      static_cast<MPxNode*>(nullptr));
    return report(status, MStatus::kSuccess, node->userNode());
}
