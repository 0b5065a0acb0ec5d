#include <maya/MGlobal.h>

#include "NodeOf.h"

#include <standin/ArgParser.h>
#include <standin/Dispatcher.h>
#include <standin/NodeRemoval.h>
#include <standin/Output.h>
#include <standin/Scene.h>
#include <standin/UndoQueue.h>

#include <algorithm>

namespace {

using standin::CommandResult;
using standin::NodePtr;

MStatus run(const MString& command, bool undoEnabled, CommandResult& result) {
    standin::Dispatcher::Options options;
    options.recordUndo = undoEnabled;
    const MStatus status = standin::Dispatcher::instance().execute(command.str(), options, result);
    if (!status)
        standin::Output::error(status.errorString().str());
    return status;
}

MStatus firstNumber(const CommandResult& result, double& number) {
    if (result.items().empty() || !standin::ArgParser::toNumber(result.items().front(), number))
        return MStatus(MStatus::kInvalidParameter, "the command's result is not a number");
    return MStatus::kSuccess;
}

void adjust(std::vector<NodePtr>& selection, const NodePtr& node, MGlobal::ListAdjustment adjustment) {
    const auto found = std::find(selection.begin(), selection.end(), node);
    switch (adjustment) {
    case MGlobal::kReplaceList:
        selection = {node};
        break;
    case MGlobal::kXORWithList:
        if (found != selection.end())
            selection.erase(found);
        else
            selection.push_back(node);
        break;
    case MGlobal::kRemoveFromList:
        if (found != selection.end())
            selection.erase(found);
        break;
    case MGlobal::kAddToHeadOfList:
        if (found != selection.end())
            selection.erase(found);
        selection.insert(selection.begin(), node);
        break;
    case MGlobal::kAddToList:
        if (found == selection.end())
            selection.push_back(node);
        break;
    }
}

} // namespace

MStatus MGlobal::executeCommand(const MString& command, bool, bool undoEnabled) {
    CommandResult result;
    return run(command, undoEnabled, result);
}

MStatus MGlobal::executeCommand(const MString& command, MString& result, bool, bool undoEnabled) {
    CommandResult output;
    const MStatus status = run(command, undoEnabled, output);
    if (status)
        result = MString(output.text());
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, double& result, bool, bool undoEnabled) {
    CommandResult output;
    MStatus status = run(command, undoEnabled, output);
    if (status)
        status = firstNumber(output, result);
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, int& result, bool, bool undoEnabled) {
    double number = 0.0;
    const MStatus status = executeCommand(command, number, false, undoEnabled);
    if (status)
        result = static_cast<int>(number);
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool, bool undoEnabled) {
    CommandResult output;
    const MStatus status = run(command, undoEnabled, output);
    if (status) {
        result.clear();
        for (const auto& item : output.items())
            result.append(MString(item));
    }
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, MDoubleArray& result, bool, bool undoEnabled) {
    CommandResult output;
    MStatus status = run(command, undoEnabled, output);
    if (!status)
        return status;
    result.clear();
    for (const auto& item : output.items()) {
        double number = 0.0;
        if (!standin::ArgParser::toNumber(item, number))
            return MStatus(MStatus::kInvalidParameter,
                           "the command's result holds '" + item + "', not a number");
        result.append(number);
    }
    return status;
}

bool MGlobal::isUndoing() {
    return standin::UndoQueue::instance().undoing();
}

bool MGlobal::isRedoing() {
    return standin::UndoQueue::instance().redoing();
}

MStatus MGlobal::getActiveSelectionList(MSelectionList& list, bool) {
    list.clear();
    for (const auto& node : standin::Scene::instance().selection())
        list.add(MObject(node));
    return MStatus::kSuccess;
}

MStatus MGlobal::setActiveSelectionList(const MSelectionList& list, ListAdjustment adjustment) {
    auto& selection = standin::Scene::instance().selection();
    if (adjustment == kReplaceList)
        selection.clear();
    for (unsigned int i = 0; i < list.length(); ++i) {
        MObject object;
        list.getDependNode(i, object);
        const NodePtr node = standin::nodeOf(object);
        if (node && node->alive())
            adjust(selection, node, adjustment == kReplaceList ? kAddToList : adjustment);
    }
    return MStatus::kSuccess;
}

MStatus MGlobal::select(const MObject& object, ListAdjustment adjustment) {
    const NodePtr node = standin::nodeOf(object);
    if (!node || !node->alive())
        return MStatus(MStatus::kInvalidParameter, "only nodes in the scene can be selected");
    adjust(standin::Scene::instance().selection(), node, adjustment);
    return MStatus::kSuccess;
}

MStatus MGlobal::select(const MDagPath& path, const MObject&, ListAdjustment adjustment) {
    return select(path.node(), adjustment);
}

MStatus MGlobal::clearSelectionList() {
    standin::Scene::instance().selection().clear();
    return MStatus::kSuccess;
}

MStatus MGlobal::getSelectionListByName(const MString& name, MSelectionList& list) {
    list.clear();
    return list.add(name);
}

MStatus MGlobal::deleteNode(const MObject& node) {
    const NodePtr target = standin::nodeOf(node);
    if (!target || !target->alive() || target == standin::Scene::instance().world())
        return MStatus(MStatus::kInvalidParameter, "only nodes in the scene can be deleted");
    standin::NodeRemoval().remove({target});
    return MStatus::kSuccess;
}

bool MGlobal::isYAxisUp(MStatus* status) {
    if (status)
        *status = MStatus::kSuccess;
    return standin::Scene::instance().yAxisUp();
}

bool MGlobal::isZAxisUp(MStatus* status) {
    return !isYAxisUp(status);
}

MStatus MGlobal::setYAxisUp(bool) {
    standin::Scene::instance().setYAxisUp(true);
    return MStatus::kSuccess;
}

MStatus MGlobal::setZAxisUp(bool) {
    standin::Scene::instance().setYAxisUp(false);
    return MStatus::kSuccess;
}

void MGlobal::displayInfo(const MString& text) {
    standin::Output::info(text.str());
}

void MGlobal::displayWarning(const MString& text) {
    standin::Output::warning(text.str());
}

void MGlobal::displayError(const MString& text) {
    standin::Output::error(text.str());
}
