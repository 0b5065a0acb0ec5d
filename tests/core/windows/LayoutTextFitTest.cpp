#include "WindowsFixture.h"

#include "gui/TextFit.h"
#include "sdk/Common.h"

#include "kiv/gui/Component.h"

#include <QApplication>
#include <QDirIterator>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::core::test {
namespace {

// The update bar only takes its width in the main window; the update check's tests look at it there.
const std::string updateBarLayout = "mrl_main_updatebar.xml";

// Every layout of the bundle shown as the toolkit shows it: each text fits its widget with the font
// the toolkit gives its windows.
TEST(LayoutTextFitTest, EveryTextOfEveryLayoutFits) {
    QDirIterator layouts(QString::fromStdString(Common::getPath("data") + "/core/layout"), QDir::Files);
    ASSERT_TRUE(layouts.hasNext());
    while (layouts.hasNext()) {
        const std::string name = Common::getFileName(layouts.next().toStdString());
        if (name == updateBarLayout) {
            continue;
        }
        const ComponentPtr root = buildCoreLayout(name);
        ASSERT_NE(root, nullptr) << name;
        root->start();
        auto& window = *static_cast<QWidget*>(root->getHandle());
        // A piece that code places into a window (a palette's pop-out) shows at the size its content
        // asks for.
        if (!window.inherits("QDialog")) {
            window.adjustSize();
        }
        QApplication::processEvents();
        EXPECT_EQ(gui::test::firstMisfit(window), "") << name;
        root->stop();
    }
}

} // namespace
} // namespace kiv::mrl::core::test
