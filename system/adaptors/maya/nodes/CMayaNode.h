#pragma once

#include "adaptors/maya/nodes/SnapshotPool.h"

#include "runtime/CoreNode.h"

#include <maya/MDagPath.h>

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya {

// A host DAG object as the core and the tools see it. A registered node stands for an object a tool
// owns and is listed in the adaptor's node registry from its construction; a snapshot node is a
// transient view lent by another node while a tool walks the hierarchy, handed back through that
// node's release. For a camera or a helper the path names the shape below the transform; everything
// about the transform is reached through it. Parents are always read from the host, never kept.
class CMayaNode : public core::CoreNode {
public:
    // A registered node of owner, which knows it as name. The parent is not kept.
    CMayaNode(CInterface* owner, const std::string& name, CNode* parent, const MDagPath& path);
    // A snapshot node lent by creator. It takes the name and the owner of the registered node at the
    // same path, or else the host object's name and no owner.
    CMayaNode(CoreNode* creator, const MDagPath& path);
    CMayaNode(const CMayaNode&) = delete;
    CMayaNode& operator=(const CMayaNode&) = delete;

    // Begin and end a group selection (1, or 0 when one is open already or none is), skip the
    // transform's or the lens's animation (1), compare with another node (1 when the same object),
    // rename the objects in a bracket of their own (0).
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;

    // Shows both the transform and the shape.
    void show() override;
    // Hides the shape, or the transform when it has none.
    void hide() override;
    bool isVisible() const override;
    // Selects the object as one undo step; inside a group selection it joins the selection.
    void select() override;
    bool isSnapshot() const override { return snapshotNode; }
    // A snapshot node of the parent transform's shape; null at the top of the scene.
    CNode* acquireParent() override;
    // The transform's children that are not its shapes.
    int getChildren() const override;
    // A snapshot node of the shape of the index-th child that is exactly a transform; null when there
    // is no such child or it has no shape.
    CNode* acquireChild(int index) override;
    // Destroys a node this node lent; null is ignored.
    void release(CNode* node) override;

    // Destroys the node object; the host object stays.
    void destroyMe() override;
    // A new registered node for the object of this snapshot node; null on a registered node and when
    // a registered node stands for the object already.
    CoreNode* claimOwnership(CInterface* owner, const std::string& name) override;
    // Turns a registered node into a snapshot node of no tool; nothing on a snapshot node.
    void removeOwnership() override;
    Snapshot* acquire(double time) override;
    Snapshot_Helper* acquireHelper() override;
    Snapshot_Mesh* acquireMesh(double time) override;
    Snapshot_Lens* acquireLens(double time) override;
    Snapshot_Shape* acquireShape(double time) override;
    // Each gives a pooled view back for lending again; a mesh view, which no pool keeps, is destroyed.
    void release(Snapshot* snapshot) override;
    void release(Snapshot_Helper* snapshot) override;
    void release(Snapshot_Mesh* snapshot) override;
    void release(Snapshot_Lens* snapshot) override;
    void release(Snapshot_Shape* snapshot) override;
    // Whether the other node, always one of this adaptor, stands for the same object; false for null.
    bool operator==(CoreNode* other) const override;
    void setParent(CoreNode* parent) override;
    void truncateAnimation(double time) override;
    // Renames the transform to name + "Transform" and the object to name, as one undo record; the
    // host keeps the names safe and unique. The node's own name stays.
    void setObjectName(std::string name) override;
    // The host's shortest unique name of the object.
    std::string getObjectName() override;
    void deleteMe(bool deleteHostObject) override;
    CoreNode* clone(bool keepChildren) override;

    // The registered node of the parent transform; null when there is none.
    CMayaNode* getParent() const;
    // Whether this node or a registered ancestor stands deleted.
    bool deleted() const;

    const MDagPath& getPath() const { return path; }
    CInterface::Callback* getCallback() const { return callback; }
    void setCallback(CInterface::Callback* receiver) { callback = receiver; }
    bool isKeyTransform() const { return keyTransform; }
    bool isKeyLens() const { return keyLens; }
    bool hasDeletedMark() const { return deletedMark; }

    // Set while a removal of the object that the plug-in itself caused is under way or stands, so
    // that the host's node-removed message is not taken for the user deleting the tool.
    bool removalExpected = false;

protected:
    // Leaves the registry; the pools destroy their free views.
    ~CMayaNode() override;

private:
    std::intptr_t beginGroupSelection();
    std::intptr_t endGroupSelection();
    void renameInBracket(const std::string& label);

    // The path of the node's transform.
    MDagPath transformPath() const;

    // The owning tool's receiver of node events; none until the node creation sets it.
    CInterface::Callback* callback = nullptr;
    bool keyTransform = true;
    bool keyLens = true;
    bool snapshotNode;
    bool deletedMark = false;
    MDagPath path;
    SnapshotPool<Snapshot> transformSnapshots;
    SnapshotPool<Snapshot_Helper> helperSnapshots;
    SnapshotPool<Snapshot_Lens> lensSnapshots;
    SnapshotPool<Snapshot_Shape> shapeSnapshots;

    // One group selection for all nodes: whether it is open, whether it opened its own undo
    // bracket, and how a select changes the host's selection (replace outside, add inside).
    static bool isSelecting;
    static bool isHoldingWhileSelecting;
    static int selectionAdjustment;
};

} // namespace kiv::mrl::adaptor::maya
