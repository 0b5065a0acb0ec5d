#include <standin/Scene.h>
#include <standin/SceneChanges.h>

#include <standin/MessageHub.h>
#include <standin/NameRules.h>
#include <standin/NodeTypeRegistry.h>

#include "BuiltinNodeTypes.h"
#include "NodeBinding.h"

#include <maya/MDagPath.h>

#include <algorithm>

namespace standin {

namespace {

bool isAncestorOrSelf(const Node* candidate, const Node* node) {
    for (const Node* walk = node; walk; walk = walk->parent().get())
        if (walk == candidate)
            return true;
    return false;
}

template <typename T> void insertClamped(std::vector<T>& items, size_t index, const T& item) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())), item);
}

} // namespace

Scene& Scene::instance() {
    static Scene scene;
    return scene;
}

Scene::Scene() : world_(std::make_shared<Node>(worldNodeType(), std::string())) {
    world_->setAlive(true);
}

NodePtr Scene::find(const std::string& nameOrPath) const {
    if (nameOrPath.empty())
        return nullptr;
    if (nameOrPath[0] != '|') {
        const auto found = names_.find(nameOrPath);
        return found != names_.end() ? found->second->self() : nullptr;
    }
    NodePtr current = world_;
    size_t start = 1;
    while (current && start <= nameOrPath.size()) {
        const auto end = nameOrPath.find('|', start);
        const std::string part =
            nameOrPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The last child of the name answers; a node made last, as most asked for, ends the list.
        const auto& children = current->children();
        const auto named = std::find_if(children.rbegin(), children.rend(),
                                        [&part](const NodePtr& child) { return child->name() == part; });
        current = named != children.rend() ? *named : nullptr;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return current == world_ ? nullptr : current;
}

std::vector<NodePtr> Scene::roots() const {
    std::vector<NodePtr> found;
    for (const auto& [key, node] : nodes_)
        if (!node->type().dag || node->parent() == world_)
            found.push_back(node);
    return found;
}

NodePtr Scene::build(const std::string& typeName, const std::string& name, std::string* error) const {
    const auto type = NodeTypeRegistry::instance().find(typeName);
    if (!type) {
        if (error)
            *error = "unknown node type '" + typeName + "'";
        return nullptr;
    }
    auto node = std::make_shared<Node>(type, name);
    if (type->creator && !NodeBinding::createUserNode(node)) {
        if (error)
            *error = "the creator of node type " + typeName + " made no node";
        return nullptr;
    }
    return node;
}

// A node made by the thousand mostly keeps its name: that one is copied no more than into the index.
void Scene::registerName(Node& node) {
    if (node.name().empty())
        node.setName(node.type().name + "1");
    if (!NameRules::isValid(node.name()))
        node.setName(NameRules::sanitize(node.name()));
    if (names_.try_emplace(node.name(), &node).second)
        return;
    node.setName(uniqueName(node.name()));
    names_[node.name()] = &node;
}

std::string Scene::uniqueName(const std::string& name) {
    if (!nameTaken(name))
        return name;
    const std::string stem = NameRules::stemOf(name);
    unsigned long& lowest = lowestFreeNumbers_.try_emplace(stem, 1).first->second;
    const std::string unique =
        NameRules::makeUnique(name, [this](const std::string& candidate) { return nameTaken(candidate); }, lowest);
    lowest = NameRules::numberOf(unique, stem.size());
    return unique;
}

// A name without a number frees none, and needs no look-up of its stem.
void Scene::forgetName(const std::string& name) {
    names_.erase(name);
    const size_t stemLength = NameRules::stemLength(name);
    const unsigned long number = NameRules::numberOf(name, stemLength);
    if (number == 0)
        return;
    const auto lowest = lowestFreeNumbers_.find(name.substr(0, stemLength));
    if (lowest != lowestFreeNumbers_.end() && number < lowest->second)
        lowest->second = number;
}

void Scene::link(const NodePtr& node, const NodePtr& parent, size_t childIndex) {
    if (node->type().dag)
        (parent ? parent : world_)->linkChild(node, childIndex);
}

void Scene::insert(const NodePtr& node, const NodePtr& parent) {
    insertAll({{node, parent}});
}

void Scene::insertAll(const std::vector<std::pair<NodePtr, NodePtr>>& nodesAndParents) {
    for (const auto& [node, parent] : nodesAndParents) {
        registerName(*node);
        node->setAlive(true);
        node->sceneKey_ = nextNodeKey_++;
        nodes_.emplace(node->sceneKey_, node);
    }
    for (const auto& [node, parent] : nodesAndParents)
        link(node, parent, static_cast<size_t>(-1));
    for (const auto& entry : nodesAndParents)
        MessageHub::instance().fireNodeAdded(MObject(entry.first));
}

std::string Scene::rename(Node& node, const std::string& requested) {
    const std::string wanted = NameRules::sanitize(requested);
    if (wanted == node.name())
        return wanted;
    if (node.alive())
        forgetName(node.name());
    const std::string unique = uniqueName(wanted);
    node.setName(unique);
    if (node.alive())
        names_[unique] = &node;
    return unique;
}

MStatus Scene::reparent(const NodePtr& node, const NodePtr& newParent, size_t index) {
    const NodePtr parent = newParent ? newParent : world_;
    if (!node || !node->alive() || !node->type().dag || node == world_)
        return MStatus(MStatus::kInvalidParameter, "only DAG nodes in the scene can be parented");
    if (!parent->alive() || !(parent == world_ || parent->hasFn(MFn::kTransform)))
        return MStatus(MStatus::kInvalidParameter, "the new parent must be a transform in the scene");
    if (node->type().shape && parent == world_)
        return MStatus(MStatus::kInvalidParameter, "a shape needs a transform as its parent");
    if (isAncestorOrSelf(node.get(), parent.get()))
        return MStatus(MStatus::kInvalidParameter,
                       "a node cannot be parented under itself or its descendants");
    const NodePtr oldParent = node->parent();
    auto& hub = MessageHub::instance();
    hub.fireParentRemoved(MDagPath(node), MDagPath(oldParent));
    if (oldParent)
        oldParent->unlinkChild(*node);
    parent->linkChild(node, index);
    hub.fireParentAdded(MDagPath(node), MDagPath(parent));
    return MStatus::kSuccess;
}

MStatus Scene::connect(const PlugRef& source, const PlugRef& destination) {
    for (const auto* plug : {&source, &destination})
        if (!plug->node || !plug->node->alive() || !plug->attribute ||
            !plug->node->ownsAttribute(*plug->attribute))
            return MStatus(MStatus::kInvalidParameter, "a connection needs two plugs of nodes in the scene");
    if (source == destination)
        return MStatus(MStatus::kInvalidParameter, "a plug cannot be connected to itself");
    if (!destination.attribute->writable)
        return MStatus(MStatus::kInvalidParameter,
                       destination.node->name() + "." + destination.attribute->longName + " is an output");
    if (incoming(*destination.node, *destination.attribute))
        return MStatus(MStatus::kFailure, destination.node->name() + "." + destination.attribute->longName +
                                              " already has an incoming connection");
    addConnection(nextConnectionKey_++, {source, destination});
    return MStatus::kSuccess;
}

MStatus Scene::disconnect(const PlugRef& source, const PlugRef& destination) {
    // A plug has one incoming connection at most.
    const Connection* existing = incoming(*destination.node, *destination.attribute);
    if (!existing || !(existing->source == source))
        return MStatus(MStatus::kNotFound, "the plugs are not connected");
    const auto& entries = destination.node->connections();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const ConnectionEntry& held) { return held.connection == existing; });
    removeConnection(connections_.find(entry->key));
    return MStatus::kSuccess;
}

void Scene::addConnection(std::uint64_t key, const Connection& connection) {
    const auto added = connections_.emplace(key, connection).first;
    const ConnectionEntry entry{key, &added->second};
    connection.source.node->linkConnection(entry, nullptr);
    connection.destination.node->linkConnection(entry, connection.destination.attribute.get());
    noteSceneChange();
}

void Scene::removeConnection(Connections::iterator connection) {
    connection->second.source.node->unlinkConnection(connection->first);
    connection->second.destination.node->unlinkConnection(connection->first);
    connections_.erase(connection);
    noteSceneChange();
}

const Connection* Scene::incoming(const Node& node, const AttributeDefinition& attribute) const {
    return node.incoming(attribute);
}

std::vector<Connection> Scene::outgoing(const Node& node, const AttributeDefinition* attribute) const {
    std::vector<Connection> found;
    for (const auto& entry : node.connections()) {
        const Connection& connection = *entry.connection;
        if (connection.source.node.get() == &node &&
            (!attribute || connection.source.attribute.get() == attribute))
            found.push_back(connection);
    }
    return found;
}

DetachedNode Scene::detach(const NodePtr& node) {
    DetachedNode detached;
    detached.node = node;
    if (const NodePtr parent = node->parent()) {
        detached.parent = parent;
        detached.childIndex = parent->unlinkChild(*node);
    }
    detached.sceneKey = node->sceneKey_;
    const auto position = nodes_.find(node->sceneKey_);
    if (position != nodes_.end() && position->second == node)
        nodes_.erase(position);
    forgetName(node->name());
    const std::vector<ConnectionEntry> entries = node->connections();
    detached.connections.reserve(entries.size());
    for (const auto& entry : entries) {
        const auto connection = connections_.find(entry.key);
        detached.connections.emplace_back(entry.key, connection->second);
        removeConnection(connection);
    }
    // A set that lists the node twice gives up its first listing only.
    for (Node* set : node->liveSets())
        if (set != node.get())
            detached.memberships.emplace_back(set->self(), set->removeMember(*node));
    const auto selected = std::find(selection_.begin(), selection_.end(), node);
    if (selected != selection_.end()) {
        detached.selectionIndex = static_cast<size_t>(selected - selection_.begin());
        selection_.erase(selected);
    }
    node->setAlive(false);
    return detached;
}

void Scene::attach(const DetachedNode& detached) {
    const NodePtr& node = detached.node;
    registerName(*node);
    node->setAlive(true);
    node->sceneKey_ = detached.sceneKey;
    nodes_.emplace(node->sceneKey_, node);
    const NodePtr parent = detached.parent.lock();
    if (node->type().dag)
        (parent && parent->alive() ? parent : world_)->linkChild(node, detached.childIndex);
    for (const auto& [key, connection] : detached.connections) {
        const bool endsAlive = connection.source.node->alive() && connection.destination.node->alive();
        if (endsAlive && !incoming(*connection.destination.node, *connection.destination.attribute))
            addConnection(key, connection);
    }
    for (const auto& [set, index] : detached.memberships)
        if (set->alive())
            set->insertMember(index, node);
    if (detached.selectionIndex != static_cast<size_t>(-1))
        insertClamped(selection_, detached.selectionIndex, node);
}

// Asked for every helper made and every node deleted: the names are joined once, from the top.
std::string Scene::fullPathName(const Node& node) const {
    if (!node.alive() || &node == world_.get())
        return std::string();
    std::vector<const Node*> upward;
    size_t length = 0;
    for (const Node* walk = &node; walk && walk != world_.get(); walk = walk->parent().get()) {
        upward.push_back(walk);
        length += 1 + walk->name().size();
    }
    std::string path;
    path.reserve(length);
    for (auto part = upward.rbegin(); part != upward.rend(); ++part) {
        path += '|';
        path += (*part)->name();
    }
    return path;
}

} // namespace standin
