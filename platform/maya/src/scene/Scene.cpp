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
        NodePtr next;
        for (const auto& child : current->children())
            if (child->name() == part)
                next = child;
        current = next;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return current == world_ ? nullptr : current;
}

const std::vector<NodePtr>& Scene::shadingEngines() const {
    if (shadingEnginesStale_) {
        shadingEngines_.clear();
        for (const auto& node : nodes_)
            if (node->hasFn(MFn::kShadingEngine))
                shadingEngines_.push_back(node);
        shadingEnginesStale_ = false;
    }
    return shadingEngines_;
}

std::vector<NodePtr> Scene::roots() const {
    std::vector<NodePtr> found;
    for (const auto& node : nodes_)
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

void Scene::registerName(Node& node) {
    std::string name = node.name().empty() ? node.type().name + "1" : node.name();
    if (!NameRules::isValid(name))
        name = NameRules::sanitize(name);
    name = uniqueName(name);
    node.setName(name);
    names_[name] = &node;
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

void Scene::forgetName(const std::string& name) {
    names_.erase(name);
    const std::string stem = NameRules::stemOf(name);
    const unsigned long number = NameRules::numberOf(name, stem.size());
    const auto lowest = lowestFreeNumbers_.find(stem);
    if (number != 0 && lowest != lowestFreeNumbers_.end() && number < lowest->second)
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
        nodes_.push_back(node);
        if (!shadingEnginesStale_ && node->hasFn(MFn::kShadingEngine))
            shadingEngines_.push_back(node);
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
    connections_.push_back({source, destination});
    // The lookup above left the index current, and no other connection ends at this plug.
    incomingIndex_.emplace(std::make_pair(destination.node.get(), destination.attribute.get()),
                           connections_.back());
    noteSceneChange();
    return MStatus::kSuccess;
}

MStatus Scene::disconnect(const PlugRef& source, const PlugRef& destination) {
    // A plug has one incoming connection at most, so the index finds it.
    const Connection* existing = incoming(*destination.node, *destination.attribute);
    if (!existing || !(existing->source == source))
        return MStatus(MStatus::kNotFound, "the plugs are not connected");
    connections_.erase(std::find_if(connections_.begin(), connections_.end(), [&](const Connection& connection) {
        return connection.source == source && connection.destination == destination;
    }));
    incomingIndex_.erase({destination.node.get(), destination.attribute.get()});
    noteSceneChange();
    return MStatus::kSuccess;
}

const Connection* Scene::incoming(const Node& node, const AttributeDefinition& attribute) const {
    if (incomingIndexStale_) {
        for (const Connection& connection : connections_)
            incomingIndex_.emplace(
                std::make_pair(connection.destination.node.get(), connection.destination.attribute.get()),
                connection);
        incomingIndexStale_ = false;
    }
    const auto found = incomingIndex_.find({&node, &attribute});
    return found != incomingIndex_.end() ? &found->second : nullptr;
}

std::vector<Connection> Scene::outgoing(const Node& node, const AttributeDefinition* attribute) const {
    std::vector<Connection> found;
    for (const auto& connection : connections_)
        if (connection.source.node.get() == &node &&
            (!attribute || connection.source.attribute.get() == attribute))
            found.push_back(connection);
    return found;
}

DetachedNode Scene::detach(const NodePtr& node) {
    DetachedNode detached;
    detached.node = node;
    if (const NodePtr parent = node->parent()) {
        detached.parent = parent;
        detached.childIndex = parent->unlinkChild(*node);
    }
    const auto position = std::find(nodes_.begin(), nodes_.end(), node);
    detached.sceneIndex = static_cast<size_t>(position - nodes_.begin());
    if (position != nodes_.end())
        nodes_.erase(position);
    shadingEnginesStale_ = shadingEnginesStale_ || node->hasFn(MFn::kShadingEngine);
    forgetName(node->name());
    for (size_t i = connections_.size(); i-- > 0;) {
        const Connection& connection = connections_[i];
        if (connection.source.node == node || connection.destination.node == node) {
            detached.connections.insert(detached.connections.begin(), {i, connection});
            incomingIndex_.erase({connection.destination.node.get(), connection.destination.attribute.get()});
            connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
            noteSceneChange();
        }
    }
    for (const auto& set : nodes_) {
        auto& members = set->members();
        const auto member = std::find(members.begin(), members.end(), node);
        if (member != members.end()) {
            detached.memberships.emplace_back(set, static_cast<size_t>(member - members.begin()));
            members.erase(member);
        }
    }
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
    insertClamped(nodes_, detached.sceneIndex, node);
    shadingEnginesStale_ = shadingEnginesStale_ || node->hasFn(MFn::kShadingEngine);
    const NodePtr parent = detached.parent.lock();
    if (node->type().dag)
        (parent && parent->alive() ? parent : world_)->linkChild(node, detached.childIndex);
    for (const auto& [index, connection] : detached.connections) {
        const bool endsAlive = connection.source.node->alive() && connection.destination.node->alive();
        if (endsAlive && !incoming(*connection.destination.node, *connection.destination.attribute)) {
            insertClamped(connections_, index, connection);
            incomingIndex_.emplace(
                std::make_pair(connection.destination.node.get(), connection.destination.attribute.get()),
                connection);
            noteSceneChange();
        }
    }
    for (const auto& [set, index] : detached.memberships)
        if (set->alive())
            insertClamped(set->members(), index, node);
    if (detached.selectionIndex != static_cast<size_t>(-1))
        insertClamped(selection_, detached.selectionIndex, node);
}

std::string Scene::fullPathName(const Node& node) const {
    if (!node.alive() || &node == world_.get())
        return std::string();
    std::string path;
    for (const Node* walk = &node; walk && walk != world_.get(); walk = walk->parent().get())
        path = "|" + walk->name() + path;
    return path;
}

} // namespace standin
