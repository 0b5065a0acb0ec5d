/*
 * Grows, lists and tears down the tree of tool nodes under a single root. A tool is created either
 * by name through the LibraryManager or from XML through a short-lived Template. Both ways attach
 * the nodes first, then send the after-create event, then redraw the tree, all inside one undo
 * bracket of the adaptor. When no parent is given the root stands in, so initSubSystem has to run
 * before such calls.
 */
#include "runtime/InstanceManager.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "templates/Template.h"

namespace kiv::mrl::core {

namespace {

// A node shown undetermined stands for its own saved state.
bool isTicked(const InstanceReference& node) {
    return node.getEffectiveFlag(InstanceReference::recordColumn) == InstanceReference::ticked;
}

// A single tool element stands for a document holding it.
util::xml::Element documentOf(const util::xml::Element& element) {
    if (element == "VXK" || element == "mrl") {
        return element;
    }
    // The wrapper lets the caller search for VXK_Plugin children in the same way for both forms.
    util::xml::Element document = util::xml::Tag("mrl");
    document << element;
    return document;
}

} // namespace

InstanceManager::InstanceManager(CoreImplementation* core) : CoreSubSystem(core) {}

// The tree goes first, and the library manager then destroys the instances that are left.
InstanceManager::~InstanceManager() {
    destroyInstanceTree();
    LibraryManager::instance()->destroyAllInstances();
}

void InstanceManager::initSubSystem() {
    if (Tool* group = LibraryManager::instance()->getTool("Group")) {
        root = group->createInstance("root");
    }
}

InstanceReference* InstanceManager::createInstance(const std::string& toolName,
                                                   const std::string& instanceName,
                                                   InstanceReference* parent) {
    AdaptorInterface* adaptor = AdaptorManager::adaptorInterface;
    adaptor->beginUndo("Creating instance");
    Tool* tool = LibraryManager::instance()->getTool(toolName);
    InstanceReference* place = parent ? parent : root;
    // Without a tool or a place nothing is created, so no node is left unattached.
    InstanceReference* node = tool && place ? tool->createInstance(instanceName) : nullptr;
    if (!node) {
        adaptor->cancelUndo();
        return nullptr;
    }
    // Attached before the event, so that the tool can already find its parent and siblings when it
    // hears of its creation.
    place->insertAt(node, -1);
    node->sendAfterCreateEvent();
    redrawToolTree();
    adaptor->acceptUndo();
    return node;
}

// Every tool of the document is attached before any hears that its hierarchy was created.
InstanceReference* InstanceManager::createInstance(const util::xml::Element& element,
                                                   InstanceReference* parent) {
    AdaptorInterface* adaptor = AdaptorManager::adaptorInterface;
    adaptor->beginUndo("Creating instance");
    const util::xml::Element document = documentOf(element);
    InstanceReference* place = parent ? parent : root;
    std::vector<InstanceReference*> created;
    for (int index = 0; place && index < document.findCount("VXK_Plugin"); ++index) {
        const util::xml::Element& plugin = document.find("VXK_Plugin", index);
        Template* layout = Template::instanciate(nullptr, plugin, plugin.getAttribute("path"));
        if (!layout) {
            continue;
        }
        InstanceReference* node = layout->createInstance("");
        // The template is needed only to make the node, and is destroyed even when that gave null.
        layout->destroyMe();
        if (node) {
            created.push_back(node);
            place->insertAt(node, -1);
        }
    }
    for (InstanceReference* node : created) {
        node->sendAfterCreateEvent();
    }
    redrawToolTree();
    adaptor->acceptUndo();
    return created.empty() ? nullptr : created.front();
}

std::vector<Instance*> InstanceManager::getInstanceList(bool onlyTicked) const {
    return root ? getInstanceList(root, onlyTicked) : std::vector<Instance*>();
}

std::vector<Instance*> InstanceManager::getInstanceList(const InstanceReference* node,
                                                        bool onlyTicked) const {
    std::vector<Instance*> list;
    appendInstanceList(node, onlyTicked, list);
    return list;
}

// An unticked node is left out, but its children are still visited: a ticked tool below an
// unticked group is listed.
void InstanceManager::appendInstanceList(const InstanceReference* node, bool onlyTicked,
                                         std::vector<Instance*>& list) const {
    for (int index = 0; index < node->getChildCount(); ++index) {
        const InstanceReference* child = node->getChild(index);
        if (!onlyTicked || isTicked(*child)) {
            list.push_back(child->getInstance());
        }
        appendInstanceList(child, onlyTicked, list);
    }
}

void InstanceManager::redrawToolTree() {
    if (CoreImplementation* core = cip()) {
        core->getMainDlg().updateTree();
    }
}

// root is cleared before the destruction starts, so getRoot gives null while the nodes go. A
// repeated call, such as the destructor's after an explicit one, does nothing.
void InstanceManager::destroyInstanceTree() {
    if (root) {
        InstanceReference* tree = root;
        root = nullptr;
        tree->destroyMe();
    }
}

} // namespace kiv::mrl::core
