/*
 * Opens, loads and saves scenes for the storage tests and turns what is left into plain strings
 * that can be compared exactly. A load runs while a driver answers the message boxes, whose texts
 * end up in warnings. Scene queries walk all dependency nodes, and tool queries go through the
 * core's instance tree. Opening and loading are separate steps, so a test can change the scene in
 * between.
 */
#include "StorageFixture.h"

#include "ToolTreeShape.h"
#include "gui/ModalDriver.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/nodes/CMayaNode.h"

#include "runtime/CoreImplementation.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MSelectionList.h>

#include <QAbstractButton>
#include <QMessageBox>

namespace kiv::mrl::adaptor::maya::test {

std::string StorageFixture::fixture(const std::string& name) {
    return std::string(STORAGE_FIXTURES) + "/" + name;
}

void StorageFixture::openAndLoad(const std::string& path) {
    // The last argument forces the open, so unsaved changes in the current scene do not stop it. A
    // failed assertion leaves only this function, and the calling test runs on.
    ASSERT_TRUE(MFileIO::open(MString(path.c_str()), nullptr, true)) << path;
    loadAnsweringWarnings();
    UtilityManager::instance()->StorageCleanup();
}

bool StorageFixture::loadAnsweringWarnings() {
    // Keeps the texts of the latest load only.
    warnings.clear();
    // Needs a name: a temporary would be destroyed at the end of this statement, before Load shows
    // its first box. The text is stored before the first button is clicked, and other widgets are
    // left alone.
    const gui::testkind::ModalDriver reader(gui::testkind::ModalDriver::Target::Modal,
                                            [this](QWidget* shown) {
                                                if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                                                    warnings.push_back(box->text().toStdString());
                                                    box->buttons().front()->click();
                                                }
                                                return false;
                                            });
    return UtilityManager::instance()->Load();
}

void StorageFixture::afterSave() {
    UtilityManager::instance()->StorageCleanup();
    adaptor().untagNodes();
}

std::vector<std::string> StorageFixture::bindings() {
    std::vector<std::string> lines;
    for (const CMayaNode* node : adaptor().getRegisteredNodes()) {
        // A node without an owner is listed with "-" in place of the tool's name.
        lines.push_back((node->getOwner() ? node->getOwner()->getOwnerName() : "-") + " " +
                        node->getNodeName() + " " + node->getPath().fullPathName().asChar());
    }
    return lines;
}

std::vector<std::string> StorageFixture::taggedNodes() {
    std::vector<std::string> names;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MFnDependencyNode node(iterator.item());
        // The presence of the attribute counts, whatever its text, so a node with an emptied tag
        // would still be listed.
        if (node.hasAttribute("VXK_tag")) {
            names.emplace_back(node.name().asChar());
        }
    }
    return names;
}

std::vector<std::string> StorageFixture::nodesOfType(const std::string& type) {
    std::vector<std::string> names;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MFnDependencyNode node(iterator.item());
        if (node.typeName().asChar() == type) {
            names.emplace_back(node.name().asChar());
        }
    }
    return names;
}

MObject StorageFixture::nodeNamed(const std::string& name) {
    MSelectionList list;
    MObject node;
    list.add(MString(name.c_str()));
    // For a name that is not in the scene neither call fills the node, and the caller gets a null
    // MObject.
    list.getDependNode(0, node);
    return node;
}

std::string StorageFixture::toolTree() {
    const core::InstanceReference* root = core::CoreImplementation::instance()->getRoot();
    // Without a root the result is the empty string.
    return root ? core::test::toolTreeShape(*root) : std::string();
}

namespace {

// Searches depth first: a child's own label, then everything below it, then the next sibling. The
// starting node itself is not compared, and null means that no tool has the name.
core::InstanceReference* findTool(core::InstanceReference& node, const std::string& name) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        core::InstanceReference* child = node.getChild(index);
        if (child->getLabel() == name) {
            return child;
        }
        if (core::InstanceReference* found = findTool(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

std::string StorageFixture::createTool(const std::string& type, const std::string& parent) {
    core::CoreImplementation& core = *core::CoreImplementation::instance();
    // A named parent needs an existing root to search from. A name that is not found gives null,
    // the same value as no parent at all.
    core::InstanceReference* below = parent.empty() ? nullptr : findTool(*core.getRoot(), parent);
    core::InstanceReference* created = core.createInstance(type, "", below);
    // The label is the one the core gave, such as Probe_01 for the first Probe, and callers use it
    // as the parent of further tools. An empty string means that nothing was created.
    return created ? created->getLabel() : std::string();
}

} // namespace kiv::mrl::adaptor::maya::test
