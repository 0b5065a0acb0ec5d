/*
 * Ties the core's node interface to one host DAG path: walking the hierarchy, visibility, names,
 * ownership and lending views that read the object. A registered node enters the adaptor's
 * registry as it is constructed and leaves it on destruction or when its ownership is removed.
 * Walking up or down creates transient nodes outside the registry, which the walker hands back
 * through release. Views of transform, helper, lens and shape come from pools held by the lending
 * node and must go back to that node, while mesh views are created and deleted one by one.
 */
#include "adaptors/maya/nodes/CMayaNode.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaSnapshot.h"
#include "adaptors/maya/nodes/CMayaSnapshotHelper.h"
#include "adaptors/maya/nodes/CMayaSnapshotLens.h"
#include "adaptors/maya/nodes/CMayaSnapshotMesh.h"
#include "adaptors/maya/nodes/CMayaSnapshotShape.h"
#include "adaptors/maya/undo/CVisibilityRestoreObj.h"

#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>

namespace kiv::mrl::adaptor::maya {

namespace {

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

// The name of the registered node at the path, or else the host object's name.
std::string viewName(const CMayaNode* registered, const MDagPath& path) {
    if (registered) {
        return registered->getNodeName();
    }
    return MFnDependencyNode(path.node()).name().asChar();
}

// The path of the parent of the node's transform, extended to its first shape where it has one.
// Fails at the top of the scene, where the parent is the world.
bool parentShapePath(const MDagPath& transform, MDagPath& parent) {
    MStatus status;
    const MObject parentObject = MFnDagNode(transform).parent(0, &status);
    // The world is recognised by its empty path name, so a successful getPath alone does not prove
    // there is a parent.
    if (!status || MFnDagNode(parentObject).getPath(parent) != MStatus::kSuccess ||
        parent.fullPathName().length() == 0) {
        return false;
    }
    // The status is ignored on purpose of the result: a group without a shape leaves the path on
    // the transform itself, which still counts as a parent.
    parent.extendToShapeDirectlyBelow(0);
    return true;
}

// In the bracket of a user's edit outside a take the change joins the bracket, so that the edit
// stays one host undo step that takes it back.
void setVisibility(const MObject& node, bool visible) {
    MPlug plug = MFnDagNode(node).findPlug("v");
    // Read before the write, since afterwards the old value is gone; setting a value that already
    // stands adds no undo record.
    const bool changed = plug.asBool() != visible;
    plug.setValue(visible);
    if (changed && adaptor().isEditAcceptingUndo()) {
        adaptor().addUndo(new CVisibilityRestoreObj(node, visible));
    }
    adaptor().noteSceneEdit();
}

MObject shapeOf(const MDagPath& path) {
    // Works on a copy because extending changes the path in place. Without a shape below, the copy
    // stays as it was and its own node is returned.
    MDagPath shape = path;
    shape.extendToShapeDirectlyBelow(0);
    return shape.node();
}

} // namespace

CMayaNode::CMayaNode(CInterface* owner, const std::string& name, CNode*, const MDagPath& path)
    : CoreNode(owner, name), snapshotNode(false), path(path) {
    adaptor().registerNode(this);
}

// Looks the path up in the registry once and passes the result on, as both the owner and the name
// depend on it.
CMayaNode::CMayaNode(CoreNode* lender, const MDagPath& path)
    : CMayaNode(lender, path, adaptor().getNode(path)) {}

CMayaNode::CMayaNode(CoreNode* lender, const MDagPath& path, const CMayaNode* registered)
    : CoreNode(registered ? registered->getOwner() : nullptr, viewName(registered, path)), snapshotNode(true),
      path(path) {
    creator = lender;
}

CMayaNode::~CMayaNode() {
    // Held keys exist only in this object until they are put into the curves, so they must go out
    // before the node leaves the registry and its memory is freed.
    releaseHeldKeys();
    adaptor().unregisterNode(this);
    UtilityManager::instance()->forgetNode(this);
}

void CMayaNode::destroyMe() {
    delete this;
}

MDagPath CMayaNode::transformPath() const {
    // The path is rebuilt from the transform's object rather than cut from the stored path; for an
    // instanced transform the host gives the first path to it.
    MDagPath transform;
    MFnDagNode(path.transform()).getPath(transform);
    return transform;
}

void CMayaNode::show() {
    if (!path.isValid()) {
        return;
    }
    // The transform is switched on too, because a hidden transform keeps its shape hidden whatever
    // the shape's own value.
    setVisibility(path.transform(), true);
    setVisibility(shapeOf(path), true);
}

void CMayaNode::hide() {
    if (path.isValid()) {
        setVisibility(shapeOf(path), false);
    }
}

bool CMayaNode::isVisible() const {
    return path.isValid() && MFnDagNode(shapeOf(path)).findPlug("v").asBool();
}

CNode* CMayaNode::acquireParent() {
    MDagPath parent;
    return parentShapePath(transformPath(), parent) ? new CMayaNode(this, parent) : nullptr;
}

int CMayaNode::getChildren() const {
    const MDagPath transform = transformPath();
    unsigned int shapes = 0;
    transform.numberOfShapesDirectlyBelow(shapes);
    // The host counts shapes among a transform's children: two groups and one shape give 3 - 1 =
    // 2. Joints count here but acquireChild passes over them, so an index below this count can
    // still yield null there.
    return static_cast<int>(MFnDagNode(transform).childCount()) - static_cast<int>(shapes);
}

CNode* CMayaNode::acquireChild(int index) {
    if (index < 0) {
        return nullptr;
    }
    const MFnDagNode transform(transformPath());
    int transforms = 0;
    for (unsigned int position = 0; position < transform.childCount(); ++position) {
        const MObject child = transform.child(position);
        // The counter moves only for plain transforms, as the first test short-circuits. With
        // children shape, A, B and index 1, the shape is skipped uncounted, A compares 0 and
        // raises the counter to 1, and B matches.
        if (child.apiType() != MFn::kTransform || transforms++ != index) {
            continue;
        }
        MDagPath childPath;
        MFnDagNode(child).getPath(childPath);
        // A matching child without a shape ends the search instead of letting the next one take
        // its index.
        if (childPath.extendToShapeDirectlyBelow(0) != MStatus::kSuccess) {
            return nullptr;
        }
        return new CMayaNode(this, childPath);
    }
    return nullptr;
}

void CMayaNode::release(CNode* node) {
    if (node) {
        static_cast<CMayaNode*>(node)->destroyMe();
    }
}

core::CoreNode* CMayaNode::claimOwnership(CInterface* newOwner, const std::string& newName) {
    // The registry is asked again here because a registered node may have been made for the path
    // since this view was lent.
    if (!snapshotNode || adaptor().getNode(path)) {
        return nullptr;
    }
    // This view is left as it is and still has to be released by whoever acquired it; the new node
    // is a separate object.
    return new CMayaNode(newOwner, newName, getParent(), path);
}

void CMayaNode::removeOwnership() {
    if (snapshotNode) {
        return;
    }
    // Keys are put back while the node is still registered and owned, as only registered nodes
    // hold keys back. The object itself lives on and still needs destroying.
    releaseHeldKeys();
    snapshotNode = true;
    adaptor().unregisterNode(this);
    owner = nullptr;
    creator = nullptr;
    adaptor().noteNodeNameChange();
}

void CMayaNode::setNodeName(const std::string& newName) {
    CoreNode::setNodeName(newName);
    adaptor().noteNodeNameChange();
}

core::CoreNode::Snapshot* CMayaNode::acquire(double time) {
    CMayaSnapshot* snapshot = transformSnapshots.acquire([this] { return new CMayaSnapshot(this); });
    // A pooled view may still carry the time of its last lending, so it is bound anew on each
    // call.
    snapshot->bind(time);
    return snapshot;
}

MDagPath CMayaNode::objectPath() const {
    MDagPath object;
    MFnDagNode(path.node()).getPath(object);
    return object;
}

core::CoreNode::Snapshot_Helper* CMayaNode::acquireHelper() {
    // Compares the exact type name, which is narrower than the function set test in acquireMesh: a
    // node of another type that supports the mesh functions gets no helper.
    if (MFnDependencyNode(path.node()).typeName() != "mesh") {
        return nullptr;
    }
    return helperSnapshots.acquire([this] { return new CMayaSnapshot_Helper(this, objectPath()); });
}

core::CoreNode::Snapshot_Mesh* CMayaNode::acquireMesh(double) {
    const MObject object = path.node();
    if (object.hasFn(MFn::kMesh)) {
        return new CMayaSnapshot_MeshPoly(this, objectPath());
    }
    if (object.hasFn(MFn::kNurbsSurface)) {
        return new CMayaSnapshot_MeshNurbs(this, objectPath());
    }
    return nullptr;
}

core::CoreNode::Snapshot_Lens* CMayaNode::acquireLens(double time) {
    MFnCamera camera;
    // Attaching the camera function set doubles as the type test, so an object that is no camera
    // returns before a view is taken from the pool.
    if (camera.setObject(path) != MStatus::kSuccess) {
        return nullptr;
    }
    MDagPath cameraPath;
    camera.getPath(cameraPath);
    CMayaSnapshot_Lens* lens = lensSnapshots.acquire([this] { return new CMayaSnapshot_Lens(this); });
    lens->bind(cameraPath, time);
    return lens;
}

core::CoreNode::Snapshot_Shape* CMayaNode::acquireShape(double) {
    CMayaSnapshot_Shape* shape = shapeSnapshots.acquire([this] { return new CMayaSnapshot_Shape(this); });
    shape->bind(path);
    return shape;
}

// The views handed back are always this adaptor's own.
void CMayaNode::release(Snapshot* snapshot) {
    transformSnapshots.release(static_cast<CMayaSnapshot*>(snapshot));
}

void CMayaNode::release(Snapshot_Helper* snapshot) {
    helperSnapshots.release(static_cast<CMayaSnapshot_Helper*>(snapshot));
}

void CMayaNode::release(Snapshot_Mesh* snapshot) {
    // Deletes through the base type, as polygon and surface views both arrive here and neither
    // belongs to a pool.
    delete snapshot;
}

void CMayaNode::release(Snapshot_Lens* snapshot) {
    lensSnapshots.release(static_cast<CMayaSnapshot_Lens*>(snapshot));
}

void CMayaNode::release(Snapshot_Shape* snapshot) {
    shapeSnapshots.release(static_cast<CMayaSnapshot_Shape*>(snapshot));
}

bool CMayaNode::operator==(CoreNode* other) const {
    // Compares paths, not node objects, so a lent view equals the registered node at the same
    // path.
    return other && path == static_cast<const CMayaNode*>(other)->path;
}

std::string CMayaNode::getObjectName() {
    return path.partialPathName().asChar();
}

// Unlike acquireParent this creates nothing, so there is nothing to release. An unregistered
// parent gives null even if a registered node stands higher up.
CMayaNode* CMayaNode::getParent() const {
    MDagPath parent;
    return parentShapePath(transformPath(), parent) ? adaptor().getNode(parent) : nullptr;
}

bool CMayaNode::deleted() const {
    // Climbs through getParent, so the walk ends at the first parent without a registered node.
    // Marks are read on each step and not copied to children, so clearing one mark is enough to
    // bring back the nodes below it.
    for (const CMayaNode* node = this; node; node = node->getParent()) {
        if (node->deletedMark) {
            return true;
        }
    }
    return false;
}

} // namespace kiv::mrl::adaptor::maya
