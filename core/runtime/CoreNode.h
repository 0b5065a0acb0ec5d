#pragma once

#include "sdk/CInterface.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/CSnapshot_Lens.h"
#include "sdk/CSnapshot_Mesh.h"
#include "sdk/CSnapshot_Shape.h"

#include "kiv/util/ReturnValue.h"

#include <string>
#include <vector>

namespace kiv::mrl::core {

// The core's view of a host scene node: a CNode with ownership by a tool instance, time-stamped
// views, parenting, animation truncation, cloning and deletion. The host adaptor implements it; the
// base keeps the owner, the name the owning tool gave the node and the high-poly names.
class CoreNode : public CNode {
public:
    // A view lent by a node. It knows the node that lent it, so that the core can hand it back when a
    // tool returns it; the host node makes and frees it.
    template <typename View> class LentView : public View {
    public:
        explicit LentView(CoreNode* node) : node(node) {}
        ~LentView() override = default;
        CoreNode* getNode() const { return node; }

    private:
        CoreNode* node;
    };
    using Snapshot = LentView<CSnapshot>;
    using Snapshot_Helper = LentView<CSnapshot_Helper>;
    using Snapshot_Lens = LentView<CSnapshot_Lens>;
    using Snapshot_Mesh = LentView<CSnapshot_Mesh>;
    using Snapshot_Shape = LentView<CSnapshot_Shape>;

    // owner is null for a node that belongs to no tool; name is the one the owning tool gave it.
    CoreNode(CInterface* owner, const std::string& name);

    using CNode::release;

    // Appends a name to the high-poly names; a name already listed is appended again.
    virtual void addHPName(const std::string& name);
    // Assigns a copy of the high-poly names, in insertion order.
    virtual void getHPNames(const util::ReturnValue<std::vector<std::string>>& out) const;
    // Deletes this node object, not the scene object.
    virtual void destroyMe() = 0;
    // For a node that belongs to no tool: a new node object for the same scene object, owned by
    // owner and named name; null when this one already belongs to a tool.
    virtual CoreNode* claimOwnership(CInterface* owner, const std::string& name) = 0;
    // Detaches the node object from its tool; afterwards isSnapshot() is true.
    virtual void removeOwnership() = 0;
    virtual Snapshot* acquire(double time) = 0;
    // Null when the node is no helper.
    virtual Snapshot_Helper* acquireHelper() = 0;
    // Null when the node has no mesh.
    virtual Snapshot_Mesh* acquireMesh(double time) = 0;
    // Null when the node is no camera.
    virtual Snapshot_Lens* acquireLens(double time) = 0;
    virtual Snapshot_Shape* acquireShape(double time) = 0;
    virtual void release(Snapshot* snapshot) = 0;
    virtual void release(Snapshot_Helper* snapshot) = 0;
    virtual void release(Snapshot_Mesh* snapshot) = 0;
    virtual void release(Snapshot_Lens* snapshot) = 0;
    virtual void release(Snapshot_Shape* snapshot) = 0;
    // Whether both node objects stand for the same scene object; false for null.
    virtual bool operator==(CoreNode* other) const = 0;
    // Re-parents the scene object; null moves it to the scene root.
    virtual void setParent(CoreNode* parent) = 0;
    // Removes the node's recorded animation after time.
    virtual void truncateAnimation(double time) = 0;
    virtual void setObjectName(std::string name) = 0;
    virtual std::string getObjectName() = 0;
    // Deletes the scene object (undoable when the host accepts undo) and this node object.
    virtual void deleteMe(bool withChildren) = 0;
    // A copy of the scene object under the same parent, as a new node object.
    virtual CoreNode* clone(bool withChildren) = 0;

    // The name the scene gives a tool's node, as every message names it: every character but letters,
    // digits and '_' as '_', and a leading '_' before a name that would start with a digit.
    static std::string sceneObjectName(const std::string& toolName, const std::string& nodeName);

    // The owning tool's host, null when no tool owns the node.
    CInterface* getOwner() const { return owner; }
    // The name under which the owning tool created the node.
    const std::string& getNodeName() const { return name; }
    // The name the owning tool looks the node up by from now on, when the tool renames it. A host
    // that finds nodes by name through an index of its own hears of the change.
    virtual void setNodeName(const std::string& newName) { name = newName; }
    // The node that lent this one through acquireParent or acquireChild and takes it back with its
    // release; null for a node no node lent.
    CoreNode* getCreator() const { return creator; }

protected:
    ~CoreNode() override = default;

    CInterface* owner;
    std::string name;
    CoreNode* creator = nullptr;

private:
    std::vector<std::string> hpNames;
};

} // namespace kiv::mrl::core
