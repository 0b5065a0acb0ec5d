#pragma once

#include "runtime/CoreSubSystem.h"

#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::mrl::core {

class Instance;
class InstanceReference;

// The core subsystem that owns the tool tree: one root node, an instance of the hidden "Group"
// tool named "root", with a node per live tool below it. It creates tools by name and lists the
// instances of the tree.
class InstanceManager : public CoreSubSystem {
public:
    explicit InstanceManager(CoreImplementation* core);
    // Destroys the tree and every instance still alive outside it.
    ~InstanceManager() override;

    // Creates the root; it stays null when no "Group" tool is registered.
    void initSubSystem() override;

    // Creates an instance of the tool named toolName (or bearing it as an alias) as the last
    // child of parent, or of the root when parent is null, inside the undo bracket "Creating
    // instance". Null, with the bracket cancelled, when there is no such tool, it cannot be
    // created or there is no root to put it under.
    InstanceReference* createInstance(const std::string& toolName, const std::string& instanceName,
                                      InstanceReference* parent);
    // Creates the tools that a saved "VXK" or "mrl" document holds, or the one tool element given,
    // through templates, each with its nested tools, as last children of parent (or of the root),
    // inside the undo bracket "Creating instance". Tools that cannot be made are skipped. The
    // first node created, or null.
    InstanceReference* createInstance(const util::xml::Element& element, InstanceReference* parent);
    // The instances of the whole tree, below the root, in pre-order; only those ticked in the
    // record column when onlyTicked.
    std::vector<Instance*> getInstanceList(bool onlyTicked) const;
    // The same for the nodes below node, which is not listed itself.
    std::vector<Instance*> getInstanceList(const InstanceReference* node, bool onlyTicked) const;
    void destroyInstanceTree();

    // Null before initSubSystem and after destroyInstanceTree.
    InstanceReference* getRoot() const { return root; }

private:
    void appendInstanceList(const InstanceReference* node, bool onlyTicked,
                            std::vector<Instance*>& list) const;
    void redrawToolTree();

    InstanceReference* root = nullptr;
};

} // namespace kiv::mrl::core
