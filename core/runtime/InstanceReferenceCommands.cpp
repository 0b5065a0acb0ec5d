/*
 * Carries out the tool tree's menu: getPopupMenu gives each item an id, and onMenuEvent turns the
 * chosen id back into a command on the node. Deleting works from the leaves up and hands each
 * detached node to an undo record. Cloning goes through the saved form: the node's template builds
 * new tools, then source and copy subtrees are listed in the same pre-order, so that equal
 * positions pair a source with its copy. Scene nodes are matched by name within such a pair, and
 * the user's objects around them are copied last. Scene objects got through an acquire call go
 * back to the node that lent them.
 */
#include "runtime/InstanceReferenceCommands.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/CoreNode.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceDeleteRestore.h"
#include "runtime/LibraryManager.h"
#include "runtime/TemplateFile.h"
#include "runtime/Tool.h"
#include "windows/InterfaceOf.h"
#include "windows/MainDlg.h"
#include "windows/MainWindowIds.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/ReturnValue.h"

#include <algorithm>
#include <string>

namespace kiv::mrl::core {

namespace {

AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

CoreImplementation& core() {
    return *CoreImplementation::instance();
}

// Without instance the list is empty, so callers can loop over the result unchecked.
std::vector<CoreNode*> sceneNodesOf(Instance* instance) {
    std::vector<CoreNode*> nodes;
    if (instance) {
        adaptor()->getNodeList(instance, util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    return nodes;
}

// Whether the scene node belongs to the tool of one of the tree nodes.
bool belongsTo(const std::vector<const InstanceReference*>& references, const CNode* node) {
    const CInterface* owner = static_cast<const CoreNode*>(node)->getOwner();
    // An object without owner belongs to no tool; testing this first also keeps it from matching a
    // tree node whose instance is null.
    return owner &&
           std::any_of(references.begin(), references.end(), [owner](const InstanceReference* reference) {
               return static_cast<const CInterface*>(reference->getInstance()) == owner;
           });
}

// The copy hangs below the scene object the source hangs below, unless that is one of the
// cloned tools' own nodes, and receives copies of the user's objects below the source.
void placeLikeSource(const std::vector<const InstanceReference*>& sources, CoreNode* source, CoreNode* copy) {
    if (CNode* parent = source->acquireParent()) {
        // A parent among the cloned tools is passed over, because setting it would pull the copy
        // below the source's node and away from the copied tools.
        if (!belongsTo(sources, parent)) {
            copy->setParent(static_cast<CoreNode*>(parent));
        }
        source->release(parent);
    }
    // Done for a source without parent too, since objects can hang below it all the same.
    cloneChildren(sources, source, copy);
}

// The copies were made from the sources' XML and so carry the sources' names as template names;
// the host would find a source's name on a copy and never a copy's own name.
void forgetTemplateNames(const std::vector<const InstanceReference*>& copies) {
    for (const InstanceReference* copy : copies) {
        if (Instance* instance = copy->getInstance()) {
            instance->hasTemplateName = false;
        }
    }
}

// The menu numbers its items by position in this list and newToolCommand looks the position up in
// it again, so both must ask with the same arguments or an item would create another tool than its
// label says.
std::vector<Tool*> newToolList() {
    return LibraryManager::instance()->getToolList(true, false);
}

void openManualPage(const InstanceReference& node) {
    const Instance* instance = node.getInstance();
    if (!instance || !instance->getTool()) {
        return;
    }
    instance->getTool()->openManualPage();
}

void deleteCommand(InstanceReference& node) {
    adaptor()->beginUndo("Delete tool");
    // For the tree root the bracket closes with nothing done; InstanceReferenceCommands::deleteMe
    // would spare the root but take its nested tools.
    if (&node != core().getRoot()) {
        node.deleteMe(true);
    }
    adaptor()->acceptUndo();
}

void newToolCommand(InstanceReference& node, int position) {
    const std::vector<Tool*> tools = newToolList();
    // The list is fetched anew after the menu was built, so the position may lie past its end:
    // position 5 with five tools is ignored.
    if (position < 0 || position >= static_cast<int>(tools.size())) {
        return;
    }
    core().getMainDlg().createProduct(tools[static_cast<std::size_t>(position)]->getName(), &node);
}

// The new name is given in place, in the main window's tool tree.
void renameCommand(InstanceReference& node) {
    gui::Component* window = core().getMainDlgComponent();
    gui::Component* view = window ? window->find(MainWindowId::toolTree) : nullptr;
    if (auto* tree = interfaceOf<gui::componentinterface::Tree>(view)) {
        tree->editNode(&node);
    }
}

} // namespace

void InstanceReferenceCommands::deleteMe(InstanceReference& node, bool withChildren) {
    // Tested before beginUndo, so that the early return leaves no bracket open.
    if (!node.isAlive()) {
        return;
    }
    adaptor()->beginUndo("Delete Vexlo Tool");
    // Counting down matters because each deletion removes the child from the list. With children
    // A, B and C, counting up would delete A, then find C at index 1 and miss B. Undo, stepping
    // the records backwards, puts back A, B, C, so each stored index fits when it is used.
    for (int index = node.getChildCount() - 1; index >= 0; --index) {
        if (InstanceReference* child = node.getChild(index)) {
            deleteMe(*child, withChildren);
        }
    }
    if (InstanceReference* parent = node.getParent()) {
        // Read while the parent still lists the node; the record needs it to put the node back.
        const int index = node.getMyIndex();
        node.setAliveFlag(false);
        *parent >> &node;
        auto* record = new InstanceReferenceDeleteRestore(&node, parent, index);
        node.getInstance()->deleteMe(withChildren);
        // Last: a host that keeps no undo destroys the record, and with it the node, right away.
        adaptor()->addUndo(record);
    }
    adaptor()->acceptUndo();
}

InstanceReference* InstanceReferenceCommands::clone(const InstanceReference& node) {
    InstanceReference* parent = node.getParent();
    if (!parent) {
        return nullptr;
    }
    // Flags 0 write the nested tools but no "savedata", so the reader takes the copies for new
    // tools that create their own scene nodes.
    InstanceReference* copy = core().createInstance(node.getTemplate(0), parent);
    if (!copy) {
        return nullptr;
    }
    std::vector<const InstanceReference*> sources;
    std::vector<const InstanceReference*> copies;
    getReferencesOnChildren(&node, sources);
    getReferencesOnChildren(copy, copies);
    forgetTemplateNames(copies);
    for (const InstanceReference* copied : copies) {
        for (CoreNode* sceneNode : sceneNodesOf(copied->getInstance())) {
            CoreNode* source = getMatchingNode(sources, copies, sceneNode);
            // The first scene node without counterpart ends the placing; the nodes after it stay
            // as their tools created them, and the copy is still returned.
            if (!source) {
                return copy;
            }
            placeLikeSource(sources, source, sceneNode);
        }
    }
    return copy;
}

InstanceReference* InstanceReferenceCommands::cloneTool(const InstanceReference& node) {
    // The bracket must be open before clone runs, as a tree node records its own creation only
    // inside one.
    adaptor()->beginUndo("Clone tool");
    InstanceReference* copy = node.clone();
    if (copy) {
        // An index out of range appends, so -1 makes the copy the last child.
        copy->getParent()->insertAt(copy, -1);
    }
    adaptor()->acceptUndo();
    return copy;
}

CoreNode* InstanceReferenceCommands::getMatchingNode(const std::vector<const InstanceReference*>& sources,
                                                     const std::vector<const InstanceReference*>& copies,
                                                     const CoreNode* node) {
    // The shorter list bounds the index into both, should the copy hold fewer tools than the
    // source.
    const std::size_t count = std::min(sources.size(), copies.size());
    for (std::size_t position = 0; position < count; ++position) {
        // The owner tells which copy the node came from: a node "Cube" owned by the instance of
        // copies[1] is looked up as "Cube" among the nodes of sources[1].
        if (node->getOwner() == static_cast<const CInterface*>(copies[position]->getInstance())) {
            return static_cast<CoreNode*>(
                adaptor()->getNode(sources[position]->getInstance(), node->getNodeName()));
        }
    }
    return nullptr;
}

util::xml::Element InstanceReferenceCommands::getPopupMenu() {
    util::xml::Element menu = util::xml::Tag("popup");
    // Items appear in the order given here, not by id: Rename (7) stands before Clone (4).
    const std::pair<int, const char*> items[] = {{Configure, "Configure"},
                                                 {InputSettings, "Input Settings"},
                                                 {HelpDocumentation, "Help documentation"},
                                                 {Rename, "Rename"},
                                                 {Clone, "Clone"},
                                                 {Delete, "Delete"}};
    for (const auto& [id, label] : items) {
        util::xml::Element item = util::xml::Tag("item");
        item.setAttribute("id", std::to_string(id));
        item.setAttribute("label", label);
        menu << item;
    }
    menu << util::xml::Tag("separator");
    util::xml::Element browse = util::xml::Tag("item");
    browse.setAttribute("id", std::to_string(Browse));
    browse.setAttribute("label", "Browse...");
    menu << browse;
    util::xml::Element newTool = util::xml::Tag("popup");
    newTool.setAttribute("label", "New tool");
    const std::vector<Tool*> tools = newToolList();
    for (std::size_t position = 0; position < tools.size(); ++position) {
        // Hidden tools get no item but keep their position, so the ids can have gaps: with the
        // second of three tools hidden, the items are 1000 and 1002.
        if (!tools[position]->isVisible()) {
            continue;
        }
        util::xml::Element item = util::xml::Tag("item");
        item.setAttribute("id", std::to_string(firstNewTool + static_cast<int>(position)));
        item.setAttribute("label", tools[position]->getName());
        newTool << item;
    }
    menu << newTool;
    return menu;
}

void InstanceReferenceCommands::onMenuEvent(InstanceReference& node, int id) {
    switch (id) {
    case Configure:
        core().getMainDlg().openConfigWindow(&node);
        break;
    case InputSettings:
        if (Instance* instance = node.getInstance()) {
            instance->openInputConfigDlg();
        }
        break;
    case HelpDocumentation:
        openManualPage(node);
        break;
    case Clone:
        cloneTool(node);
        break;
    case Delete:
        deleteCommand(node);
        break;
    case Browse:
        browseTemplate(&node);
        break;
    case Rename:
        renameCommand(node);
        break;
    default:
        // Id 1004 becomes position 4; an unknown id below 1000 does nothing.
        if (id >= firstNewTool) {
            newToolCommand(node, id - firstNewTool);
        }
        break;
    }
}

void cloneChildren(const std::vector<const InstanceReference*>& sources, CoreNode* source, CoreNode* target) {
    for (int index = 0; index < source->getChildren(); ++index) {
        CNode* child = source->acquireChild(index);
        if (!child) {
            continue;
        }
        // A tool's own node is skipped with all that hangs below it; clone copies the user's
        // objects there when it reaches the copy of that node.
        if (!belongsTo(sources, child)) {
            if (CoreNode* duplicate = static_cast<CoreNode*>(child)->clone(false)) {
                duplicate->setParent(target);
                // Recursing by hand applies the ownership test at every depth, so a tool's node
                // below a user's object is left out too.
                cloneChildren(sources, static_cast<CoreNode*>(child), duplicate);
                target->release(duplicate);
            }
        }
        // Reached for skipped children as well, since they were acquired like the others.
        source->release(child);
    }
}

// A node comes before its children: A with children B and C, and D below B, gives A, B, D, C.
void getReferencesOnChildren(const InstanceReference* node, std::vector<const InstanceReference*>& list) {
    list.push_back(node);
    for (int index = 0; index < node->getChildCount(); ++index) {
        getReferencesOnChildren(node->getChild(index), list);
    }
}

} // namespace kiv::mrl::core
