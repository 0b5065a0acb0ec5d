/*
 * Drives the input dialog of one tool instance with real clicks and checks the result in four
 * places: the window title, the profile list, the instance's settings and the files on disk. A
 * DialogReplies object must exist before the click that brings up a modal dialog, because the
 * click returns only after that dialog has been answered. Its log then shows which questions were
 * asked and in which order. The tests keep apart the profile the title names, the name the
 * instance holds and the row chosen in the list, as these can differ.
 */
#include "DialogReplies.h"
#include "InputDialogFixture.h"
#include "MainWindowFixture.h"

#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "windows/InterfaceOf.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/util/xml/Element.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>

// The input dialog of a tool instance: its window and panels, its title, and its profile actions
// against the tool's profile folder, driven with real clicks and answered dialogs.
namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;
namespace face = gui::componentinterface;

const std::string baseTitle = "Inputs for Pad_01 (Vexlo Pad)";
const std::string profileFilter = "Vexlo Input Profiles (*.vip);;All files (*.*)";
const std::string forbiddenPrompt =
    "Select a new name - name contains forbidden characters. \n The following characters are not allowed: "
    "\\ / : * ? \" < > | . , [ ] ; =";

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the dialog reads it. Binary mode keeps the bytes as given.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Both values go into the XML unescaped, so a caller must not pass characters such as < or & or a
// double quote in the name.
std::string profileText(const std::string& name, const std::string& multiplier) {
    return "<profile name=\"" + name + "\"><property name=\"Throttle\"><multiplier>" + multiplier +
           "</multiplier></property></profile>";
}

std::string currentText(gui::Component* list) {
    return interfaceOf<face::ComboBox>(list)->getCurrentText();
}

class InputDialogWindowTest : public InputDialogTest {
protected:
    // Binds the Throttle to the first stick's first axis through its lists, as the user would.
    void bindThrottleByLists() {
        // Goes through the widgets, so the dialog's own change handling does the binding and marks
        // the profile as changed. Row 0 of the control list is "[none]", so row 1 is the stick's
        // axis 0.
        auto* devices = static_cast<QComboBox*>(widgetOf(part(2, InputId::firstDeviceList)));
        devices->setCurrentIndex(devices->findText("Generic Joystick / Controller"));
        static_cast<QComboBox*>(widgetOf(part(2, InputId::firstControlList)))->setCurrentIndex(1);
    }

    // Made anew for each case and removed with it, so files written here can't meet those of
    // another test.
    QTemporaryDir files;
};

TEST_F(InputDialogWindowTest, OpeningTwiceBuildsOneWindowWithAPanelPerInputAndAppliesTopmostEachTime) {
    usePreferences(R"({"version":1,"alwaysontop":true,"checkforupdates":false})");
    openDialog();
    gui::Component* first = &window();
    std::vector<std::string> labels;
    for (const InputConfigDlg::PropertyManager* manager : dialog().getManagers()) {
        labels.push_back(manager->getPanel()->getLabel());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{hornInput, steeringInput, throttleInput}));
    EXPECT_TRUE(interfaceOf<face::Dialog>(first)->isTopmost());

    usePreferences(R"({"version":1,"alwaysontop":false,"checkforupdates":false})");
    // Closing only hides the window. The second openDialog shows the same component again, so the
    // pointer taken before stays valid and the panel count must stay at three instead of growing
    // to six.
    instance().closeInputConfigDlg();
    EXPECT_FALSE(widgetOf(first)->isVisible());
    openDialog();
    EXPECT_EQ(&window(), first);
    EXPECT_EQ(dialog().getManagers().size(), 3u);
    EXPECT_EQ(window().find(InputId::panelList)->getChildCount(), 3);
    EXPECT_FALSE(interfaceOf<face::Dialog>(first)->isTopmost());
    // Leaves preferences without an alwaysontop entry behind.
    usePreferences(R"({"version":1,"checkforupdates":false})");
}

TEST_F(InputDialogWindowTest, TheTitleNamesTheProfileAndMarksAChangeUntilTheNextSave) {
    openDialog();
    EXPECT_EQ(title(), baseTitle + " - Start Profile");

    bindThrottleByLists();
    EXPECT_EQ(title(), baseTitle + " - Start Profile*");
    // With no row chosen, Save writes to the profile the title names and has no other profile to
    // ask about.
    clearProfileChoice();
    // With no replies to give, any dialog would be logged as unexpected and closed, so an empty
    // log proves that nothing was asked.
    DialogReplies none({});
    clickButton(InputId::saveButton);
    EXPECT_TRUE(none.shown().empty());
    EXPECT_EQ(title(), baseTitle + " - Start Profile");

    // Sets the same settings again under an empty name; the reopened dialog then has no profile to
    // name and shows the bare base title.
    instance().setCurrentInputProfile(instance().getCurrentInputProfile(""));
    instance().closeInputConfigDlg();
    openDialog();
    EXPECT_EQ(title(), baseTitle);
}

TEST_F(InputDialogWindowTest, ClosingWithAChangeAsksNothingAndReopeningShowsItAgain) {
    openDialog();
    // Stays alive through the close and the reopening, so a question at either point would be in
    // the log checked at the end.
    DialogReplies none({});
    clickButton(InputId::clearAllButton);
    EXPECT_EQ(title(), baseTitle + " - Start Profile*");
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(property(index).getControl(), nullptr);
    }
    clickButton(InputId::closeButton);
    EXPECT_FALSE(widgetOf(&window())->isVisible());
    openDialog();
    // The asterisk survives because closing neither saves nor discards the cleared bindings.
    EXPECT_EQ(title(), baseTitle + " - Start Profile*");
    EXPECT_TRUE(none.shown().empty());
}

TEST_F(InputDialogWindowTest, SavingOntoAnotherProfileAsksAndTitlesItWhileTheInstanceKeepsItsName) {
    openDialog();
    {
        // The block ends this set of replies before the next one is created, so only one of them
        // is answering dialogs at a time.
        DialogReplies answers({Reply::enter("Other")});
        clickButton(InputId::saveAsButton);
        EXPECT_TRUE(answers.allGiven());
    }
    // Saving as "Other" moved the dialog on to that profile. Going back to "Start Profile" makes
    // the current profile differ from the row chosen below, which is what brings up the overwrite
    // question.
    instance().setCurrentInputProfile(store().getElement("Start Profile"));
    bindThrottleByLists();
    selectProfile("Other");
    DialogReplies answers({Reply::press(QMessageBox::Yes)});
    clickButton(InputId::saveButton);
    EXPECT_EQ(
        answers.shown(),
        (std::vector<std::string>{
            "box Overwrite?: This will overwrite the profile Other, do you wish to continue? [Yes No]"}));
    EXPECT_EQ(title(), baseTitle + " - Other");
    // Save changes the title but not the name held by the instance; only the Load further down
    // makes that "Other" too.
    EXPECT_EQ(instance().getCurrentInputProfileName(), "Start Profile");
    Element stored = store().getElement("Other");
    // Asking for the current settings under the name "Other" gives the element that Save should
    // have stored, so name and bindings are compared together.
    EXPECT_TRUE(stored.equals(instance().getCurrentInputProfile("Other")));

    // Unbinds the input first, so the binding seen after Load can only have come from the stored
    // profile.
    click(part(2, InputId::firstClearButton));
    EXPECT_EQ(property(2).getControl(), nullptr);
    selectProfile("Other");
    clickButton(InputId::loadButton);
    EXPECT_EQ(instance().getCurrentInputProfileName(), "Other");
    EXPECT_TRUE(instance().getCurrentInputProfile().equals(stored));
    EXPECT_EQ(title(), baseTitle + " - Other");
    EXPECT_EQ(currentText(part(2, InputId::firstDeviceList)), "Generic Joystick / Controller");
}

TEST_F(InputDialogWindowTest, TheNamePromptRefusesForbiddenCharactersAndNamesInUseUntilTheUserAgrees) {
    openDialog();
    // The replies trace one click: "pad.2" holds a dot and is refused, "Start Profile" is taken
    // and raises the overwrite box, No leads back to the prompt, and "my pad" is accepted.
    DialogReplies answers({Reply::enter("pad.2"), Reply::enter("Start Profile"),
                           Reply::press(QMessageBox::No), Reply::enter("my pad")});
    clickButton(InputId::newButton);
    EXPECT_TRUE(answers.allGiven());
    // The log puts the title between "prompt " and the colon, so the two spaces stand for a title
    // of a single space. The label changes with the reason for asking again.
    EXPECT_EQ(answers.shown(),
              (std::vector<std::string>{"prompt  : Select a new name", "prompt  : " + forbiddenPrompt,
                                        "box Overwrite?: This will overwrite the profile Start Profile, do "
                                        "you wish to continue? [Yes No]",
                                        "prompt  : Select a new name - name already exists."}));
    EXPECT_EQ(title(), baseTitle + " - my pad");
    EXPECT_EQ(instance().getCurrentInputProfileName(), "my pad");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(profileFolder() + "/my pad.vip")));
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Start Profile", "my pad"}));
}

TEST_F(InputDialogWindowTest, RenamingLeavesExamplesAloneAndRenamesTheCurrentProfileInTheTitleOnly) {
    // Added before the dialog opens, so that its list is filled with the example already in the
    // store.
    store().addElement(Element(profileText("Example: Stick", "2")), true, false);
    openDialog();
    selectProfile("Example: Stick");
    {
        DialogReplies answers({Reply::press(QMessageBox::Ok)});
        clickButton(InputId::renameButton);
        EXPECT_EQ(answers.shown(),
                  (std::vector<std::string>{"box Error: Cannot rename example profiles. [Ok]"}));
    }
    selectProfile("Start Profile");
    DialogReplies answers({Reply::enter("Driving")});
    clickButton(InputId::renameButton);
    EXPECT_EQ(answers.shown(), (std::vector<std::string>{"prompt Rename: Set a new name"}));
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Driving", "Example: Stick"}));
    EXPECT_EQ(title(), baseTitle + " - Driving");
    // The rename reaches the store, the file and the title, while the instance goes on holding the
    // old name.
    EXPECT_EQ(instance().getCurrentInputProfileName(), "Start Profile");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(profileFolder() + "/Start Profile.vip")));
    EXPECT_EQ(store().getElement("Driving").getAttribute("name"), "Driving");
}

TEST_F(InputDialogWindowTest, DeletingTheCurrentProfileDropsItFromTheTitle) {
    openDialog();
    // With no row chosen, Delete only shows a message; the profile named in the title is not taken
    // in its place.
    clearProfileChoice();
    {
        DialogReplies answers({Reply::press(QMessageBox::Ok)});
        clickButton(InputId::deleteButton);
        EXPECT_EQ(answers.shown(),
                  (std::vector<std::string>{"box Vexlo Marlune: Please select or specify a profile [Ok]"}));
    }
    selectProfile("Start Profile");
    DialogReplies answers({Reply::press(QMessageBox::Yes)});
    clickButton(InputId::deleteButton);
    EXPECT_EQ(answers.shown(),
              (std::vector<std::string>{
                  "box Vexlo Marlune: Do you really want to delete the profile: Start Profile? [Yes No]"}));
    // The title drops the name without an asterisk, and the list and folder no longer hold the
    // profile.
    EXPECT_EQ(title(), baseTitle);
    EXPECT_TRUE(profileNames().empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(profileFolder() + "/Start Profile.vip")));
}

TEST_F(InputDialogWindowTest, ImportingTakesOneOrManyProfilesAskingPerExistingName) {
    const std::string single = files.filePath("single.vip").toStdString();
    const std::string many = files.filePath("many.vip").toStdString();
    const std::string nameless = files.filePath("nameless.vip").toStdString();
    writeFile(single, profileText("Solo", "3"));
    // Two of the three names exist by the time this file is imported: "Start Profile" from the
    // beginning and "Solo" from the import of the single file.
    writeFile(many, "<unidevice>" + profileText("Start Profile", "4") + profileText("Solo", "5") +
                        profileText("Third", "6") + "</unidevice>");
    writeFile(nameless,
              "<profile><property name=\"Throttle\"><multiplier>7</multiplier></property></profile>");
    openDialog();
    {
        DialogReplies answers({Reply::choose(QString::fromStdString(single))});
        clickButton(InputId::importButton);
        EXPECT_TRUE(answers.allGiven());
        EXPECT_EQ(profileNames(), (std::vector<std::string>{"Start Profile", "Solo"}));
        EXPECT_EQ(title(), baseTitle + " - Solo");
        EXPECT_EQ(property(2).multiplier, 3);
    }
    {
        // Yes overwrites "Start Profile", No to "Solo" leads to a prompt answered with "Solo_01",
        // and "Third" is new and needs no answer. That makes four replies for three profiles,
        // counting the file choice.
        DialogReplies answers({Reply::choose(QString::fromStdString(many)), Reply::press(QMessageBox::Yes),
                               Reply::press(QMessageBox::No), Reply::enter("Solo_01")});
        clickButton(InputId::importButton);
        EXPECT_TRUE(answers.allGiven());
        EXPECT_EQ(answers.shown(),
                  (std::vector<std::string>{
                      "file " + profileFilter,
                      "box Overwrite?: A profile with the name Start Profile already exists. This "
                      "will overwrite that profile, do you wish to continue? [Yes No]",
                      "box Overwrite?: A profile with the name Solo already exists. This will "
                      "overwrite that profile, do you wish to continue? [Yes No]",
                      "prompt  : Select a new name"}));
        // The rows stand in the order the profiles were added, not alphabetically: "Start Profile"
        // stays ahead of "Solo".
        EXPECT_EQ(profileNames(), (std::vector<std::string>{"Start Profile", "Solo", "Solo_01", "Third"}));
        EXPECT_EQ(title(), baseTitle + " - Third");
        // The last profile in the file is the one applied: multiplier 6 from "Third", not 4 or 5.
        EXPECT_EQ(property(2).multiplier, 6);
    }
    DialogReplies answers({Reply::choose(QString::fromStdString(nameless))});
    clickButton(InputId::importButton);
    // A profile without a name adds no row and leaves the title alone, yet its settings are
    // applied: the multiplier goes from 6 to 7.
    EXPECT_EQ(profileNames().size(), 4u);
    EXPECT_EQ(property(2).multiplier, 7);
    EXPECT_EQ(title(), baseTitle + " - Third");
}

TEST_F(InputDialogWindowTest, ABrokenOrForeignFileImportsNothingAndSaysSo) {
    // The first content breaks off inside a tag and is not well-formed XML; the second parses but
    // has neither the expected root nor a profile element.
    const struct {
        const char* file;
        const char* content;
    } cases[] = {{"truncated.vip", "<unidevice><profile name=\"Half\"><property"},
                 {"foreign.vip", "<configprofiles><configprofile name=\"X\"/></configprofiles>"}};
    openDialog();
    // Taken before the first import, so both cases are compared with the same untouched settings.
    const Element before = instance().getCurrentInputProfile();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        const std::string path = files.filePath(testCase.file).toStdString();
        writeFile(path, testCase.content);
        DialogReplies answers({Reply::choose(QString::fromStdString(path)), Reply::press(QMessageBox::Ok)});
        clickButton(InputId::importButton);
        EXPECT_EQ(answers.shown(),
                  (std::vector<std::string>{"file " + profileFilter, "box Vexlo Marlune: The file " + path +
                                                                         " holds no input profiles. [Ok]"}));
        EXPECT_EQ(profileNames(), (std::vector<std::string>{"Start Profile"}));
        EXPECT_TRUE(instance().getCurrentInputProfile().equals(before));
        EXPECT_EQ(title(), baseTitle + " - Start Profile");
    }
}

TEST_F(InputDialogWindowTest, AnImportedNameNeverWritesOutsideTheProfileFolder) {
    const std::string path = files.filePath("escape.vip").toStdString();
    // Joined to the profile folder as it stands, this name would give a path one level above it.
    writeFile(path, profileText("../x", "2"));
    openDialog();
    DialogReplies answers({Reply::choose(QString::fromStdString(path))});
    clickButton(InputId::importButton);
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Start Profile", "../x"}));
    const QDir folder(QString::fromStdString(profileFolder()));
    EXPECT_FALSE(QFile::exists(folder.filePath("../x.vip")));
    // Two files, the start profile's and the imported one's, show that the import was stored
    // inside the folder under some other file name, while the store keeps "../x" as the profile's
    // name.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 2);
    EXPECT_EQ(store().getElement("../x").getAttribute("name"), "../x");
}

// The name typed into the export dialog, the file written and the profile's name in it.
struct ExportCase {
    std::string typed;
    std::string file;
    std::string profile;
};

TEST_F(InputDialogWindowTest, ExportingWritesTheTypedNameWithTheExtensionAndNamesTheProfileWithout) {
    // The extension counts in either case, so "Rally.VIP" stays as typed and names the profile
    // "Rally". "MyWheelSetup" has none and gets ".vip". "Rally.v2" already has another one, so
    // nothing is added and the whole name goes to the profile.
    const ExportCase cases[] = {
        {"a.vip", "a.vip", "a"},
        {"MyWheelSetup", "MyWheelSetup.vip", "MyWheelSetup"},
        {"Rally.VIP", "Rally.VIP", "Rally"},
        {"Rally.v2", "Rally.v2", "Rally.v2"},
    };
    openDialog();
    bindThrottleByLists();
    clearProfileChoice();
    for (const ExportCase& test : cases) {
        SCOPED_TRACE(test.typed);
        // Declared before the replies because their handler keeps a reference to it, and new in
        // each round because the folder is noted only while the string is empty.
        QString openedIn;
        DialogReplies answers({Reply::choose(files.filePath(QString::fromStdString(test.typed)), openedIn)});
        clickButton(InputId::exportButton);
        EXPECT_TRUE(answers.allGiven());
        EXPECT_EQ(openedIn.toStdString(), QDir(QString::fromStdString(profileFolder())).absolutePath().toStdString());
        Element written;
        ASSERT_EQ(written.load(files.filePath(QString::fromStdString(test.file)).toStdString()), Element::LoadSuccess);
        EXPECT_TRUE(written.equals(instance().getCurrentInputProfile(test.profile)));
    }
}

TEST_F(InputDialogWindowTest, SavingAsStartupProfileWritesItAndSaysSo) {
    openDialog();
    bindThrottleByLists();
    clickButton(InputId::startupButton);
    EXPECT_EQ(window().find(InputId::statusLabel)->getLabel(), "Start Profile saved");
    Element stored;
    ASSERT_EQ(stored.load(profileFolder() + "/Start Profile.vip"), Element::LoadSuccess);
    // The profile is looked up inside the loaded file here, whereas an exported file is compared
    // from its root.
    EXPECT_TRUE(stored.find("profile").equals(instance().getCurrentInputProfile("Start Profile")));
}

TEST_F(InputDialogWindowTest, DeletingTheToolWhileShownClosesTheDialog) {
    openDialog();
    // Fetched before the deletion, as window() goes through the tool. The widget must still exist
    // afterwards, hidden.
    QWidget* shown = widgetOf(&window());
    tool->deleteMe(true);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(InputDialogWindowTest, DeletingTheToolDuringDetectionThenDiscardingTheUndoHistoryEndsCleanly) {
    openDialog();
    InstanceReference* doomed = tool;
    // Runs inside the Detect dialog's modal loop, while the click that opened it has not returned
    // yet. The instance and its undo entry therefore go away underneath code that is still
    // running.
    DialogReplies answers({Reply::handle([doomed](QWidget* shown) {
        if (!dynamic_cast<gui::Component*>(shown)) {
            return false;
        }
        doomed->deleteMe(true);
        adaptor().flushUndoBuffer();
        return true;
    })});
    click(part(2, InputId::detectButton));
    EXPECT_TRUE(answers.allGiven());
    // The instance may leave the tree only after the click has returned, so this waits for the
    // root to be empty.
    EXPECT_TRUE(waitFor([] { return core().getRoot()->getChildCount() == 0; }));
    settle();
    // The instance is gone, so the fixture must not keep a pointer to it.
    tool = nullptr;
}

} // namespace
} // namespace kiv::mrl::core::test
