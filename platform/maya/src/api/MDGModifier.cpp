#include <maya/MDGModifier.h>

#include <maya/MPxCommand.h>
#include <standin/Dispatcher.h>
#include <standin/NodeFactory.h>
#include <standin/NodeRemoval.h>
#include <standin/Scene.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <algorithm>

using standin::NodePtr;
using standin::report;

namespace {

struct Deletion {
    NodePtr node;
    standin::NodeRemoval removal;
    bool doneBefore = false;
};

struct KeptCommands {
    std::string text;
    std::vector<std::unique_ptr<MPxCommand>> commands;
};

MStatus undoCommands(std::vector<std::unique_ptr<MPxCommand>>& commands) {
    MStatus status;
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        if ((*it)->isUndoable()) {
            const MStatus undone = (*it)->undoIt();
            if (!undone)
                status = undone;
        }
    return status;
}

// Refuses a DAG type unless `dag`, and any other type when it is.
MStatus prepareOfKind(const std::string& typeName, const NodePtr& parent, bool dag,
                      standin::CreatedNodes& created) {
    const MStatus prepared = standin::NodeFactory::prepare(typeName, std::string(), parent, created);
    if (!prepared || created.node->type().dag == dag)
        return prepared;
    return MStatus(MStatus::kInvalidParameter,
                   typeName + (dag ? " is not a DAG node type" : " is a DAG node type; use MDagModifier"));
}

standin::PlugRef plugRef(const MPlug& plug) {
    return {plug.standinNode(), plug.standinAttribute()};
}

} // namespace

MDGModifier::MDGModifier() = default;

MDGModifier::~MDGModifier() = default;

void MDGModifier::addOperation(std::function<MStatus()> doStep, std::function<MStatus()> undoStep) {
    queue({std::move(doStep), std::move(undoStep), false, {}});
}

void MDGModifier::addDoneOperation(std::function<MStatus()> doStep, std::function<MStatus()> undoStep) {
    queue({std::move(doStep), std::move(undoStep), true, {}});
}

// Room for a few at once: most modifiers queue one to three changes. One that needs more mostly
// changes a transform's nine channels, and a deletion may follow them: room for those in one step.
void MDGModifier::queue(Operation&& operation) {
    constexpr size_t fewChanges = 4;
    constexpr size_t channelChanges = 12;
    if (operations_.size() == operations_.capacity())
        operations_.reserve(operations_.empty() ? fewChanges
                                                : std::max(2 * operations_.capacity(), channelChanges));
    operations_.push_back(std::move(operation));
}

MObject MDGModifier::addCreation(const MString& typeName, const NodePtr& parent, bool dag, MStatus* status) {
    auto created = std::make_shared<standin::CreatedNodes>();
    const MStatus prepared = prepareOfKind(typeName.str(), parent, dag, *created);
    if (!prepared)
        return report(status, prepared, MObject());
    auto removal = std::make_shared<standin::NodeRemoval>();
    addOperation(
        [created, removal] {
            if (removal->empty())
                return standin::NodeFactory::insert(*created);
            removal->restore();
            return MStatus(MStatus::kSuccess);
        },
        [created, removal] {
            *removal = standin::NodeRemoval();
            removal->remove({created->nodes.front()});
            return MStatus(MStatus::kSuccess);
        });
    return report(status, MStatus::kSuccess, MObject(created->result));
}

MObject MDGModifier::createNode(const MString& typeName, MStatus* status) {
    return addCreation(typeName, nullptr, false, status);
}

MStatus MDGModifier::deleteNode(const MObject& node) {
    const NodePtr target = standin::nodeOf(node);
    if (!target || target == standin::Scene::instance().world())
        return MStatus(MStatus::kInvalidParameter, "deleteNode needs a node");
    auto deletion = std::make_shared<Deletion>();
    deletion->node = target;
    addOperation(
        [deletion] {
            if (deletion->doneBefore)
                deletion->removal.removeAgain();
            else
                deletion->removal.remove({deletion->node});
            deletion->doneBefore = true;
            return MStatus(MStatus::kSuccess);
        },
        [deletion] {
            deletion->removal.restore();
            return MStatus(MStatus::kSuccess);
        });
    return MStatus::kSuccess;
}

MStatus MDGModifier::renameNode(const MObject& node, const MString& newName) {
    const NodePtr target = standin::nodeOf(node);
    if (!target || target == standin::Scene::instance().world())
        return MStatus(MStatus::kInvalidParameter, "renameNode needs a node");
    auto oldName = std::make_shared<std::string>();
    const std::string requested = newName.str();
    addOperation(
        [target, oldName, requested] {
            *oldName = target->name();
            standin::Scene::instance().rename(*target, requested);
            return MStatus(MStatus::kSuccess);
        },
        [target, oldName] {
            standin::Scene::instance().rename(*target, *oldName);
            return MStatus(MStatus::kSuccess);
        });
    return MStatus::kSuccess;
}

MStatus MDGModifier::connect(const MPlug& source, const MPlug& destination) {
    if (source.isNull() || destination.isNull())
        return MStatus(MStatus::kInvalidParameter, "connect needs two plugs");
    addLinkOperation(source, destination, true);
    return MStatus::kSuccess;
}

MStatus MDGModifier::connect(const MObject& sourceNode, const MObject& sourceAttribute,
                             const MObject& destinationNode, const MObject& destinationAttribute) {
    return connect(MPlug(sourceNode, sourceAttribute), MPlug(destinationNode, destinationAttribute));
}

MStatus MDGModifier::disconnect(const MPlug& source, const MPlug& destination) {
    if (source.isNull() || destination.isNull())
        return MStatus(MStatus::kInvalidParameter, "disconnect needs two plugs");
    addLinkOperation(source, destination, false);
    return MStatus::kSuccess;
}

void MDGModifier::addLinkOperation(const MPlug& source, const MPlug& destination, bool connecting) {
    const size_t index = operations_.size();
    const std::function<MStatus()> connect = [this, index] {
        const standin::Connection& link = operations_[index].link;
        return standin::Scene::instance().connect(link.source, link.destination);
    };
    const std::function<MStatus()> disconnect = [this, index] {
        const standin::Connection& link = operations_[index].link;
        return standin::Scene::instance().disconnect(link.source, link.destination);
    };
    queue({connecting ? connect : disconnect, connecting ? disconnect : connect, false,
           {plugRef(source), plugRef(destination)}});
}

MStatus MDGModifier::commandToExecute(const MString& command) {
    auto kept = std::make_shared<KeptCommands>();
    kept->text = command.str();
    addOperation(
        [kept] {
            if (kept->commands.empty()) {
                const MStatus status =
                    standin::Dispatcher::instance().executeKept(kept->text, kept->commands);
                if (!status) {
                    undoCommands(kept->commands);
                    kept->commands.clear();
                }
                return status;
            }
            MStatus status;
            for (auto& executed : kept->commands)
                if (executed->isUndoable()) {
                    const MStatus redone = executed->redoIt();
                    if (!redone)
                        status = redone;
                }
            return status;
        },
        [kept] { return undoCommands(kept->commands); });
    return MStatus::kSuccess;
}

MStatus MDGModifier::doIt() {
    for (auto& operation : operations_) {
        if (operation.done)
            continue;
        const MStatus status = operation.doStep();
        if (!status)
            return status;
        operation.done = true;
    }
    return MStatus::kSuccess;
}

MStatus MDGModifier::undoIt() {
    MStatus status;
    for (auto it = operations_.rbegin(); it != operations_.rend(); ++it) {
        if (!it->done)
            continue;
        const MStatus undone = it->undoStep();
        if (!undone)
            status = undone;
        it->done = false;
    }
    return status;
}
