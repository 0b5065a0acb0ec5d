#pragma once

#include "windows/WindowBase.h"

#include "kiv/gui/componentinterface/TreeNode.h"

#include <string>

namespace kiv::mrl::core {

class InstanceReference;
class XMLFileManager;

namespace configadaptor {
class Node;
}

// The window in which the user edits the settings every tool declares and manages its tool's
// configuration profiles: a tree of every tool instance with its setting groups beside the panel of
// the selected one, the profile chooser and its actions above the panel, a status line below.
// Built from "mrl_config.xml" at the first opening; owned by the main window.
//
// The tree's nodes point at instances and their configuration elements, so the tree is rebuilt, or
// dropped while the window is closed, at every change of the instance tree's structure; it never
// outlives what it shows.
class ConfigWindow : public WindowBase {
public:
    class ConfigTreeNode;

    ConfigWindow();
    // Drops the tree while what it shows still exists.
    ~ConfigWindow() override;

    // Builds the layout on first use, rebuilds the tree, selects the node of the instance (none
    // selects nothing) and shows or raises the window.
    void open(InstanceReference* reference);
    using WindowBase::open;
    void bringToFront() override;
    // The instance tree's structure changed: an open window rebuilds its tree, a closed one drops
    // it until the next opening.
    void onInstanceTreeChanged();

    // Replaces the tree by a new one for the whole instance tree; when a node was selected, the new
    // top node's first child (or the top node) is selected.
    void rebuildTree();
    // Selects the instance's node and refills the profile chooser.
    void selectInTree(InstanceReference* reference);
    // Depth first, the first node below and including node that shows the instance; null for none.
    static ConfigTreeNode* _selectInTree(InstanceReference* reference, ConfigTreeNode* node);
    ConfigTreeNode* getSelectedNode() const;
    // The configuration profiles of the selected node's tool; null without one.
    XMLFileManager* getSelectedProfileManager() const;
    // Fills the chooser with the profiles of the instance's tool, the current one selected, and
    // updates the title.
    void updateProfilesComboBox(InstanceReference* reference);
    // Asks for a profile name until it is acceptable; "" when cancelled.
    std::string comboBoxNameCheck(void* parent, const std::string& title, const std::string& prompt);
    // "Configuration for <instance> - <profile>", with "*" while the profile has unsaved changes.
    void updateTitleBar(InstanceReference* reference);
    void setStatusText(const std::string& text);
    // Hears, or stops hearing, the element and every element below it.
    void startListeningToNode(configadaptor::Node* element);
    void stopListeningToNode(configadaptor::Node* element);

    void onMessage(const util::Message& message, bool broadcast) override;

private:
    bool build();
    void onComponentMessage(int id, int code);
    void dropTree();
    void emptyPanel();
    gui::Component* find(int id) const;

    // The profile actions of the chooser and the buttons around it.
    void chooseProfile();
    void saveProfile();
    void newProfile();
    void importProfile();
    void exportProfile();
    void deleteProfile();
    void renameProfile();
    void saveProfileAs();
    void saveAsStartupProfile();
    // Stores the current settings under the name; reports a read-only name.
    void storeCurrentSettingsAs(const std::string& name);
    void markAsSaved();

    // True only while open runs: the tree's selection messages then refill nothing.
    bool opening = false;
    // Owned; destroyed through destroyMe. The view only shows it.
    ConfigTreeNode* content = nullptr;
};

// An item of the configuration window's tree: a tool instance, or one of its setting groups that
// holds settings. Selecting it shows its panel and makes the window hear the settings.
class ConfigWindow::ConfigTreeNode : public gui::componentinterface::Tree::Node {
public:
    // The instance's node with its groups and then its child instances below it.
    ConfigTreeNode(ConfigWindow& window, InstanceReference* reference);
    // A group's node with its own groups below it.
    ConfigTreeNode(ConfigWindow& window, configadaptor::Node* element, InstanceReference* reference);

    std::string getLabel() const override { return label; }
    // The tool's name, for an instance renamed away from it.
    std::string getSuffix() const override;
    bool labelIsEditable() const override { return false; }
    Node* clone() const override { return nullptr; }
    int getIconID(gui::componentinterface::Tree* view) const override;
    void onSelect() override;
    void onUnSelect() override;

    InstanceReference* getReference() const { return reference; }
    configadaptor::Node* getElement() const { return element; }

private:
    void appendGroupsOf(configadaptor::Node* parent);

    ConfigWindow& window;
    // Not owned.
    InstanceReference* reference;
    // Not owned; null for an instance without configuration.
    configadaptor::Node* element = nullptr;
    std::string label;
    std::string iconPath;
};

} // namespace kiv::mrl::core
