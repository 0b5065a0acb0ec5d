#include "windows/ConfigWindow.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/XMLFileManager.h"
#include "windows/ConfigWindowIds.h"
#include "windows/InterfaceOf.h"
#include "windows/ProfileFiles.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/FileDialog.h"
#include "kiv/gui/commoncontrol/InputDialog.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/util/ReturnValue.h"

#include <algorithm>
#include <vector>

namespace kiv::mrl::core {

namespace {

using Id = ConfigWindowId;
using Flag = gui::commoncontrol::MessageBoxFlag;
using ComboBox = gui::componentinterface::ComboBox;

const std::string productTitle = "Vexlo Marlune";
const std::string profileFilter = "Vexlo Config Profiles (*.vcp)";
const std::string factorySettings = "Factory Settings";
const std::string startProfile = "Start Profile";
// A profile name becomes part of a file name and of the profile files' XML.
const std::string forbiddenCharacters = "\\/:*?\"<>|.,[];=";

// Every box of this window shows also in the toolkit's silent mode.
int ask(const gui::Component* parent, const std::string& text, const std::string& title, int flags) {
    return gui::commoncontrol::messageBox(parent, text, title, flags, true);
}

void tellReadOnly(const gui::Component* parent) {
    ask(parent, "The specified profile is considered read-only and cannot be overwritten.", productTitle,
        Flag::Ok);
}

std::string forbiddenCharacterList() {
    std::string list;
    for (char character : forbiddenCharacters) {
        list += list.empty() ? "" : " ";
        list += character;
    }
    return list;
}

bool isAcceptableName(const std::string& name) {
    return !name.empty() && name.find_first_of(forbiddenCharacters) == std::string::npos;
}

} // namespace

std::string ConfigWindow::comboBoxNameCheck(void* parent, const std::string& title,
                                            const std::string& prompt) {
    const auto* owner = static_cast<const gui::Component*>(parent);
    std::string shownPrompt = prompt;
    for (;;) {
        std::string name;
        if (!gui::commoncontrol::inputDialog(owner, shownPrompt, title,
                                             util::ReturnValue<std::string>(name)) ||
            name.empty()) {
            return {};
        }
        auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
        if (!chooser) {
            return {};
        }
        if (chooser->contains(name)) {
            const int answer =
                ask(component, "This will overwrite the profile " + name + ", do you wish to continue?",
                    "Overwrite?", Flag::Yes | Flag::No);
            if (answer != Flag::No) {
                return name;
            }
            shownPrompt = prompt + " - name already exists.";
        } else if (!isAcceptableName(name)) {
            shownPrompt =
                prompt +
                " - name contains forbidden characters. \n The following characters are not allowed: " +
                forbiddenCharacterList();
        } else {
            return name;
        }
    }
}

void ConfigWindow::chooseProfile() {
    XMLFileManager* store = getSelectedProfileManager();
    auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
    if (!store || !chooser) {
        return;
    }
    Instance* instance = getSelectedNode()->getReference()->getInstance();
    const std::string chosen = chooser->getCurrentText();
    const util::xml::Element current = instance->getCurrentConfigProfile("");
    const std::string currentName = current.getAttribute("name");
    if (chosen != currentName && !instance->configProfileUnchanged) {
        const int answer = ask(component, "Do you wish to save your changes to " + currentName + "?", "Save?",
                               Flag::Save | Flag::Discard | Flag::Cancel);
        if (answer == Flag::Save && store->addElement(current, true, false)) {
            tellReadOnly(component);
        } else if (answer == Flag::Cancel) {
            chooser->select(currentName);
            instance->setCurrentConfigProfile(current);
            return;
        }
    }
    if (!chosen.empty() && getSelectedNode()) {
        instance->setCurrentConfigProfile(util::xml::Element(store->getElement(chosen)));
        markAsSaved();
    }
}

void ConfigWindow::saveProfile() {
    auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
    if (!getSelectedProfileManager() || !chooser) {
        return;
    }
    const std::string name = chooser->getCurrentText();
    if (name.empty()) {
        ask(nullptr, "Please select or specify a profile", productTitle, Flag::Ok);
        return;
    }
    storeCurrentSettingsAs(name);
}

void ConfigWindow::newProfile() {
    XMLFileManager* store = getSelectedProfileManager();
    auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
    if (!store || !chooser) {
        return;
    }
    const std::string name = comboBoxNameCheck(component, "New profile...", "Select a new name");
    if (name.empty()) {
        return;
    }
    chooser->insert(name, -1);
    chooser->select(chooser->getItems() - 1);
    getSelectedNode()->getReference()->getInstance()->setCurrentConfigProfile(
        util::xml::Element(store->getElement(factorySettings)));
    storeCurrentSettingsAs(name);
}

void ConfigWindow::saveProfileAs() {
    auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
    if (!getSelectedProfileManager() || !chooser) {
        return;
    }
    const std::string name = comboBoxNameCheck(component, "Save profile as...", "Select a new name");
    if (name.empty()) {
        return;
    }
    chooser->insert(name, -1);
    chooser->select(chooser->getItems() - 1);
    storeCurrentSettingsAs(name);
}

void ConfigWindow::storeCurrentSettingsAs(const std::string& name) {
    Instance* instance = getSelectedNode()->getReference()->getInstance();
    const util::xml::Element profile = instance->getCurrentConfigProfile(name);
    if (getSelectedProfileManager()->addElement(profile, true, false)) {
        tellReadOnly(nullptr);
        return;
    }
    instance->setCurrentConfigProfile(profile);
    markAsSaved();
}

void ConfigWindow::markAsSaved() {
    InstanceReference* reference = getSelectedNode()->getReference();
    reference->getInstance()->configProfileUnchanged = true;
    updateTitleBar(reference);
}

// Every profile of the file is checked before any is stored, so a refused file adds nothing.
void ConfigWindow::importProfile() {
    XMLFileManager* store = getSelectedProfileManager();
    std::string path;
    if (!store || !gui::commoncontrol::openLoadDlg(component, profileFilter, util::ReturnValue<std::string>(path),
                                                   profilefiles::startFolder(*store), "")) {
        return;
    }
    const std::vector<util::xml::Element> profiles = store->loadFromFile(path);
    const bool readable =
        !profiles.empty() &&
        std::all_of(profiles.begin(), profiles.end(), [store](const util::xml::Element& profile) {
            return isAcceptableName(store->getName(profile));
        });
    if (!readable) {
        ask(nullptr, "The profile could not be imported. ", productTitle + " - Error", Flag::Ok);
        return;
    }
    for (const util::xml::Element& profile : profiles) {
        if (store->addElement(profile, true, false)) {
            ask(nullptr, "The profile already exists and cannot be overwritten.", productTitle, Flag::Ok);
        }
    }
    updateProfilesComboBox(getSelectedNode()->getReference());
}

void ConfigWindow::exportProfile() {
    XMLFileManager* store = getSelectedProfileManager();
    std::string path;
    if (!store || !gui::commoncontrol::openSaveDlg(component, profileFilter, util::ReturnValue<std::string>(path),
                                                   profilefiles::startFolder(*store), "")) {
        return;
    }
    const Instance* instance = getSelectedNode()->getReference()->getInstance();
    if (!instance->getCurrentConfigProfile(profilefiles::profileNameOf(path, *store)).save(path)) {
        ask(component, "The profile could not be written to " + path + ".", productTitle + " - Error",
            Flag::Ok);
    }
}

void ConfigWindow::deleteProfile() {
    auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
    if (!chooser) {
        return;
    }
    const std::string name = chooser->getCurrentText();
    const int index = chooser->getCurrentIndex();
    if (name.empty()) {
        ask(component, "Please select or specify a profile", productTitle, Flag::Abort);
        return;
    }
    XMLFileManager* store = getSelectedProfileManager();
    if (ask(component, "Do you really want to delete the profile: " + name + "?", productTitle,
            Flag::Yes | Flag::No) != Flag::Yes ||
        !store) {
        return;
    }
    store->deleteElement(name);
    chooser->remove(index);
    InstanceReference* reference = getSelectedNode()->getReference();
    reference->getInstance()->setCurrentConfigProfile(
        util::xml::Element(store->getElement(chooser->getCurrentText())));
    updateTitleBar(reference);
}

void ConfigWindow::renameProfile() {
    XMLFileManager* store = getSelectedProfileManager();
    auto* chooser = interfaceOf<ComboBox>(find(Id::chooser));
    if (!store || !chooser) {
        return;
    }
    const int index = chooser->getCurrentIndex();
    const std::string old = chooser->getCurrentText();
    if (old.empty()) {
        return;
    }
    if (old.find("Example:") != std::string::npos) {
        ask(component, "Cannot rename example profiles.", "Error", Flag::Ok | Flag::Information);
        return;
    }
    // A name the store refused stands in the chooser only; renaming it would store an empty profile.
    if (store->isReadOnly(old) || store->getElement(old).getAttribute("name") != old) {
        ask(component, "Cannot rename this profile.", "Error", Flag::Ok | Flag::Information);
        return;
    }
    const std::string name = comboBoxNameCheck(component, "Rename", "Set a new name");
    if (name.empty()) {
        return;
    }
    if (store->isReadOnly(name)) {
        ask(nullptr, "The specified profile could not be renamed, please try with another name.",
            productTitle, Flag::Ok);
        return;
    }
    util::xml::Element renamed = store->getElement(old);
    renamed.setAttribute("name", name);
    store->deleteElement(old);
    store->addElement(renamed, true, false);
    chooser->remove(index);
    chooser->insert(name, index);
    chooser->select(index);
    getSelectedNode()->getReference()->getInstance()->setCurrentConfigProfile(renamed);
    markAsSaved();
}

void ConfigWindow::saveAsStartupProfile() {
    XMLFileManager* store = getSelectedProfileManager();
    if (!store) {
        return;
    }
    Instance* instance = getSelectedNode()->getReference()->getInstance();
    if (!store->addElement(instance->getCurrentConfigProfile(startProfile), true, false) &&
        instance->getCurrentConfigProfileName() == startProfile) {
        markAsSaved();
        setStatusText("Start Profile saved");
    }
}

} // namespace kiv::mrl::core
