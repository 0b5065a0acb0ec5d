/*
 * Plays the user on the profile controls of the configuration window: save as, rename, delete,
 * startup, export, import and the chooser. A test typically edits a setting of the tool "Rig",
 * queues replies for the dialogs to come and clicks a button. It then compares the texts of the
 * dialogs with the state left in the tool, the title, the chooser and the profile store. The
 * replies must be queued before the click, because the dialogs are modal and the click returns
 * after they have closed. An asterisk at the end of the title marks unsaved changes.
 */
#include "ConfigWindowFixture.h"
#include "DialogReplies.h"

#include "runtime/Tool.h"

#include "kiv/gui/componentinterface/ComboBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Button = QMessageBox::StandardButton;

// The texts follow the form in which DialogReplies reports what it saw: the kind of dialog, its
// title, a colon and its message, and for a box its buttons in brackets. File dialogs appear as
// "file" and the filter.
const std::string prompt = "prompt New profile...: Select a new name";
// Built from prompt, so it has to stay below it: objects in one source file are initialised in the
// order of their definitions.
const std::string forbidden =
    prompt + " - name contains forbidden characters. \n The following characters are not allowed: "
             "\\ / : * ? \" < > | . , [ ] ; =";
const std::string readOnly =
    "box Vexlo Marlune: The specified profile is considered read-only and cannot be overwritten. [Ok]";
constexpr int widthSetting = 0;

// The panel tool "Rig" shown in the open window, its tool's profiles back to the two it starts
// with afterwards.
class ProfileActionsTest : public ConfigWindowTest {
protected:
    void SetUp() override {
        ConfigWindowTest::SetUp();
        rig = &createPanelTool("Rig");
        mainDlg().openConfigWindow(rig);
    }

    void TearDown() override {
        // The store is reached through rig, so it is cleared before the base's TearDown. The names
        // are copied first, because deleting while walking over the entries could change the
        // container being walked.
        XMLFileManager& profiles = store();
        std::vector<std::string> names;
        for (const XMLFileManager::Entry& entry : profiles.getEntries()) {
            names.push_back(entry.first);
        }
        for (const std::string& name : names) {
            if (name != "Start Profile") {
                profiles.deleteElement(name);
            }
        }
        ConfigWindowTest::TearDown();
    }

    static XMLFileManager& store() { return rig->getInstance()->getTool()->configProfileManager; }
    static QComboBox& chooser() { return *static_cast<QComboBox*>(partWidget(ConfigId::chooser)); }
    static gui::componentinterface::ComboBox& chooserKind() {
        gui::componentinterface::ComboBox* kind = nullptr;
        part(ConfigId::chooser)->bindInterface(kind);
        return *kind;
    }
    // In alphabetical order: the store's order depends on which of its files were there first.
    static std::vector<std::string> chooserItems() {
        std::vector<std::string> items;
        for (int index = 0; index < chooser().count(); ++index) {
            items.push_back(chooser().itemText(index).toStdString());
        }
        // Byte order puts capitals before small letters, so an imported "car" comes after "Start
        // Profile".
        std::sort(items.begin(), items.end());
        return items;
    }
    // Reads the value held by the tool itself, not the spinner's text, so it shows whether a
    // profile was really applied.
    static double width() { return static_cast<PanelProbe*>(rig->getInstance()->owner)->width; }
    // Clicks the button and plays the user with the replies; what was shown.
    static std::vector<std::string> clickWith(int button, std::vector<Reply> replies) {
        DialogReplies user(std::move(replies));
        click(part(button));
        // An unused reply means that an expected dialog did not come up. No replies together with
        // an empty result says that no dialog appeared.
        EXPECT_TRUE(user.allGiven());
        return user.shown();
    }

    static inline InstanceReference* rig = nullptr;
};

struct NameCase {
    const char* name;
    std::vector<Reply> replies;
    std::vector<std::string> shown;
    std::string result;
};

TEST_F(ProfileActionsTest, TheNamePromptRefusesForbiddenCharactersAndAsksBeforeReusingAName) {
    const std::string overwrite =
        "box Overwrite?: This will overwrite the profile Start Profile, do you wish to continue? [Yes No]";
    // "a.b" and "a/b" each bring the prompt back with the complaint, and cancelling gives an empty
    // name. "Start Profile" is listed, so it leads to a question: Yes returns the name, No asks
    // again with a note that the name exists. An empty entry returns "" after a single prompt, so
    // the result does not tell it from a cancelled one.
    const NameCase cases[] = {
        {"full stop then slash",
         {Reply::enter("a.b"), Reply::enter("a/b"), Reply::cancelPrompt()},
         {prompt, forbidden, forbidden},
         ""},
        {"forbidden then fine", {Reply::enter("a;b"), Reply::enter("Fast")}, {prompt, forbidden}, "Fast"},
        {"listed, not overwritten",
         {Reply::enter("Start Profile"), Reply::press(Button::No), Reply::enter("Fresh")},
         {prompt, overwrite, prompt + " - name already exists."},
         "Fresh"},
        {"listed, overwritten",
         {Reply::enter("Start Profile"), Reply::press(Button::Yes)},
         {prompt, overwrite},
         "Start Profile"},
        {"empty", {Reply::enter("")}, {prompt}, ""},
    };
    for (const NameCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DialogReplies user(testCase.replies);
        const std::string name = configWindow().comboBoxNameCheck(configWindow().getComponent(),
                                                                  "New profile...", "Select a new name");
        EXPECT_TRUE(user.allGiven());
        EXPECT_EQ(user.shown(), testCase.shown);
        EXPECT_EQ(name, testCase.result);
    }
}

TEST_F(ProfileActionsTest, SavingUnderTheReadOnlyNameKeepsTheSettingsAndTheMarker) {
    editSpinner(*rig, widthSetting, "5");
    // The name differs from "Factory Settings" in case alone and is refused all the same.
    const std::vector<std::string> shown =
        clickWith(ConfigId::saveAsButton, {Reply::enter("factory settings"), Reply::press(Button::Ok)});
    EXPECT_EQ(shown, (std::vector<std::string>{"prompt Save profile as...: Select a new name", readOnly}));
    EXPECT_EQ(width(), 5);
    EXPECT_EQ(title(), "Configuration for Rig - Start Profile*");
    // getElement() answers an unknown name with an element whose name is empty, which shows that
    // nothing was stored.
    EXPECT_EQ(store().getElement("factory settings").getAttribute("name"), "");
}

TEST_F(ProfileActionsTest, ProtectedProfilesCannotBeRenamed) {
    store().addElement(rig->getInstance()->getCurrentConfigProfile("Example: fast"), true, false);
    configWindow().updateProfilesComboBox(rig);
    const std::pair<const char*, const char*> cases[] = {
        {"Factory Settings", "box Error: Cannot rename this profile. [Ok]"},
        {"Example: fast", "box Error: Cannot rename example profiles. [Ok]"},
    };
    for (const auto& [profile, complaint] : cases) {
        SCOPED_TRACE(profile);
        ASSERT_TRUE(chooserKind().select(profile));
        EXPECT_EQ(clickWith(ConfigId::renameButton, {Reply::press(Button::Ok)}),
                  std::vector<std::string>{complaint});
        EXPECT_EQ(store().getElement(profile).getAttribute("name"), profile);
    }
}

TEST_F(ProfileActionsTest, RenamingMovesTheProfileToItsNewName) {
    // "Old" is new to the store, so one reply is enough; a listed name would need a second one for
    // the overwrite question.
    clickWith(ConfigId::saveAsButton, {Reply::enter("Old")});
    ASSERT_EQ(chooser().currentText(), "Old");
    clickWith(ConfigId::renameButton, {Reply::enter("New")});
    EXPECT_EQ(chooserItems(), (std::vector<std::string>{"Factory Settings", "New", "Start Profile"}));
    EXPECT_EQ(store().getElement("Old").getAttribute("name"), "");
    EXPECT_EQ(store().getElement("New").getAttribute("name"), "New");
    EXPECT_EQ(title(), "Configuration for Rig - New");
}

TEST_F(ProfileActionsTest, DeletingFactorySettingsHidesItUntilTheNextRefill) {
    ASSERT_TRUE(chooserKind().select("Factory Settings"));
    EXPECT_EQ(clickWith(ConfigId::deleteButton, {Reply::press(Button::Yes)}),
              std::vector<std::string>{
                  "box Vexlo Marlune: Do you really want to delete the profile: Factory Settings? [Yes No]"});
    EXPECT_EQ(chooserItems(), std::vector<std::string>{"Start Profile"});
    // The store still has the profile: deleting took it out of the chooser alone, and the refill
    // below reads it back from the store.
    EXPECT_EQ(store().getElement("Factory Settings").getAttribute("name"), "Factory Settings");

    configWindow().updateProfilesComboBox(rig);
    EXPECT_EQ(chooserItems(), (std::vector<std::string>{"Factory Settings", "Start Profile"}));
}

TEST_F(ProfileActionsTest, ChoosingAnotherProfileWithUnsavedChangesAsksFirst) {
    const std::string question =
        "box Save?: Do you wish to save your changes to Start Profile? [Save Discard Cancel]";
    const struct {
        const char* name;
        Button answer;
        double width;
        std::string current;
        std::string title;
    } cases[] = {
        {"cancelled", Button::Cancel, 6, "Start Profile", "Configuration for Rig - Start Profile*"},
        {"discarded", Button::Discard, 1, "Factory Settings", "Configuration for Rig - Factory Settings"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cancelled case leaves Start Profile current with its unsaved 6, and the second case
        // starts from there. Discarding goes on to Factory Settings, whose width is 1.
        ASSERT_TRUE(chooserKind().select("Start Profile"));
        editSpinner(*rig, widthSetting, "6");
        // The question opens inside setCurrentIndex(), so the answer has to be waiting first.
        DialogReplies user({Reply::press(testCase.answer)});
        // The user's choice in the list.
        chooser().setCurrentIndex(chooser().findText("Factory Settings"));
        EXPECT_EQ(user.shown(), std::vector<std::string>{question});
        EXPECT_EQ(width(), testCase.width);
        EXPECT_EQ(chooser().currentText().toStdString(), testCase.current);
        EXPECT_EQ(title(), testCase.title);
    }
}

TEST_F(ProfileActionsTest, TheStartupProfileSavedWhileCurrentClearsTheMarker) {
    editSpinner(*rig, widthSetting, "8");
    ASSERT_EQ(title(), "Configuration for Rig - Start Profile*");
    EXPECT_TRUE(clickWith(ConfigId::startupButton, {}).empty());
    EXPECT_EQ(title(), "Configuration for Rig - Start Profile");
    EXPECT_EQ(part(ConfigId::status)->getLabel(), "Start Profile saved");
    EXPECT_EQ(store()
                  .getElement("Start Profile")
                  .equals(rig->getInstance()->getCurrentConfigProfile("Start Profile")),
              true);
}

// A name typed with the extension or without it gives the same file and the same profile name, and
// both file dialogs open in the user's profile folder.
TEST_F(ProfileActionsTest, AnExportedProfileImportsUnderTheFilesName) {
    const QString profileFolder = QDir(QString::fromStdString(store().saveFolder)).absolutePath();
    for (const std::string typed : {"car.vcp", "car"}) {
        SCOPED_TRACE(typed);
        QTemporaryDir folder;
        const QString file = folder.path() + "/car.vcp";
        // The second round begins with the other tool selected, so Rig has to be selected again
        // before its setting is exported.
        select(nodeOf(*rig));
        editSpinner(*rig, widthSetting, "42");
        // The reply writes the folder in which the dialog opened into this variable, so it must
        // outlive the click.
        QString exportOpenedIn;
        clickWith(ConfigId::exportButton,
                  {Reply::choose(folder.path() + "/" + QString::fromStdString(typed), exportOpenedIn)});
        EXPECT_EQ(exportOpenedIn, profileFolder);
        const std::vector<util::xml::Element> exported = store().loadFromFile(file.toStdString());
        ASSERT_EQ(exported.size(), 1u);
        EXPECT_EQ(store().getName(exported[0]), "car");

        // This tool was not edited, so finding 42 in it means that the width came through the
        // file.
        InstanceReference& other = createPanelTool("Other " + typed);
        select(nodeOf(other));
        QString importOpenedIn;
        EXPECT_EQ(clickWith(ConfigId::importButton, {Reply::choose(file, importOpenedIn)}),
                  std::vector<std::string>{"file Vexlo Config Profiles (*.vcp)"});
        EXPECT_EQ(importOpenedIn, profileFolder);
        EXPECT_EQ(chooserItems(), (std::vector<std::string>{"Factory Settings", "Start Profile", "car"}));
        chooser().setCurrentIndex(chooser().findText("car"));
        EXPECT_EQ(static_cast<PanelProbe*>(other.getInstance()->owner)->width, 42);
        ASSERT_FALSE(store().deleteElement("car"));
    }
}

TEST_F(ProfileActionsTest, AProfileFileThatCannotBeImportedIsRefusedAndAddsNothing) {
    QTemporaryDir folder;
    // Two files carry a name with a forbidden character, one lacks its closing bracket, and one
    // has a root element of another kind. The file names themselves hold no forbidden character,
    // so the refusal comes from the content.
    const std::pair<const char*, std::string> files[] = {
        {"slash",
         R"(<configprofiles version="2.0"><configprofile version="2.0" name="a/b"/></configprofiles>)"},
        {"full stop", R"(<configprofile version="2.0" name="a.b"/>)"},
        {"malformed", R"(<configprofile version="2.0" name="ok")"},
        {"another format", R"(<unidevice><profile name="keys"/></unidevice>)"},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        const QString file = folder.path() + "/" + name + ".vcp";
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the import reads it.
        std::ofstream(file.toStdString()) << content;
        EXPECT_EQ(clickWith(ConfigId::importButton, {Reply::choose(file), Reply::press(Button::Ok)}),
                  (std::vector<std::string>{
                      "file Vexlo Config Profiles (*.vcp)",
                      "box Vexlo Marlune - Error: The profile could not be imported.  [Ok]"}));
        EXPECT_EQ(store().getEntries().size(), 2u);
        EXPECT_EQ(chooserItems(), (std::vector<std::string>{"Factory Settings", "Start Profile"}));
    }
    // The store lists two profiles but the folder holds one file; a refused import that left a
    // file behind would make it two.
    EXPECT_EQ(QDir(QString::fromStdString(store().saveFolder)).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace kiv::mrl::core::test
