#pragma once

#include "runtime/UnlockedKey.h"
#include "windows/Preferences.h"

#include "kiv/util/MessageNode.h"

#include <string>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::util::xml {
class Element;
}

namespace kiv::mrl::core {

class InstanceReference;

// What the host asks of the core; the core object implements it. Its message node is named
// "CORE". Tools are named by their instance names as the tool tree shows them.
class CoreInterface : public util::MessageNode {
public:
    // The core object, created on first use.
    static CoreInterface* cip();

    // The whole tool tree with every tool's save data and recorded inputs.
    virtual void saveState(util::xml::Element& out) = 0;
    // The top tools the host cannot find through tagged scene nodes: a "VXK" element with each
    // top subtree none of whose tools owns a scene node.
    virtual void saveNodelessToolState(util::xml::Element& out) = 0;
    // Creates the tools the element describes under the tree's root; the first node created.
    virtual InstanceReference* addState(const util::xml::Element& state) = 0;
    // Destroys every tool of the tree.
    virtual void resetContent() = 0;

    // Opens the main window: 0, or 50 when it could not be built; an open window is brought to the
    // front instead, with the answer 10002. The host's window parent is not used.
    virtual int openMainDlg(void* parent) = 0;
    // Hides the main window: 0, or 10003 when it was not open.
    virtual int closeMainDlg() = 0;
    virtual bool isMainDlgOpen() = 0;
    // The main window's component tree; null while the core has none.
    virtual gui::Component* getMainDlgComponent() const = 0;
    // A component built by the first factory of the registry that accepts the element; null when
    // none does.
    virtual gui::Component* instanciateComponent(const util::xml::Element& element) = 0;
    // The user's preferences as the preferences window holds them.
    virtual Preferences preferences() = 0;

    // Hands the host's new time to the recorded tools during a take, else to the ticked tools.
    virtual void onTimeChange(double time) = 0;
    // Also true during a re-simulation.
    virtual bool isRecording() = 0;
    virtual bool isResimulating() = 0;
    virtual void setUnlockedKeys(std::vector<UnlockedKey>& keys) = 0;
    // 0 when the take started, 71 while one runs, or another nonzero answer when it cannot start.
    virtual int startRecording() = 0;
    virtual int stopRecording() = 0;
    virtual int getSlowMotionFactor() = 0;
    virtual void setSlowMotionFactor(int factor) = 0;
    // 0 when the re-simulation started, 71 while a take runs, or another nonzero answer when it cannot start.
    virtual int startResimulate(double from, double to) = 0;

    // With select set, selects the tool's scene nodes in the host.
    virtual void selectTool(const std::string& name, bool select) = 0;
    // Applies the tool's configuration profile of that name; an empty profile when there is none.
    virtual void loadProfile(const std::string& toolName, const std::string& profileName) = 0;
    // A new tool of that type (or alias) under the root; its instance name, or "" when none was
    // made.
    virtual std::string createTool(const std::string& toolName) = 0;
    // A copy of the tool as the last of its siblings; the copy's name, or "" when none was made.
    virtual std::string cloneTool(const std::string& instanceName) = 0;
    // Renames the tool as one undo step; the name is made unique.
    virtual void renameTool(const std::string& instanceName, const std::string& newName) = 0;
    // Deletes the tool with its nested tools and their scene nodes, as one undo step.
    virtual void deleteTool(const std::string& instanceName) = 0;

    // Gives the component the keys "[images]" and "[coreimages]"; nothing for null.
    virtual void setEnvironmentVariables(gui::Component* component) = 0;
    // Pumps the Qt events once.
    virtual void onRunLoop() = 0;
    // The toolkit's message box; the bit of the chosen button.
    virtual int messageBox(const gui::Component* parent, const std::string& text, const std::string& title,
                           int flags, bool force) const = 0;
    virtual void onLockedKeyEvent(int key, bool, bool, bool, bool) = 0;

protected:
    CoreInterface();
    ~CoreInterface() override = default;
};

} // namespace kiv::mrl::core
