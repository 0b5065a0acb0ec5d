#include "AdapterKinds.h"
#include "ModalDriver.h"
#include "ToolkitFixture.h"

#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/gui/commoncontrol/Paths.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace kiv::gui::testkind {
namespace {

using commoncontrol::messageBox;
using commoncontrol::MessageBoxFlag;

// What a shown box looked like, seen from inside its modal run.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowFlags flags;
    bool hasWindowIcon = false;
    QWidget* parent = nullptr;
};

class MessageBoxTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        registerAdapterKinds();
    }
    void TearDown() override {
        commoncontrol::Modes::silentmode = false;
        commoncontrol::Paths::windowIconPath.clear();
        ToolkitFixture::TearDown();
    }

    // Shows a box and answers it with the button, or closes it from its title bar when the button
    // is NoButton.
    static int answer(QMessageBox::StandardButton button, int flags, SeenBox* seen = nullptr,
                      const Component* parent = nullptr) {
        ModalDriver driver(ModalDriver::Target::Modal, [&](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            if (box == nullptr) {
                return false;
            }
            if (seen != nullptr) {
                *seen = {box->text(),        box->windowTitle(),
                         box->icon(),        box->standardButtons(),
                         box->windowFlags(), !box->windowIcon().isNull(),
                         box->parentWidget()};
            }
            if (button == QMessageBox::NoButton) {
                box->close();
            } else {
                box->button(button)->click();
            }
            return true;
        });
        const int result = messageBox(parent, "Save changes?", "Vexlo", flags, true);
        EXPECT_TRUE(driver.isDone());
        return result;
    }
};

TEST_F(MessageBoxTest, SilentModeAnswersUnforcedBoxesWithoutShowingThem) {
    commoncontrol::Modes::silentmode = true;
    // A box shown by mistake is ended here, so that the test fails instead of waiting for a user.
    int shownBoxes = 0;
    ModalDriver watcher(ModalDriver::Target::Modal, [&](QWidget* shown) {
        ++shownBoxes;
        if (auto* dialog = qobject_cast<QDialog*>(shown)) {
            dialog->done(0);
        }
        return false;
    });
    const struct {
        int flags;
        int result;
    } cases[] = {
        {MessageBoxFlag::Ok, MessageBoxFlag::Ok},
        {MessageBoxFlag::Yes | MessageBoxFlag::No, MessageBoxFlag::Yes},
        {MessageBoxFlag::Cancel, MessageBoxFlag::No},
        {MessageBoxFlag::Save | MessageBoxFlag::Discard | MessageBoxFlag::Cancel, MessageBoxFlag::Save},
        {MessageBoxFlag::Apply | MessageBoxFlag::Abort, MessageBoxFlag::Abort},
        {MessageBoxFlag::Save | MessageBoxFlag::Yes, MessageBoxFlag::Yes},
        {MessageBoxFlag::Ok | MessageBoxFlag::Critical, MessageBoxFlag::Ok},
        {MessageBoxFlag::Retry | MessageBoxFlag::Ignore | MessageBoxFlag::Information, MessageBoxFlag::No},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.flags);
        EXPECT_EQ(messageBox(nullptr, "text", "title", testCase.flags, false), testCase.result);
        EXPECT_EQ(shownBoxes, 0);
    }
}

TEST_F(MessageBoxTest, ABoxReturnsTheBitOfTheChosenButton) {
    const struct {
        QMessageBox::StandardButton button;
        int flags;
        int result;
    } cases[] = {
        {QMessageBox::No, MessageBoxFlag::Yes | MessageBoxFlag::No, MessageBoxFlag::No},
        {QMessageBox::Discard, 0x5002, MessageBoxFlag::Discard},
        {QMessageBox::Reset, MessageBoxFlag::Reset | MessageBoxFlag::Ok, MessageBoxFlag::Reset},
        {QMessageBox::NoButton, MessageBoxFlag::Ok | MessageBoxFlag::Cancel, MessageBoxFlag::Cancel},
        {QMessageBox::NoButton, MessageBoxFlag::Ok, MessageBoxFlag::Ok},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.flags);
        EXPECT_EQ(answer(testCase.button, testCase.flags), testCase.result);
    }
}

TEST_F(MessageBoxTest, AForcedBoxIsShownInSilentMode) {
    commoncontrol::Modes::silentmode = true;
    EXPECT_EQ(answer(QMessageBox::No, MessageBoxFlag::Yes | MessageBoxFlag::No), MessageBoxFlag::No);
}

TEST_F(MessageBoxTest, TheBoxShowsItsTextButtonsIconAndWindowFlags) {
    SeenBox seen;
    answer(QMessageBox::Ok,
           MessageBoxFlag::Ok | MessageBoxFlag::Help | MessageBoxFlag::Warning | MessageBoxFlag::Question,
           &seen);
    EXPECT_EQ(seen.text, "Save changes?");
    EXPECT_EQ(seen.title, "Vexlo");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Help);
    for (const Qt::WindowType flag :
         {Qt::Dialog, Qt::WindowStaysOnTopHint, Qt::CustomizeWindowHint, Qt::WindowCloseButtonHint}) {
        EXPECT_TRUE(seen.flags.testFlag(flag)) << flag;
    }
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(seen.hasWindowIcon) << "no icon path";
    EXPECT_EQ(seen.parent, nullptr);

    const struct {
        int flags;
        QMessageBox::Icon icon;
    } icons[] = {
        {MessageBoxFlag::Critical | MessageBoxFlag::Warning, QMessageBox::Critical},
        {MessageBoxFlag::Information | MessageBoxFlag::Question, QMessageBox::Information},
        {MessageBoxFlag::Question, QMessageBox::Question},
        {0, QMessageBox::NoIcon},
    };
    for (const auto& testCase : icons) {
        SCOPED_TRACE(testCase.flags);
        answer(QMessageBox::Ok, MessageBoxFlag::Ok | testCase.flags, &seen);
        EXPECT_EQ(seen.icon, testCase.icon);
    }
}

TEST_F(MessageBoxTest, TheBoxCarriesTheWindowIconAndSitsOverItsParentsWidget) {
    const QTemporaryDir folder;
    const QString iconPath = folder.filePath("icon.png");
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(QColor(0, 128, 0));
    ASSERT_TRUE(pixels.save(iconPath));
    commoncontrol::Paths::windowIconPath = iconPath.toStdString();
    const ComponentPtr parent = build("<tag/>");

    SeenBox seen;
    answer(QMessageBox::Ok, MessageBoxFlag::Ok, &seen, parent.get());
    EXPECT_TRUE(seen.hasWindowIcon);
    EXPECT_EQ(seen.parent, parent->getHandle());
}

} // namespace
} // namespace kiv::gui::testkind
