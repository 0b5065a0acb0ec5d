#include "ToolInitChecks.h"
#include "ToolSceneTest.h"
#include "gui/TextFit.h"

#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "windows/ConfigWindowIds.h"
#include "windows/InputConfigDlg.h"
#include "windows/InterfaceOf.h"
#include "windows/MainDlg.h"

#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/gui/componentinterface/TreeNode.h"
#include "kiv/unidevice/Property.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;
using ElementKey = std::pair<int, std::string>;

// Every tool of the library made once: its panel must show every text whole, and its panel and its
// inputs are what the shipped profiles must name.
class ShippedProfilesTest : public ToolSceneTest {
protected:
    static std::vector<core::Tool*> libraryTools() {
        std::vector<core::Tool*> tools;
        const core::LibraryManager& library = *core::LibraryManager::instance();
        for (int index = 0; index < library.getTools(); ++index) {
            tools.push_back(library.getTool(index));
        }
        return tools;
    }

    static core::Instance& instanceOf(core::Tool& tool) {
        CCamera* made = findTool(core().createTool(tool.getName()));
        EXPECT_NE(made, nullptr) << tool.getName();
        return ToolSceneTest::instanceOf(*made);
    }
};

std::set<ElementKey> panelKeys(const PanelElement& root) {
    std::set<ElementKey> keys;
    for (const PanelElement* element : elementsOf(root)) {
        keys.insert({element->getID(), element->getLabel()});
    }
    return keys;
}

// The items of a configuration profile, wherever its groups nest them.
void collectItems(const Element& element, std::vector<const Element*>& items) {
    for (const auto& child : element.children) {
        if (child->kind != Element::TagKind) {
            continue;
        }
        if (child->value == "item") {
            items.push_back(child.get());
        } else {
            collectItems(*child, items);
        }
    }
}

std::set<std::string> inputNames(const core::Instance& instance) {
    std::set<std::string> names;
    for (int index = 0; index < instance.getPropertyCount(); ++index) {
        names.insert(instance.getProperty(index)->name);
    }
    return names;
}

// Profiles a tool ships with another tool's panel: loading one must change nothing, so none of its
// items may name an element of the tool's own panel.
const std::set<std::pair<std::string, std::string>> foreignProfiles = {{"AirplaneExt", "RC Helicopter"}};

// A profile item reaches the element whose id it carries, under that element's label.
TEST_F(ShippedProfilesTest, EveryConfigurationProfileItemNamesAnElementOfItsToolsPanel) {
    for (core::Tool* tool : libraryTools()) {
        core::Instance& instance = instanceOf(*tool);
        if (instance.getConfigRoot() == nullptr) {
            continue;
        }
        const std::set<ElementKey> keys = panelKeys(*instance.getConfigRoot());
        for (const auto& [name, profile] : tool->configProfileManager.getEntries()) {
            const std::size_t expected = foreignProfiles.count({tool->getName(), name}) ? 0u : 1u;
            std::vector<const Element*> items;
            collectItems(profile, items);
            for (const Element* item : items) {
                const ElementKey key{std::stoi(item->getAttribute("id")), item->getAttribute("label")};
                EXPECT_EQ(keys.count(key), expected) << tool->getName() << ", profile \"" << name << "\": item "
                                                     << key.first << " \"" << key.second << "\"";
            }
        }
    }
}

// The pages of a tool's configuration tree below the node, depth first.
void collectPages(gui::componentinterface::Tree::Node& node, std::vector<gui::componentinterface::Tree::Node*>& pages) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        gui::componentinterface::Tree::Node* page = node.getChild(index);
        pages.push_back(page);
        collectPages(*page, pages);
    }
}

// The configuration window on each tool, as the user opens it from the tool tree, and on each page
// of the tool's settings, as the user selects it in the window's tree; the window's own texts are
// the layout test's.
TEST_F(ShippedProfilesTest, EveryTextOfEveryPageOfEveryToolsPanelFitsInTheConfigurationWindow) {
    core::MainDlg& mainWindow = core().getMainDlg();
    for (core::Tool* tool : libraryTools()) {
        mainWindow.openConfigWindow(instanceOf(*tool).getReference());
        QApplication::processEvents();
        gui::Component* window = mainWindow.getConfigWindowComponent();
        auto* tree = core::interfaceOf<gui::componentinterface::Tree>(window->find(core::ConfigWindowId::tree));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->getSelected(), nullptr) << tool->getName();
        std::vector<gui::componentinterface::Tree::Node*> pages = {tree->getSelected()};
        collectPages(*tree->getSelected(), pages);
        for (gui::componentinterface::Tree::Node* page : pages) {
            tree->select(page);
            QApplication::processEvents();
            gui::Component* panel = window->find(core::ConfigWindowId::panel);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(gui::test::firstMisfit(*static_cast<QWidget*>(panel->getHandle())), "")
                << tool->getName() << ", page \"" << page->getLabel() << "\"";
        }
        mainWindow.closeConfigWindow();
    }
}

// The input dialog of each tool, its profile list filled with the tool's shipped input profiles.
TEST_F(ShippedProfilesTest, EveryTextOfEveryToolsInputDialogFits) {
    for (core::Tool* tool : libraryTools()) {
        core::Instance& instance = instanceOf(*tool);
        instance.openInputConfigDlg();
        QApplication::processEvents();
        core::InputConfigDlg* dialog = instance.getInputConfigDlg();
        ASSERT_NE(dialog, nullptr) << tool->getName();
        ASSERT_NE(dialog->getComponent(), nullptr) << tool->getName();
        EXPECT_EQ(gui::test::firstMisfit(*static_cast<QWidget*>(dialog->getComponent()->getHandle())), "")
            << tool->getName();
        dialog->close();
    }
}

// The info dialog behind each tool's palette entry: its layout's height, the tool's box picture at
// its square, and every text whole.
TEST_F(ShippedProfilesTest, EveryToolsInfoDialogShowsItsPictureAndEveryTextWhole) {
    constexpr int pictureLabelId = 99;
    for (core::Tool* tool : libraryTools()) {
        tool->openInfoDialog();
        gui::Component* component = tool->getInfoDialog();
        ASSERT_NE(component, nullptr) << tool->getName();
        auto* dialog = static_cast<QWidget*>(component->getHandle());
        ASSERT_TRUE(dialog->isVisible()) << tool->getName();
        // The size its layout leaves it once laid out, not the one it was opened at.
        dialog->layout()->activate();
        QApplication::processEvents();
        EXPECT_EQ(dialog->windowTitle().toStdString(), tool->getName());
        EXPECT_EQ(dialog->height(), 440) << tool->getName();
        auto* picture = qobject_cast<QLabel*>(static_cast<QWidget*>(component->find(pictureLabelId)->getHandle()));
        ASSERT_NE(picture, nullptr) << tool->getName();
        EXPECT_EQ(picture->size(), QSize(100, 100)) << tool->getName();
        EXPECT_FALSE(picture->pixmap(Qt::ReturnByValue).isNull()) << tool->getName();
        EXPECT_EQ(gui::test::firstMisfit(*dialog), "") << tool->getName();
        tool->closeInfoDialog();
        QApplication::processEvents();
    }
}

TEST_F(ShippedProfilesTest, EveryInputProfilePropertyNamesAnInputOfItsTool) {
    for (core::Tool* tool : libraryTools()) {
        const std::set<std::string> inputs = inputNames(instanceOf(*tool));
        for (const auto& [name, profile] : tool->inputProfileManager.getEntries()) {
            for (int index = 0; index < profile.findCount("property"); ++index) {
                const std::string input = profile.find("property", index).getAttribute("name");
                EXPECT_EQ(inputs.count(input), 1u)
                    << tool->getName() << ", profile \"" << name << "\": input \"" << input << "\"";
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
