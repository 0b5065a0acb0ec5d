// The profile actions of the input configuration dialog: loading, saving, renaming, deleting,
// importing and exporting the tool's stored input profiles, and the name prompt they share.
#include "windows/InputConfigDlg.h"

#include "runtime/Instance.h"
#include "runtime/Tool.h"
#include "windows/InputConfigIds.h"
#include "windows/InterfaceOf.h"
#include "windows/ProfileFiles.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/FileDialog.h"
#include "kiv/gui/commoncontrol/InputDialog.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/util/ReturnValue.h"

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;
using Flag = gui::commoncontrol::MessageBoxFlag;
using util::xml::Element;

const std::string productCaption = "Vexlo Marlune";
const std::string overwriteCaption = "Overwrite?";
const std::string readOnlyText = "The specified profile is considered read-only and cannot be overwritten.";
const std::string newNamePrompt = "Select a new name";
const std::string startProfile = "Start Profile";
// The name prompt refuses a text that holds any one of these characters. forbiddenList spells out
// the same set for the user, so a change to one has to be made in the other as well.
const std::string forbiddenCharacters = "*.\"/\\[]:;|=,?><";
const std::string forbiddenList = "\\ / : * ? \" < > | . , [ ] ; =";

// Every box of the dialog is shown even in the toolkit's silent mode.
int ask(const gui::Component* owner, const std::string& text, const std::string& caption, int flags) {
    return gui::commoncontrol::messageBox(owner, text, caption, flags, true);
}

bool confirmed(const gui::Component* owner, const std::string& text, const std::string& caption) {
    // A result other than Yes counts as a refusal, so nothing is overwritten or deleted without a
    // clear answer.
    return ask(owner, text, caption, Flag::Yes | Flag::No) == Flag::Yes;
}

void tell(const gui::Component* owner, const std::string& text, const std::string& caption = productCaption) {
    ask(owner, text, caption, Flag::Ok | Flag::Information);
}

std::string overwriteQuestion(const std::string& name) {
    return "This will overwrite the profile " + name + ", do you wish to continue?";
}

} // namespace

std::string InputConfigDlg::currentName() const {
    // The name is read from the profile element that the instance hands out, so it follows
    // whichever profile was last made current there.
    return instance->getCurrentInputProfile().getAttribute("name");
}

bool InputConfigDlg::store(const Element& profile) {
    // The manager's result is turned round here: a true result from addElement means the profile
    // was not taken, while store returns true on success. Callers answer false with a message
    // about a profile that cannot be overwritten.
    return !instance->getTool()->inputProfileManager.addElement(profile, true, false);
}

void InputConfigDlg::applyProfile(const Element& profile) {
    // The instance takes the profile first, because updateComponents shows the bindings the
    // instance now has and markLoaded reads the profile back from it.
    instance->setCurrentInputProfile(profile);
    updateComponents();
    markLoaded();
}

void InputConfigDlg::markLoaded() {
    // The snapshot comes from the instance and not from the element that was loaded, so lastSaved
    // has the form in which the instance itself reports its settings.
    lastSaved = instance->getCurrentInputProfile();
    saved = true;
    updateTitleBar(lastSaved.getAttribute("name"));
}

void InputConfigDlg::loadProfile() {
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    if (!list) {
        return;
    }
    // The text is copied before anything is applied, since the list's selection is dropped at the
    // end.
    const std::string name = list->getCurrentText();
    if (name.empty()) {
        tell(window, "Please specify a profile");
        return;
    }
    applyProfile(instance->getTool()->inputProfileManager.getElement(name));
    list->select(-1);
}

// Stores the current settings under the name selected in the list, or under the current profile's
// name when the list gives no text. With "A" current, selecting "B" asks before B is overwritten,
// while selecting "A" or nothing saves without a question.
void InputConfigDlg::saveProfile() {
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    if (!list) {
        return;
    }
    const std::string current = currentName();
    std::string target = list->getCurrentText();
    if (target.empty()) {
        target = current;
    }
    // The instance is tested after the box has closed, because the dialog can lose it while the
    // box is open. The order of the conditions matters: when the target is the current profile, no
    // box is shown and the test is skipped.
    if (target != current && (!confirmed(window, overwriteQuestion(target), overwriteCaption) || !instance)) {
        return;
    }
    // The element holds the settings in use now, labelled with the target name. It does not come
    // from the stored profile of that name.
    const Element profile = instance->getCurrentInputProfile(target);
    if (!store(profile)) {
        tell(window, readOnlyText + "\nPlease specify another profile name");
        return;
    }
    lastSaved = profile;
    saved = true;
    updateTitleBar(target);
    list->select(-1);
}

void InputConfigDlg::saveProfileAs() {
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    if (!list) {
        return;
    }
    // The name check has already asked about overwriting a listed name, so no second question
    // follows here. An empty result means that the user gave up.
    const std::string name = listBoxNameCheck(window, " ", newNamePrompt, "New profile");
    if (name.empty() || !instance) {
        return;
    }
    if (!list->contains(name)) {
        list->insert(name, -1);
    }
    const Element profile = instance->getCurrentInputProfile(name);
    if (!store(profile)) {
        tell(nullptr, readOnlyText);
        return;
    }
    lastSaved = profile;
    saved = true;
    // Making the stored copy current gives the instance the new name too, so that currentName()
    // agrees with the title bar from here on.
    instance->setCurrentInputProfile(lastSaved);
    updateTitleBar(name);
    list->select(-1);
}

void InputConfigDlg::renameProfile() {
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    if (!list) {
        return;
    }
    const std::string oldName = list->getCurrentText();
    // The row is noted together with the name before the prompt opens, so that the new name can
    // take the place of the old one in the list.
    const int position = list->getCurrentIndex();
    if (oldName.empty()) {
        return;
    }
    // The test looks for the marker anywhere in the name, not just at its start.
    if (oldName.find("Example:") != std::string::npos) {
        tell(window, "Cannot rename example profiles.", "Error");
        return;
    }
    const std::string newName = listBoxNameCheck(nullptr, "Rename", "Set a new name", oldName);
    if (newName.empty() || !instance) {
        return;
    }
    Tool::InputProfileManager& profiles = instance->getTool()->inputProfileManager;
    // This is a copy of the stored profile. It keeps the settings when the old entry is deleted
    // further down, and it is what gets stored under the new name.
    Element renamed = profiles.getElement(oldName);
    if (renamed.isAttribute("name")) {
        renamed.setAttribute("name", newName);
    }
    // This is worked out before the stored profiles change, and decides at the end whether the
    // title bar has to show the new name.
    const bool wasCurrent = currentName() == oldName;
    // The new name is checked before the old entry goes, so a refusal leaves it in place.
    if (profiles.isReadOnly(newName)) {
        tell(nullptr, "The specified profile could not be renamed, please try with another name.");
        return;
    }
    // When the user keeps the old name there is nothing to remove, and store writes the same entry
    // again.
    if (newName != oldName) {
        profiles.deleteElement(oldName);
    }
    store(renamed);
    list->remove(position);
    list->insert(newName, position);
    if (wasCurrent) {
        saved = true;
        updateTitleBar(newName);
    }
}

// Removes the stored profile and its row after a confirmation. The settings in use are left as
// they are: if they came from the deleted profile, just the name in the title bar is emptied.
void InputConfigDlg::deleteProfile() {
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    if (!list) {
        return;
    }
    const std::string name = list->getCurrentText();
    const int position = list->getCurrentIndex();
    if (name.empty()) {
        tell(window, "Please select or specify a profile");
        return;
    }
    // As in saveProfile, the instance is tested once the question has been answered, because it is
    // used right after.
    if (!confirmed(window, "Do you really want to delete the profile: " + name + "?", productCaption) ||
        !instance) {
        return;
    }
    instance->getTool()->inputProfileManager.deleteElement(name);
    list->remove(position);
    if (currentName() == name) {
        updateTitleBar("");
    }
}

void InputConfigDlg::clearAll() {
    // The managers' clear() does not report to the dialog, so the unsaved state is set here by
    // hand.
    saved = false;
    updateTitleBar(currentName());
    for (PropertyManager* manager : managers) {
        manager->clear();
    }
}

// Stores a copy of the current settings under the fixed start name. lastSaved, saved and the title
// bar stay untouched, so the profile being edited keeps its own state.
void InputConfigDlg::saveStartupProfile() {
    if (store(instance->getCurrentInputProfile(startProfile))) {
        setStatusText("Start Profile saved");
    } else {
        tell(nullptr, readOnlyText);
    }
}

void InputConfigDlg::importProfiles() {
    std::string path;
    // The instance is tested twice: before the file dialog, because the start folder is taken from
    // its tool, and after it, because the instance may be gone when the dialog returns.
    if (!instance ||
        !gui::commoncontrol::openLoadDlg(window, "Vexlo Input Profiles (*.vip);;All files (*.*)",
                                         util::ReturnValue<std::string>(path),
                                         profilefiles::startFolder(instance->getTool()->inputProfileManager), "") ||
        !instance) {
        return;
    }
    Element root;
    const int loaded = root.load(path);
    // A file may hold a single profile as its root. Wrapping it in a "unidevice" element lets the
    // loop below treat it like a file with several profiles.
    if (root == "profile") {
        Element wrapped = util::xml::Tag("unidevice");
        wrapped << root;
        root = wrapped;
    }
    // A file that is not an input profile file changes nothing, and the user learns why.
    if (loaded != Element::LoadSuccess || !(root == "unidevice")) {
        tell(window, "The file " + path + " holds no input profiles.");
        return;
    }
    // importProfile can open boxes, so the instance is tested again before each profile. Every
    // profile that is stored is also applied, which leaves the last one stored as the current one.
    for (int index = 0; index < root.findCount("profile") && instance; ++index) {
        importProfile(root.find("profile", index));
    }
}

// Takes the profile by value because it may get another name on the way. If the user declines to
// overwrite "Fly", the prompt offers "Fly_01"; cancelling that prompt skips this profile, and
// importProfiles goes on with the next.
void InputConfigDlg::importProfile(Element profile) {
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    std::string name = profile.getAttribute("name");
    // Without a list box the profile counts as new: it is still stored and applied, but no row is
    // added.
    bool isNew = !list || !list->contains(name);
    if (!isNew &&
        !confirmed(window,
                   "A profile with the name " + name +
                       " already exists. This will overwrite that profile, do you wish to continue?",
                   overwriteCaption)) {
        name = listBoxNameCheck(window, " ", newNamePrompt, name + "_01");
        if (name.empty() || !instance) {
            return;
        }
        profile.setAttribute("name", name);
        isNew = true;
    }
    if (!instance) {
        return;
    }
    if (!store(profile)) {
        tell(nullptr, "The specified profile already exists and cannot be overwritten.");
        return;
    }
    // An overwritten profile already has its row, so a row is added just for a new name.
    if (profile.isAttribute("name") && isNew && list) {
        list->insert(name, -1);
    }
    applyProfile(profile);
}

void InputConfigDlg::exportProfile() {
    std::string path;
    if (!instance ||
        !gui::commoncontrol::openSaveDlg(window, "Vexlo Input Profiles (*.vip)",
                                         util::ReturnValue<std::string>(path),
                                         profilefiles::startFolder(instance->getTool()->inputProfileManager), "") ||
        !instance) {
        return;
    }
    Tool::InputProfileManager& profiles = instance->getTool()->inputProfileManager;
    const std::string baseName = profilefiles::profileNameOf(path, profiles);
    auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
    const std::string selected = list ? list->getCurrentText() : std::string();
    Element profile = profiles.getElement(selected);
    // The settings in use are exported when nothing is selected or when the stored element has
    // neither a value nor children.
    if (selected.empty() || (profile.value.empty() && profile.children.empty())) {
        profile = instance->getCurrentInputProfile(baseName);
    } else {
        // The exported profile is named after the chosen file and not after the list entry: with
        // "Fly" selected and a base name of "Jet", the written profile is called "Jet".
        profile.setAttribute("name", baseName);
    }
    if (!profile.save(path)) {
        tell(window, "The profile could not be written to " + path + ".");
        return;
    }
    profiles.reload();
}

std::string InputConfigDlg::listBoxNameCheck(gui::Component* parent, const std::string& title,
                                             const std::string& prompt, const std::string& initialText) {
    // The dialog writes the typed text back into this variable, so a refused name is offered again
    // for correction instead of the initial text.
    std::string text = initialText;
    std::string shownPrompt = prompt;
    for (;;) {
        // Cancelling, an empty text and a window that closed during the prompt all end in an empty
        // result, which callers take as "stop". The window is tested after the dialog because it
        // is used next.
        if (!gui::commoncontrol::inputDialog(parent, shownPrompt, title,
                                             util::ReturnValue<std::string>(text)) ||
            text.empty() || !window) {
            return "";
        }
        auto* list = interfaceOf<face::ListBox>(window->find(InputConfigId::profileList));
        if (!list) {
            return "";
        }
        if (list->contains(text)) {
            if (ask(window, overwriteQuestion(text), overwriteCaption, Flag::Yes | Flag::No) != Flag::No) {
                return text;
            }
            // The hint is added to the original prompt and not to the one shown last, so repeated
            // refusals do not pile up their reasons.
            shownPrompt = prompt + " - name already exists.";
        } else if (text.find_first_of(forbiddenCharacters) != std::string::npos) {
            shownPrompt =
                prompt +
                " - name contains forbidden characters. \n The following characters are not allowed: " +
                forbiddenList;
        } else {
            return text;
        }
    }
}

} // namespace kiv::mrl::core
