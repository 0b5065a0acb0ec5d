/*
 * Plays the host: builds and finds nodes, and runs undo brackets whose records end up in a list
 * that can be stepped through both ways. Nodes enter and leave the shared node list by themselves,
 * in their constructor and in destroyMe, so the code here only searches it. An undo record belongs
 * to the adaptor from addUndo on: it waits with the open bracket, moves into an entry of the undo
 * list and is destroyed when that entry is dropped. Brackets may nest, and closing an inner one
 * leaves the list as it is.
 */
#include "ScriptedAdaptor.h"

#include "sdk/CUndo.h"

#include <algorithm>

namespace kiv::mrl::core::test {

ScriptedAdaptor::~ScriptedAdaptor() {
    flushUndoBuffer();
    // Records of a bracket that is still open are in no list entry yet, so the flush above does
    // not reach them.
    destroyRecords(openRecords);
    // destroyMe may only take back one handed-out reference or clear the node's unbound flag and
    // leave the node listed, so the last node is asked again until the list is empty.
    while (!nodes.empty()) {
        nodes.back()->destroyMe();
    }
}

// A tool's node is named after its instance in the scene, as the host does it.
ScriptedNode* ScriptedAdaptor::addNode(ScriptedNode::Kind kind, CInterface* owner,
                                       const std::string& nodeName, CNode* parent) {
    // The constructor adds the node to the adaptor's node list, so nothing is pushed here.
    auto* node = new ScriptedNode(*this, kind, owner, nodeName, static_cast<ScriptedNode*>(parent));
    if (owner && !owner->getOwnerName().empty()) {
        node->setObjectName(owner->getOwnerName() + "_" + nodeName);
    }
    return node;
}

bool ScriptedAdaptor::refuses(const std::string& nodeName) const {
    return std::find(refusedNodes.begin(), refusedNodes.end(), nodeName) != refusedNodes.end();
}

CNode* ScriptedAdaptor::createCamera(CInterface* owner, const std::string& nodeName, CNode* parent,
                                     CInterface::Callback*) {
    calls.push_back("createCamera " + nodeName);
    // The call is logged before the refusal, so a test sees the attempt even when it gets null.
    if (refuses(nodeName)) {
        return nullptr;
    }
    return addNode(ScriptedNode::Kind::Camera, owner, nodeName, parent);
}

CNode* ScriptedAdaptor::createHelper(CInterface* owner, const std::string& nodeName, CNode* parent,
                                     const util::CMesh& mesh, CInterface::Callback*) {
    calls.push_back("createHelper " + nodeName);
    if (refuses(nodeName)) {
        return nullptr;
    }
    ScriptedNode* node = addNode(ScriptedNode::Kind::Helper, owner, nodeName, parent);
    node->mesh = mesh;
    return node;
}

CNode* ScriptedAdaptor::createMesh(CInterface* owner, const std::string& nodeName, CNode* parent,
                                   const util::CMesh& mesh) {
    calls.push_back("createMesh " + nodeName);
    ScriptedNode* node = addNode(ScriptedNode::Kind::Mesh, owner, nodeName, parent);
    node->mesh = mesh;
    return node;
}

CNode* ScriptedAdaptor::getNode(CInterface* owner, const std::string& nodeName) {
    for (ScriptedNode* node : nodes) {
        if (node->getOwner() == owner && node->getNodeName() == nodeName) {
            return node;
        }
    }
    return nullptr;
}

int ScriptedAdaptor::tagNode(CInterface*) {
    calls.push_back("tagNode");
    return 0;
}

void ScriptedAdaptor::getNodeList(CInterface* owner, const util::ReturnValue<std::vector<CoreNode*>>& out) {
    std::vector<CoreNode*> owned;
    for (ScriptedNode* node : nodes) {
        if (node->getOwner() == owner) {
            owned.push_back(node);
        }
    }
    out = owned;
}

void ScriptedAdaptor::getNodeList(const util::ReturnValue<std::vector<CoreNode*>>& out) {
    std::vector<CoreNode*> owned;
    for (ScriptedNode* node : nodes) {
        if (node->getOwner()) {
            owned.push_back(node);
        }
    }
    out = owned;
}

// A saved node is found by the object name its tool gave it, "<tool name>_<node name>".
void ScriptedAdaptor::acquireNodes(const std::string& toolName, const util::xml::Element& nodeInformation,
                                   const util::ReturnValue<std::vector<CoreNode*>>& out) {
    calls.push_back("acquireNodes " + toolName);
    std::vector<CoreNode*> found;
    for (int index = 0; index < nodeInformation.findCount("node"); ++index) {
        const std::string objectName =
            toolName + "_" + nodeInformation.find("node", index).getAttribute("name");
        const auto match = std::find_if(nodes.begin(), nodes.end(), [&](ScriptedNode* node) {
            return node->getObjectName() == objectName;
        });
        // A missing node leaves a null in its place, so the result has one slot per node element,
        // in the same order.
        found.push_back(match == nodes.end() ? nullptr : *match);
        if (match != nodes.end()) {
            // Two elements naming the same node add it twice, and it then takes two destroyMe
            // calls to give it back.
            handedOut.push_back(*match);
        }
    }
    out = found;
}

void ScriptedAdaptor::mergeFromFile(const std::string& file,
                                    const util::ReturnValue<std::vector<CoreNode*>>& out) {
    calls.push_back("mergeFromFile " + file);
    out = std::vector<CoreNode*>();
}

int ScriptedAdaptor::beginUndo(const std::string& label) {
    openLabels.push_back(label);
    return 0;
}

// Takes ownership in either case: a refused record is destroyed here, so the caller must not touch
// it after a result of 1.
int ScriptedAdaptor::addUndo(CUndo* record) {
    if (!isAcceptingUndo()) {
        record->destroyMe();
        return 1;
    }
    openRecords.push_back(record);
    return 0;
}

int ScriptedAdaptor::acceptUndo() {
    closeBracket();
    return 0;
}

int ScriptedAdaptor::cancelUndo() {
    // The flag outlives an inner bracket, so a cancel at any depth discards all the records once
    // the outermost bracket closes.
    cancelled = true;
    closeBracket();
    return 0;
}

void ScriptedAdaptor::closeBracket() {
    if (openLabels.size() > 1) {
        openLabels.pop_back();
        return;
    }
    const std::string label = openLabels.empty() ? std::string() : openLabels.front();
    openLabels.clear();
    if (cancelled) {
        destroyRecords(openRecords);
        cancelled = false;
        return;
    }
    // With three entries and undoPosition 1, entries 1 and 2 are destroyed and cut off, and the
    // new one lands at index 1 with undoPosition 2. The records go first because shrinking the
    // list drops only their pointers.
    for (std::size_t i = undoPosition; i < undoList.size(); ++i) {
        destroyRecords(undoList[i].records);
    }
    undoList.resize(undoPosition);
    undoList.push_back(UndoEntry{label, openRecords});
    // The new entry holds the pointers now, so they are cleared here without being destroyed.
    openRecords.clear();
    undoPosition = undoList.size();
}

int ScriptedAdaptor::undo() {
    if (undoPosition == 0) {
        return 1;
    }
    std::vector<CUndo*>& records = undoList[--undoPosition].records;
    // Records are undone last to first, so each one meets the state it left behind; redo runs them
    // first to last.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        (*record)->undo(true);
    }
    return 0;
}

int ScriptedAdaptor::redo() {
    if (undoPosition == undoList.size()) {
        return 1;
    }
    for (CUndo* record : undoList[undoPosition++].records) {
        record->redo();
    }
    return 0;
}

void ScriptedAdaptor::setTime(double newTime) {
    calls.push_back("setTime " + std::to_string(newTime));
    // A negative time is logged but leaves the current time alone.
    if (newTime >= 0) {
        time = newTime;
    }
}

int ScriptedAdaptor::prepareDirectRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) {
    // The log holds the count before filtering: three tools with one unrecordable log 3 and come
    // back as two.
    calls.push_back("prepareDirectRecording " + std::to_string(tools->size()));
    std::vector<CInterface*> kept;
    for (CInterface* tool : *tools) {
        if (std::find(unrecordable.begin(), unrecordable.end(), tool) == unrecordable.end()) {
            kept.push_back(tool);
        }
    }
    tools = kept;
    return 0;
}

int ScriptedAdaptor::prepareCacheRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) {
    calls.push_back("prepareCacheRecording " + std::to_string(tools->size()));
    return 0;
}

int ScriptedAdaptor::stopRecording() {
    calls.push_back("stopRecording");
    return 0;
}

int ScriptedAdaptor::flushUndoBuffer() {
    for (UndoEntry& entry : undoList) {
        destroyRecords(entry.records);
    }
    undoList.clear();
    undoPosition = 0;
    return 0;
}

int ScriptedAdaptor::getConfigurationDlgData(const util::ReturnValue<util::xml::Element>& out) {
    out = util::xml::Element();
    return 0;
}

int ScriptedAdaptor::standardMessageBox(const std::string& title, const std::string& text) {
    calls.push_back("standardMessageBox " + title + ": " + text);
    return 0;
}

void ScriptedAdaptor::destroyRecords(std::vector<CUndo*>& records) {
    for (CUndo* record : records) {
        record->destroyMe();
    }
    records.clear();
}

} // namespace kiv::mrl::core::test
