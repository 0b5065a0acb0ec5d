#pragma once

#include "runtime/TimerManager.h"

#include "kiv/util/DynamicCreator.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::unidevice {
class Control;
class Device;
class Property;
} // namespace kiv::unidevice

namespace kiv::mrl::core {

class Instance;

// How a device appears in the device lists: its name, followed by " (2)" for the second device of
// that name and so on.
std::string getDeviceDescription(const unidevice::Device& device);

// The window in which the user binds one tool instance's inputs to device controls, one panel per
// input in registration order, and manages the tool's stored input profiles. The instance makes it
// on the first opening and keeps it; it goes with the instance. Bindings and response settings
// live in the instance's properties from the moment they change; the title's "*" only marks that
// the inputs differ from what was last opened, loaded or saved.
class InputConfigDlg : public util::DynamicObject,
                       public util::DynamicCreator<InputConfigDlg>,
                       public util::MessageNode {
public:
    class PropertyManager;

    explicit InputConfigDlg(Instance* instance);
    InputConfigDlg(const InputConfigDlg&) = delete;
    InputConfigDlg& operator=(const InputConfigDlg&) = delete;

    // Builds the window on the first call (again after a failed build), then shows it or brings it
    // to the front with the inputs as they are now as the unchanged state.
    void open();
    // Hides the window and ends a detection or an Advanced dialog that runs.
    void close();
    void updateComponents();
    // Whether the instance's inputs differ from the state last opened, loaded or saved; a
    // difference marks the title until the next load or save.
    bool checkForChange();
    void updateTitleBar(const std::string& profileName);
    void setStatusText(const std::string& text);
    // The window's component tree; null until the first open builds it.
    gui::Component* getComponent() const { return window; }
    // Asks for a profile name until it is free (or the user agrees to overwrite) and holds no
    // character a file name cannot; "" when cancelled.
    std::string listBoxNameCheck(gui::Component* parent, const std::string& title, const std::string& prompt,
                                 const std::string& initialText);
    void onMessage(const util::Message& message, bool broadcast) override;

    // The instance is going: nothing touches it any more, the window closes and the dialog is
    // destroyed, at once or, while a panel runs a nested modal loop, once the last loop has
    // returned.
    void instanceDestroyed();

    // Null until built.
    gui::Component* getWindow() const { return window; }
    const std::vector<PropertyManager*>& getManagers() const { return managers; }
    Instance* getInstance() const { return instance; }
    bool isSaved() const { return saved; }

protected:
    // Forgets the instance's link to it, destroys the panels last first, then the window.
    ~InputConfigDlg() override;

private:
    friend class PropertyManager;

    bool buildWindow();
    void addPanels(gui::Component& list);
    void fillProfileList();
    // The loaded or imported profile becomes the instance's current one.
    void applyProfile(const util::xml::Element& profile);
    void markLoaded();
    void loadProfile();
    void saveProfile();
    void saveProfileAs();
    void renameProfile();
    void deleteProfile();
    void clearAll();
    void saveStartupProfile();
    void importProfiles();
    void importProfile(util::xml::Element profile);
    void exportProfile();
    std::string currentName() const;
    // Stores the element in the tool's store with its file; true when stored, false when the name
    // is read-only.
    bool store(const util::xml::Element& profile);
    // The dialog or a panel begins and ends handling a message. Handlers run nested modal loops
    // (dialogs, prompts, message boxes), inside which the instance can go; an orphaned dialog is
    // destroyed only after the last handler has returned.
    void beginHandling() { ++handlers; }
    void endHandling();
    void dispatch(int senderId, int code);

    // Borrowed; null once the instance has gone.
    Instance* instance;
    // Owned.
    gui::Component* window = nullptr;
    // Owned; each panel adds and removes itself.
    std::vector<PropertyManager*> managers;
    util::xml::Element lastSaved;
    bool saved = true;
    int handlers = 0;
    bool orphaned = false;
    bool destructionQueued = false;
};

// The panel of one input: which device control drives it, chosen from two lists, found by
// detection or cleared, with a second device and control for the negative direction of a signed
// input driven by buttons or keys, and an Advanced dialog for the response settings with its curve.
class InputConfigDlg::PropertyManager : public util::DynamicObject,
                                        public util::DynamicCreator<PropertyManager>,
                                        public util::MessageNode,
                                        public TimerManager {
public:
    PropertyManager(InputConfigDlg* owner, unidevice::Property* property);
    PropertyManager(const PropertyManager&) = delete;
    PropertyManager& operator=(const PropertyManager&) = delete;

    void updateComponents();
    // Unbinds the property and gives it the default response settings.
    void clear();
    // Runs the Advanced dialog modally.
    void change();
    // Runs detection in the modal Detect dialog.
    void autodetect(void* unused);
    void updateGraph();
    // Names the two pairs after the directions in the property's name, such as "Right" and "Left"
    // in "Steering Wheel (Right/Left)".
    void parseControlText();
    // -1 without a panel or a combo box, else 0.
    int updateInputContent(gui::Component* deviceList);
    // The chosen device's position in the device registry, -1 for "[none]"; sets the icon.
    int updateInputComboBox(gui::Component* deviceList, gui::Component* icon);
    void updateControlComboBox(gui::Component* controlList, int deviceIndex);
    void onMessage(const util::Message& message, bool broadcast) override;

    // Ends a running detection as cancelled and closes the Advanced dialog.
    void endModalDialogs();
    // The property is going with its instance: timers stop, modal dialogs end, nothing touches it.
    void abandon();

    gui::Component* getPanel() const { return panel; }
    gui::Component* getAdvancedDialog() const { return advancedDialog; }
    gui::Component* getDetectDialog() const { return detectDialog; }
    unidevice::Property* getProperty() const { return property; }

    // The messages the panel sends itself when detection found its first or second control.
    static constexpr int FirstControlFound = 30204;
    static constexpr int SecondControlFound = 20205;

protected:
    ~PropertyManager() override;
    void onTimerEvent(int id, unsigned int timestamp) override;

private:
    void fillDeviceList(gui::Component* deviceList);
    void showSecondPair(bool shown);
    void onControlChosen();
    void onSecondDeviceChosen();
    void onSecondControlChosen();
    void onClearFirst();
    void onClearSecond();
    void onSpinner(int id);
    void dispatch(const gui::Component* sender, int code);
    void onDialogMessage(const gui::Component& dialog, int code);
    void beginDetection();
    void onFirstControlFound();
    void onSecondControlFound();
    void retryDetection();
    void confirmDetection();
    void cancelDetection();
    void setDetectText(int id, const std::string& text);
    void stopDetectionTimers();
    // Runs the dialog modally, then destroys it.
    void runModal(gui::Component*& dialog);
    gui::Component* find(int id) const;
    void checkOwner();

    InputConfigDlg* owner;
    // Owned.
    gui::Component* panel = nullptr;
    // Borrowed; null once the instance has gone.
    unidevice::Property* property;
    // Owned while open.
    gui::Component* advancedDialog = nullptr;
    gui::Component* detectDialog = nullptr;
    std::vector<unidevice::Control*> excluded;
    std::vector<unidevice::Control*> excludedSecond;
    unidevice::Control* detected = nullptr;
    unidevice::Control* detectedSecond = nullptr;
    bool positive = false;
    bool cancelled = false;
};

} // namespace kiv::mrl::core
