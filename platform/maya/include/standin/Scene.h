#pragma once

#include <standin/Connection.h>
#include <standin/DetachedNode.h>
#include <standin/Node.h>

#include <maya/MStatus.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace standin {

// The one scene of the process: its nodes in creation order, the DAG under the world, the connections,
// the selection and the up axis. Adding, renaming and reparenting fire the host's messages here.
class Scene {
public:
    // The nodes in the order they came in, each under a key it keeps while it is out: taking one
    // out and putting it back does not walk the others.
    using Nodes = std::map<std::uint64_t, NodePtr>;
    using Connections = std::map<std::uint64_t, Connection>;

    static Scene& instance();

    const NodePtr& world() const { return world_; }
    const Nodes& nodes() const { return nodes_; }
    // By name, or by full path ("|a|b").
    NodePtr find(const std::string& nameOrPath) const;
    bool nameTaken(const std::string& name) const { return names_.count(name) != 0; }
    // The nodes at the top: the world's children and every non-DAG node.
    std::vector<NodePtr> roots() const;

    // Makes a node object of the type (running a plug-in's creator) without putting it in the scene.
    NodePtr build(const std::string& typeName, const std::string& name, std::string* error = nullptr) const;
    // Puts a built node into the scene under the parent (the world when null), with a unique name,
    // and fires node-added.
    void insert(const NodePtr& node, const NodePtr& parent);
    // Puts many nodes in at once, in order, linking each to its parent first; fires node-added for each.
    void insertAll(const std::vector<std::pair<NodePtr, NodePtr>>& nodesAndParents);
    // Sanitises and uniquifies the name; returns the name given.
    std::string rename(Node& node, const std::string& requested);
    // Moves a DAG node under a new parent (the world when null) and fires parent-removed and parent-added.
    MStatus reparent(const NodePtr& node, const NodePtr& newParent, size_t index = static_cast<size_t>(-1));

    MStatus connect(const PlugRef& source, const PlugRef& destination);
    MStatus disconnect(const PlugRef& source, const PlugRef& destination);
    const Connection* incoming(const Node& node, const AttributeDefinition& attribute) const;
    std::vector<Connection> outgoing(const Node& node, const AttributeDefinition* attribute) const;
    const Connections& connections() const { return connections_; }

    std::vector<NodePtr>& selection() { return selection_; }

    bool yAxisUp() const { return yAxisUp_; }
    void setYAxisUp(bool yUp) { yAxisUp_ = yUp; }

    const std::string& fileName() const { return fileName_; }
    void setFileName(const std::string& fileName) { fileName_ = fileName; }

    // Takes one node out without messages; its children must be out already.
    DetachedNode detach(const NodePtr& node);
    // Puts a detached node back without messages.
    void attach(const DetachedNode& detached);

    std::string fullPathName(const Node& node) const;

private:
    Scene();
    void link(const NodePtr& node, const NodePtr& parent, size_t childIndex);
    void registerName(Node& node);
    // The name, or its stem numbered from the stem's lowest number that may be free.
    std::string uniqueName(const std::string& name);
    // Frees the name, and its number for its stem.
    void forgetName(const std::string& name);
    void addConnection(std::uint64_t key, const Connection& connection);
    void removeConnection(Connections::iterator connection);

    NodePtr world_;
    Nodes nodes_;
    std::uint64_t nextNodeKey_ = 1;
    std::unordered_map<std::string, Node*> names_;
    // For each stem that was numbered, a number such that the stem with every lower number from 1
    // is taken: numbering a stem then does not try every name of it from 1 again.
    std::unordered_map<std::string, unsigned long> lowestFreeNumbers_;
    // In the order they were made, each under a key that keeps its place when it is taken out
    // and put back; each end lists it too.
    Connections connections_;
    std::uint64_t nextConnectionKey_ = 1;
    std::vector<NodePtr> selection_;
    bool yAxisUp_ = true;
    std::string fileName_;
};

} // namespace standin
