// Tools that own scene nodes travel in a tag on those nodes, written just before the host saves and
// read back after a scene is opened, imported or referenced.
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/storage/GatheredState.h"
#include "adaptors/maya/storage/NodeTag.h"
#include "adaptors/maya/storage/ScenePaths.h"

#include "runtime/CoreInterface.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "sdk/ExtensionCode.h"
#include "templates/Template.h"

#include "kiv/gui/component/WarningBox.h"

#include <maya/MFnDagNode.h>
#include <maya/MItDependencyNodes.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace kiv::mrl::adaptor::maya {

namespace {

using util::xml::Element;

bool ownsNodes(const core::InstanceReference& node) {
    std::vector<core::CoreNode*> owned;
    MayaAdaptorInterface::instance()->getNodeList(node.getInstance(),
                                                  util::ReturnValue<std::vector<core::CoreNode*>>(owned));
    return !owned.empty();
}

bool subtreeOwnsNodes(const core::InstanceReference& node) {
    if (ownsNodes(node)) {
        return true;
    }
    for (int index = 0; index < node.getChildCount(); ++index) {
        if (subtreeOwnsNodes(*node.getChild(index))) {
            return true;
        }
    }
    return false;
}

// The tool's own "masternode" record: the last one its extension makes.
void appendOwnRecord(core::InstanceReference& node, Element& records) {
    Element made = util::xml::Tag("masternodes");
    node.getInstance()->execute(ExtensionCode::MasterNode, &made);
    if (!made.children.empty()) {
        records << made[static_cast<int>(made.children.size()) - 1];
    }
}

void appendSubtreeRecords(core::InstanceReference& node, Element& records) {
    appendOwnRecord(node, records);
    for (int index = 0; index < node.getChildCount(); ++index) {
        appendSubtreeRecords(*node.getChild(index), records);
    }
}

// Nodeless subtrees below a tool that owns nodes, or below the nodeless tools above it, are in no
// top-level tree of the storage node and carry no tag of their own: the tool's first tag carries
// their records too, each naming its parent, so that gathering nests them back.
void appendNodelessDescendants(CInterface* tool, Element& records) {
    auto* instance = dynamic_cast<core::Instance*>(tool);
    core::InstanceReference* carried = instance ? instance->getReference() : nullptr;
    while (carried && carried->getInstance()) {
        for (int index = 0; index < carried->getChildCount(); ++index) {
            core::InstanceReference& child = *carried->getChild(index);
            if (child.getInstance() && !subtreeOwnsNodes(child)) {
                appendSubtreeRecords(child, records);
            }
        }
        core::InstanceReference* parent = carried->getParent();
        carried =
            parent && parent->getInstance() && parent->getParent() && !ownsNodes(*parent) ? parent : nullptr;
    }
}

// A snapshot node for a node that carried a tag; null for a node outside the DAG.
CMayaNode* snapshotNodeAt(const MObject& node) {
    MDagPath path;
    const bool found = node.hasFn(MFn::kDagNode) && MFnDagNode(node).getPath(path) == MStatus::kSuccess;
    return found ? new CMayaNode(nullptr, path) : nullptr;
}

// The index of the last "node" entry named objectName; -1 when none is.
int lastEntryNamed(const Element& nodeInformation, const std::string& objectName) {
    for (int index = nodeInformation.findCount("node"); index-- > 0;) {
        if (nodeInformation.find("node", index).getAttribute("name") == objectName) {
            return index;
        }
    }
    return -1;
}

void replace(core::CoreNode*& entry, core::CoreNode* found) {
    if (entry) {
        entry->destroyMe();
    }
    entry = found;
}

} // namespace

void MayaAdaptorInterface::tagNodes() {
    std::set<CInterface*> tagged;
    const std::vector<CMayaNode*> registered = nodes;
    for (CMayaNode* node : registered) {
        CInterface* tool = node->getOwner();
        if (tool && tagged.insert(tool).second) {
            tagNode(tool);
        }
    }
}

int MayaAdaptorInterface::tagNode(CInterface* tool) {
    bool first = true;
    const std::vector<CMayaNode*> registered = nodes;
    for (CMayaNode* node : registered) {
        if (!tool || node->getOwner() != tool || node->isSnapshot()) {
            continue;
        }
        Element tag = util::xml::Tag("VXK_tag");
        tag << util::xml::TagWithData("name", tool->getOwnerName());
        tag << util::xml::TagWithData("objectname", node->getNodeName());
        if (first) {
            first = false;
            Element records = util::xml::Tag("masternodes");
            tool->execute(ExtensionCode::MasterNode, &records);
            if (records.children.empty()) {
                noteSceneEdit();
                return 0;
            }
            appendNodelessDescendants(tool, records);
            for (const auto& record : records.children) {
                tag << *record;
            }
        }
        writeTag(node->getPath().node(), tag);
    }
    noteSceneEdit();
    return 0;
}

void MayaAdaptorInterface::untagNodes() {
    for (const CMayaNode* node : nodes) {
        removeTag(node->getPath().node());
    }
    noteSceneEdit();
}

void MayaAdaptorInterface::gatherInstances(const std::vector<Element>& storedTools) {
    gatheredTags.clear();
    restoringTools.clear();
    std::vector<Element> entries;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MObject node = iterator.item();
        if (tagPlug(node).isNull()) {
            continue;
        }
        Element tag = readTag(node);
        for (int index = 0; index < tag.findCount("masternode"); ++index) {
            entries.push_back(tag.find("masternode", index));
        }
        if (!tag.value.empty() || !tag.children.empty()) {
            gatheredTags.push_back({node, std::move(tag)});
        }
    }
    // A scene without tagged tools opens no undo bracket.
    const Element state = stateFromMasterEntries(std::move(entries), storedTools);
    if (!state.children.empty()) {
        gatheringTags = true;
        core::CoreInterface::cip()->addState(state);
        gatheringTags = false;
    }
    reportUnclaimedNodes();
    for (const GatheredTag& record : gatheredTags) {
        removeTag(record.node);
    }
    gatheredTags.clear();
    restoringTools.clear();
    noteSceneEdit();
}

void MayaAdaptorInterface::reportUnclaimedNodes() {
    std::string unclaimed;
    std::set<std::string> unreadable;
    for (const GatheredTag& record : gatheredTags) {
        const bool claimed = std::any_of(nodes.begin(), nodes.end(), [&record](const CMayaNode* node) {
            return node->getPath().node() == record.node;
        });
        if (claimed) {
            continue;
        }
        const std::string& tool = record.tag.find("name").getText();
        // A node is listed with the tool it was saved with, when its tag names one.
        unclaimed += std::string(MFnDependencyNode(record.node).name().asChar()) +
                     (tool.empty() ? std::string() : " (tool " + tool + ")") + "\n";
        if (!tool.empty() && restoringTools.count(tool) == 0 && unreadable.insert(tool).second) {
            core::Template::tellUnreadable(tool);
        }
    }
    if (!unclaimed.empty()) {
        const gui::component::WarningBox box(
            QStringLiteral("Gather error"),
            QString::fromStdString("Some nodes were found belonging to Vexlo Marlune, but they were never "
                                   "claimed. \n The following nodes were left out:\n\n" +
                                   unclaimed));
    }
}

void MayaAdaptorInterface::acquireNodes(const std::string& toolName, const Element& nodeInformation,
                                        const util::ReturnValue<std::vector<core::CoreNode*>>& out) {
    restoringTools.insert(toolName);
    const int count = nodeInformation.findCount("node");
    std::vector<core::CoreNode*> found(static_cast<std::size_t>(count), nullptr);
    for (int index = 0; index < count; ++index) {
        const std::string& wanted = nodeInformation.find("node", index).getAttribute("name");
        for (const GatheredTag& record : gatheredTags) {
            if (record.tag.find("name").getText() == toolName &&
                record.tag.find("objectname").getText() == wanted) {
                replace(found[static_cast<std::size_t>(index)], snapshotNodeAt(record.node));
            }
        }
    }
    // Outside a gathering the tags are read from the scene; within one, those gathered hold them
    // all, and reading every node's tag again for each tool would cost a walk of the scene each.
    for (MItDependencyNodes iterator; !gatheringTags && !iterator.isDone(); iterator.next()) {
        const MObject node = iterator.item();
        if (tagPlug(node).isNull()) {
            continue;
        }
        const Element tag = readTag(node);
        if (tag.find("name").getText() != toolName) {
            continue;
        }
        const int entry = lastEntryNamed(nodeInformation, tag.find("objectname").getText());
        if (entry >= 0 && !found[static_cast<std::size_t>(entry)]) {
            found[static_cast<std::size_t>(entry)] = snapshotNodeAt(node);
        }
    }
    for (int index = 0; index < count; ++index) {
        const Element& entry = nodeInformation.find("node", index);
        if (!found[static_cast<std::size_t>(index)] && entry.findCount("UID") > 0) {
            found[static_cast<std::size_t>(index)] = acquireNodeByUID(entry.find("UID"));
        }
    }
    out = found;
}

CMayaNode* MayaAdaptorInterface::acquireNodeByUID(const Element& uid) {
    std::istringstream text(uid.children.empty() ? std::string() : uid[0].value);
    std::string wanted;
    text >> wanted;
    MDagPath path;
    return findByFullPath(wanted, path) ? new CMayaNode(nullptr, path) : nullptr;
}

} // namespace kiv::mrl::adaptor::maya
