/*
 * Builds the host objects behind a tool's cameras and helpers and wraps each result in a
 * CMayaNode. Both creators start with createTransform, put a shape below that transform, name the
 * shape through renameShape and pass its path to registerCreatedNode. Host changes made through
 * modifiers are carried out first and then handed to addUndo, so the undo entries follow the order
 * of the work. The entry for the CMayaNode itself comes after those for its host objects.
 */
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/nodes/HelperGeometry.h"
#include "adaptors/maya/undo/CCreateNodeRestoreObj.h"
#include "adaptors/maya/undo/CCreateShaderObj.h"
#include "adaptors/maya/undo/CDGModifierRestoreObj.h"
#include "adaptors/maya/undo/CDagModifierRestoreObj.h"

#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>

namespace kiv::mrl::adaptor::maya {

namespace {

// The render flags a helper turns off: it is a guide, never part of a rendered image.
const char* const helperRenderFlags[] = {"castsShadows",         "receiveShadows", "motionBlur",
                                         "primaryVisibility",    "smoothShading",  "visibleInReflections",
                                         "visibleInRefractions", "doubleSided"};

// Host objects of tool nodes are named after the tool instance and the tool's name for the node.
std::string objectName(CInterface* owner, const std::string& name) {
    // An owner called "rig1" and the name "hand" give "rig1_hand" for the shape and
    // "rig1_handTransform" for the transform above it.
    return owner->getOwnerName() + "_" + name;
}

MDagPath pathOf(const MObject& object) {
    MDagPath path;
    MFnDagNode(object).getPath(path);
    return path;
}

} // namespace

// The new transform hangs below the parent's transform, not below the parent's shape, which cannot
// hold child transforms. Without a parent the null object puts it directly under the world.
MDagPath MayaAdaptorInterface::createTransform(CInterface* owner, const std::string& name, CNode* parent) {
    const MObject parentTransform =
        parent ? MFnDagNode(static_cast<CMayaNode*>(parent)->getPath().transform()).object()
               : MObject::kNullObj;
    auto* creation = new MDagModifier;
    const MObject transform = creation->createNode("transform", parentTransform);
    creation->doIt();
    addUndo(new CDagModifierRestoreObj(creation, 0));
    // The rename needs the transform to exist already, so it runs in a second modifier with an
    // undo entry of its own.
    auto* renaming = new MDagModifier;
    renaming->renameNode(transform, MString(objectName(owner, name) + "Transform"));
    renaming->doIt();
    addUndo(new CDagModifierRestoreObj(renaming, 0));
    const MDagPath path = pathOf(transform);
    installCallbackPath(path);
    return path;
}

void MayaAdaptorInterface::renameShape(const MObject& shape, CInterface* owner, const std::string& name) {
    auto* renaming = new MDagModifier;
    renaming->renameNode(shape, MString(objectName(owner, name)));
    renaming->doIt();
    addUndo(new CDagModifierRestoreObj(renaming, 0));
}

// The callback is stored on the node before onNodeCreate runs, so the tool is told about a node
// that already carries it. This happens before the creator adds the node's own undo entry. A null
// callback is accepted and nobody is told.
CMayaNode* MayaAdaptorInterface::registerCreatedNode(CInterface* owner, const std::string& name,
                                                     CNode* parent, const MDagPath& shape,
                                                     CInterface::Callback* callback) {
    auto* node = new CMayaNode(owner, name, parent, shape);
    node->setCallback(callback);
    if (callback) {
        callback->onNodeCreate(node);
    }
    return node;
}

CNode* MayaAdaptorInterface::createCamera(CInterface* owner, const std::string& name, CNode* parent,
                                          CInterface::Callback* callback) {
    const MDagPath transform = createTransform(owner, name, parent);
    auto* creation = new MDagModifier;
    const MObject shape = creation->createNode("camera", transform.node());
    creation->doIt();
    addUndo(new CDagModifierRestoreObj(creation, 0));
    renameShape(shape, owner, name);
    MFnDagNode(transform).findPlug("roi").setValue(2);
    CMayaNode* node = registerCreatedNode(owner, name, parent, pathOf(shape), callback);
    MFnCamera camera(shape);
    // The near plane is scaled from the value the new camera came with: 0.1 would become 0.01.
    camera.setNearClippingPlane(camera.nearClippingPlane() / 10);
    addUndo(new CCreateNodeRestoreObj(node));
    // A camera made during a take gets its curves at the next take's start.
    return node;
}

CNode* MayaAdaptorInterface::createHelper(CInterface* owner, const std::string& name, CNode* parent,
                                          const util::CMesh& mesh, CInterface::Callback* callback) {
    const HelperGeometry geometry(mesh);
    const MDagPath transform = createTransform(owner, name, parent);
    MFnMesh meshShape;
    // Because a transform is passed as parent, create returns the mesh shape itself rather than a
    // new transform, so the result can be renamed and used for the shape's path.
    const MObject shape = meshShape.create(geometry.vertexCount(), geometry.faceCount(), geometry.points,
                                           geometry.counts, geometry.connects, transform.node());
    renameShape(shape, owner, name);
    const MDagPath shapePath = pathOf(shape);
    MFnDependencyNode shapeNode(shape);
    for (const char* flag : helperRenderFlags) {
        shapeNode.findPlug(flag).setValue(0);
    }
    // The host's own path of the renamed shape: a requested name may have been changed.
    auto* hardEdges = new MDGModifier;
    // Angle 0 makes the edges hard and "-ch 0" keeps construction history off the shape. The face
    // range includes both ends, hence the minus one: 12 faces give ".f[0:11]".
    hardEdges->commandToExecute("polySoftEdge -a 0 -ch 0 " + shapePath.fullPathName() +
                                ".f[0:" + (geometry.faceCount() - 1) + "];");
    hardEdges->doIt();
    addUndo(new CDGModifierRestoreObj(hardEdges));
    auto* shader = new CCreateShaderObj(shapePath);
    shader->Do();
    addUndo(shader);
    CMayaNode* node = registerCreatedNode(owner, name, parent, shapePath, callback);
    addUndo(new CCreateNodeRestoreObj(node));
    // A helper made during a recording gets its animations at once, unlike a camera.
    if (isRecording()) {
        node->createAnimations();
    }
    noteSceneEdit();
    return node;
}

// No mesh node is made here: the arguments are ignored and the caller gets null.
CNode* MayaAdaptorInterface::createMesh(CInterface*, const std::string&, CNode*, const util::CMesh&) {
    return nullptr;
}

} // namespace kiv::mrl::adaptor::maya
