#include "ToolInitChecks.h"
#include "ToolSceneTest.h"
#include "gui/TextFit.h"

#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "windows/ConfigWindowIds.h"
#include "windows/InputConfigDlg.h"
#include "windows/MainDlg.h"

#include "kiv/unidevice/Property.h"

#include <QApplication>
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

// The configuration window on each tool, as the user opens it from the tool tree; the window's own
// texts are the layout test's.
TEST_F(ShippedProfilesTest, EveryTextOfEveryToolsPanelFitsInTheConfigurationWindow) {
    core::MainDlg& mainWindow = core().getMainDlg();
    for (core::Tool* tool : libraryTools()) {
        mainWindow.openConfigWindow(instanceOf(*tool).getReference());
        QApplication::processEvents();
        gui::Component* panel = mainWindow.getConfigWindowComponent()->find(core::ConfigWindowId::panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(gui::test::firstMisfit(*static_cast<QWidget*>(panel->getHandle())), "") << tool->getName();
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
