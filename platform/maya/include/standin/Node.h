#pragma once

#include <standin/AnimCurveData.h>
#include <standin/AttributeDefinition.h>
#include <standin/MeshData.h>
#include <standin/NodeType.h>
#include <standin/Object.h>
#include <standin/PolylineData.h>
#include <standin/SurfaceData.h>
#include <standin/Value.h>

#include <maya/MMatrix.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MPxNode;

namespace standin {

struct Connection;

// A connection of the scene as one of its ends lists it: its place in the scene's order, and the
// connection the scene holds there.
struct ConnectionEntry {
    std::uint64_t key = 0;
    const Connection* connection = nullptr;
};

// One node of the scene: its type, name, attribute values and dynamic attributes, its place in the DAG,
// and the payload of its kind (curve keys, mesh, polyline, surface, set members, a plug-in's node object).
class Node final : public Object {
public:
    Node(std::shared_ptr<const NodeType> type, std::string name);
    ~Node() override;

    MFn::Type apiType() const override { return type_->apiType; }
    bool hasFn(MFn::Type type) const override { return type_->supports(type); }

    const NodeType& type() const { return *type_; }
    // Takes the type, keeping the value of each of its attributes that the old type held under the
    // same long name and of the same kind; the others start at their defaults.
    void changeType(std::shared_ptr<const NodeType> type);
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // True while the node is in the scene.
    bool alive() const { return alive_; }
    void setAlive(bool alive) { alive_ = alive; }
    std::shared_ptr<Node> self() { return std::static_pointer_cast<Node>(shared_from_this()); }
    // Its place in the scene's order of nodes; kept by the scene.
    std::uint64_t sceneKey() const { return sceneKey_; }

    std::shared_ptr<AttributeDefinition> findAttribute(const std::string& name) const;
    bool ownsAttribute(const AttributeDefinition& attribute) const;
    const std::vector<std::shared_ptr<AttributeDefinition>>& dynamicAttributes() const {
        return dynamicAttributes_;
    }
    bool addDynamicAttribute(const std::shared_ptr<AttributeDefinition>& attribute);
    bool removeDynamicAttribute(const AttributeDefinition& attribute);
    // Every attribute that holds a value, static ones first, in declaration order.
    std::vector<std::shared_ptr<AttributeDefinition>> valueAttributes() const;

    const Value& value(const AttributeDefinition& attribute) const;
    void setValue(const AttributeDefinition& attribute, Value value);
    // The same for a number, without a value made and dropped on the way: a take writes every
    // channel of its transforms each frame.
    void setNumber(const AttributeDefinition& attribute, double number);
    // The same through a slot a plug keeps: used while the layout it was found in holds, else found
    // again and kept.
    void setNumber(const AttributeDefinition& attribute, double number, Value*& slot,
                   std::uint64_t& slotLayout);
    // The nine channels of a transform (translate, rotate, scale, each x y z) at once, through
    // slots the node keeps: a take shows every recorded transform's pose each frame. False, with
    // nothing written, for a node whose type lacks them.
    bool setTransformChannels(const std::array<double, 9>& values);

    std::shared_ptr<Node> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    void linkChild(const std::shared_ptr<Node>& child, size_t index);
    // Returns the child's former index.
    size_t unlinkChild(const Node& child);
    size_t childIndex(const Node& child) const;

    AnimCurveData& curve() { return curve_; }
    const AnimCurveData& curve() const { return curve_; }
    MeshData& mesh() { return mesh_; }
    const MeshData& mesh() const { return mesh_; }
    PolylineData& polyline() { return polyline_; }
    const PolylineData& polyline() const { return polyline_; }
    SurfaceData& surface() { return surface_; }
    const SurfaceData& surface() const { return surface_; }
    // A set's members, in the order they joined it. Changed only through the calls below, which
    // keep each member's list of the sets that hold it.
    const std::vector<std::shared_ptr<Node>>& members() const { return members_; }
    void addMember(const std::shared_ptr<Node>& member);
    // At the index, or at the end when the index lies past it.
    void insertMember(size_t index, const std::shared_ptr<Node>& member);
    // Takes the member's first listing out and returns its index; npos when it is not listed.
    size_t removeMember(const Node& member);
    void setMembers(std::vector<std::shared_ptr<Node>> members);
    // The sets that list this node, once per listing, in the scene or out of it (a deleted set keeps
    // its members for its undo): deleting a node must not ask every set.
    const std::vector<Node*>& sets() const { return sets_; }
    // The sets in the scene that list it, each once, in the order it joined them.
    std::vector<Node*> liveSets() const;

    // The scene's connections that start or end here, in the scene's order; kept by the scene.
    const std::vector<ConnectionEntry>& connections() const { return connections_; }
    // The connection into the plug, or null: evaluating a transform asks this of every channel.
    const Connection* incoming(const AttributeDefinition& attribute) const;

    MPxNode* userNode() const { return userNode_.get(); }
    void setUserNode(std::unique_ptr<MPxNode> userNode);

    // A local matrix worked out, at which time and change counts of the scene and of the curves it
    // read: a take reads the same transforms' matrices many times a frame while nothing changes them,
    // though other curves gain keys.
    struct LocalMatrixMemo {
        static constexpr std::size_t maximumCurves = 12;
        std::uint64_t changes = 0;
        std::uint64_t secondsBits = 0;
        std::size_t curveCount = 0;
        std::array<std::pair<const AnimCurveData*, std::uint64_t>, maximumCurves> curves{};
        MMatrix matrix;
    };
    // The two latest, and which of them was filled last: a frame reads its own time and the one
    // before.
    std::array<LocalMatrixMemo, 2>& localMatrixMemos() const { return localMatrixMemos_; }
    std::size_t& latestLocalMatrixMemo() const { return latestLocalMatrixMemo_; }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    friend class Scene;

    void storeDefaults(const AttributeDefinition& attribute);
    void forgetSet(const Node& set);
    // The scene's bookkeeping of a connection at this end.
    void linkConnection(ConnectionEntry entry, const AttributeDefinition* incomingAttribute);
    void unlinkConnection(std::uint64_t key);
    std::vector<ConnectionEntry>::iterator connectionPlace(std::uint64_t key);

    std::shared_ptr<const NodeType> type_;
    std::string name_;
    bool alive_ = false;
    std::uint64_t sceneKey_ = 0;
    std::map<const AttributeDefinition*, Value> values_;
    // Counts the times values left the map (entries that stay keep their places): a slot found
    // under one count holds while it stays.
    std::uint64_t valuesLayout_ = 1;
    // Where the transform channels' values lie, found under the layout count beside them.
    std::array<Value*, 9> channelSlots_{};
    std::uint64_t channelSlotsLayout_ = 0;
    std::vector<std::shared_ptr<AttributeDefinition>> dynamicAttributes_;
    std::weak_ptr<Node> parent_;
    std::vector<std::shared_ptr<Node>> children_;
    AnimCurveData curve_;
    MeshData mesh_;
    PolylineData polyline_;
    SurfaceData surface_;
    std::vector<std::shared_ptr<Node>> members_;
    std::vector<Node*> sets_;
    std::vector<ConnectionEntry> connections_;
    std::vector<std::pair<const AttributeDefinition*, ConnectionEntry>> incoming_;
    std::unique_ptr<MPxNode> userNode_;
    mutable std::array<LocalMatrixMemo, 2> localMatrixMemos_;
    mutable std::size_t latestLocalMatrixMemo_ = 0;
};

using NodePtr = std::shared_ptr<Node>;

} // namespace standin
