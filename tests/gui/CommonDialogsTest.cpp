/*
 * Runs modal dialogs and message boxes without a user and checks what they show and hand back. A
 * dialog call blocks until its window closes, so a test first creates a ModalDriver with a
 * callback and only then makes the call. The callback receives the shown widget, copies what it
 * displays into locals of the test and answers it; where the widget type matters, it returns false
 * for a widget of another type. Those locals are declared before the driver that captures them by
 * reference, so they outlive it.
 */
#include "AdapterKinds.h"
#include "ModalDriver.h"
#include "ToolkitFixture.h"

#include "kiv/gui/commoncontrol/FileDialog.h"
#include "kiv/gui/commoncontrol/InputDialog.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/commoncontrol/Paths.h"
#include "kiv/gui/component/WarningBox.h"
#include "kiv/util/ReturnValue.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kiv::gui::testkind {
namespace {

class CommonDialogsTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        registerAdapterKinds();
    }
    void TearDown() override {
        // The icon path is a static that outlives a test. The icon test points it at a file in a
        // temporary folder that is deleted when the test body ends, so without this line later
        // tests would start with the path of a missing file.
        commoncontrol::Paths::windowIconPath.clear();
        ToolkitFixture::TearDown();
    }
};

using FileDialogFunction = bool (*)(Component*, const std::string&, const util::ReturnValue<std::string>&,
                                    const std::string&, const std::string&);

// Both functions share one signature, so one loop runs them with the same title, folder and
// filters. The returned flag and the path written through ReturnValue are separate results, and
// both are checked.
TEST_F(CommonDialogsTest, AChosenFileIsWrittenIntoTheCallersPath) {
    const QTemporaryDir folder;
    const QString chosen = QDir(folder.path()).filePath("driver.vip");
    // Opening for writing creates the file, left empty, so that the open dialog has an existing
    // file to pick.
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const struct {
        const char* name;
        FileDialogFunction show;
    } cases[] = {{"open", &commoncontrol::openLoadDlg}, {"save", &commoncontrol::openSaveDlg}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QString title;
        QString startFolder;
        QStringList filters;
        ModalDriver driver(ModalDriver::Target::Modal, [&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            if (dialog == nullptr) {
                return false;
            }
            // These are copied while the dialog is certain to exist; the expectations run after
            // the call has returned, when only the copies can be relied on.
            title = dialog->windowTitle();
            startFolder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            // Saving over the existing file asks first; this test chooses a new name there.
            return chooseFile(*dialog, dialog->acceptMode() == QFileDialog::AcceptOpen ? chosen : chosen + ".new");
        });
        std::string path;
        EXPECT_TRUE(testCase.show(nullptr, "Vexlo Input Profiles (*.vip);;All files (*.*)",
                                  util::ReturnValue<std::string>(path), folder.path().toStdString(),
                                  "Load profile"));
        EXPECT_TRUE(driver.isDone());
        EXPECT_EQ(title, "Load profile");
        EXPECT_EQ(startFolder, QDir(folder.path()).absolutePath());
        // Qt separates name filters with ";;", so the single string passed in comes back as two
        // entries.
        EXPECT_EQ(filters, QStringList({"Vexlo Input Profiles (*.vip)", "All files (*.*)"}));
        // Opening yields the path of driver.vip and saving yields that path with ".new" behind it,
        // so a prefix check fits both cases.
        EXPECT_EQ(QString::fromStdString(path).startsWith(chosen), true) << path;
    }
}

TEST_F(CommonDialogsTest, ACancelledFileDialogClearsTheCallersPath) {
    const FileDialogFunction functions[] = {&commoncontrol::openLoadDlg, &commoncontrol::openSaveDlg};
    for (const FileDialogFunction show : functions) {
        ModalDriver driver(ModalDriver::Target::Modal, [](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            if (dialog != nullptr) {
                dialog->reject();
            }
            return dialog != nullptr;
        });
        // The old path is not empty, so the test can tell a cleared string from one that was left
        // alone.
        std::string path = "/home/user/old.vcp";
        EXPECT_FALSE(show(nullptr, "Vexlo Config Profiles (*.vcp)", util::ReturnValue<std::string>(path),
                          QDir::tempPath().toStdString(), "Save profile"));
        EXPECT_EQ(path, "");
    }
}

// Answers an input dialog with the text, or cancels it when `confirm` is false; reports what it
// showed.
struct InputAnswer {
    bool confirm = true;
    QString text;
    QString shownText;
    QString shownLabel;
    QString shownTitle;
    Qt::WindowFlags shownFlags;
};

// The value is input and output at once: the dialog starts from it and the answer is written back
// into it. The caller gets the dialog's own result, while what the dialog displayed is returned
// through the answer.
bool runInputDialog(InputAnswer& answer, const Component* parent, std::string& value) {
    ModalDriver driver(ModalDriver::Target::Modal, [&](QWidget* shown) {
        auto* dialog = qobject_cast<QInputDialog*>(shown);
        if (dialog == nullptr) {
            return false;
        }
        // The shown text has to be read before setTextValue below, or it would hold the typed text
        // instead of the caller's value.
        answer.shownText = dialog->textValue();
        answer.shownLabel = dialog->labelText();
        answer.shownTitle = dialog->windowTitle();
        answer.shownFlags = dialog->windowFlags();
        // The text is entered even when the dialog is about to be rejected, which proves that a
        // cancelled entry does not reach the caller.
        dialog->setTextValue(answer.text);
        if (answer.confirm) {
            dialog->accept();
        } else {
            dialog->reject();
        }
        return true;
    });
    const bool confirmed = commoncontrol::inputDialog(parent, "Profile name:", "New profile",
                                                      util::ReturnValue<std::string>(value));
    // An ASSERT macro returns without a value and so cannot be used in a function returning bool;
    // a failure here is recorded and the result is still returned.
    EXPECT_TRUE(driver.isDone());
    return confirmed;
}

TEST_F(CommonDialogsTest, TheInputDialogStartsFromTheCallersValueAndWritesTheAnswerBack) {
    // Confirming an empty text and cancelling both leave the value empty, so only the returned
    // flag tells the two apart.
    const struct {
        const char* name;
        bool confirm;
        const char* typed;
        bool result;
        const char* value;
    } cases[] = {
        {"confirmed", true, "Racing", true, "Racing"},
        {"confirmed empty", true, "", true, ""},
        {"cancelled", false, "Racing", false, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        InputAnswer answer;
        answer.confirm = testCase.confirm;
        answer.text = testCase.typed;
        std::string value = "Default";
        EXPECT_EQ(runInputDialog(answer, nullptr, value), testCase.result);
        EXPECT_EQ(value, testCase.value);
        EXPECT_EQ(answer.shownText, "Default");
        EXPECT_EQ(answer.shownLabel, "Profile name:");
        EXPECT_EQ(answer.shownTitle, "New profile");
        EXPECT_TRUE(answer.shownFlags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(answer.shownFlags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    }
}

TEST_F(CommonDialogsTest, TheInputDialogGivesItsParentTheWindowIcon) {
    const QTemporaryDir folder;
    const QString iconPath = folder.filePath("icon.png");
    QImage pixels(16, 16, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is saved.
    pixels.fill(QColor(0, 0, 128));
    ASSERT_TRUE(pixels.save(iconPath));
    commoncontrol::Paths::windowIconPath = iconPath.toStdString();
    const ComponentPtr parent = build("<tag/>");
    auto* parentWidget = static_cast<QWidget*>(parent->getHandle());
    // Building the parent with the path already set gives it no icon, so an icon found after the
    // dialog can only have come from the dialog call.
    ASSERT_TRUE(parentWidget->windowIcon().isNull());

    InputAnswer answer;
    std::string value;
    runInputDialog(answer, parent.get(), value);
    EXPECT_FALSE(parentWidget->windowIcon().isNull());
}

// The box runs inside the constructor of WarningBox, so the driver must exist before the object
// and is already done on the line after it.
TEST_F(CommonDialogsTest, AWarningBoxShowsOneOkButtonAndReturnsWhenDismissed) {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    ModalDriver driver(ModalDriver::Target::Modal, [&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        if (box == nullptr) {
            return false;
        }
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        // Clicking the button ends the modal loop; without it the constructor below would not
        // return.
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    const component::WarningBox warning("Vexlo", "The core is not ready.");
    EXPECT_TRUE(driver.isDone());
    EXPECT_EQ(title, "Vexlo");
    EXPECT_EQ(text, "The core is not ready.");
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_FALSE(warning.isVisible());
}

TEST_F(CommonDialogsTest, TheAboutBoxIsQtsOwnWithTheProductTitle) {
    QString title;
    // The callback accepts whichever widget appears, because only its title matters here, and
    // closes it so that aboutBox can return.
    ModalDriver driver(ModalDriver::Target::Modal, [&](QWidget* shown) {
        title = shown->windowTitle();
        shown->close();
        return true;
    });
    commoncontrol::aboutBox(nullptr);
    EXPECT_TRUE(driver.isDone());
    EXPECT_EQ(title, "Vexlo Marlune");
}

} // namespace
} // namespace kiv::gui::testkind
