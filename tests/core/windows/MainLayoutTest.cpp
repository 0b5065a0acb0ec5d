/*
 * Pins down what the main window's layout offers to the code that drives it: ids, kinds, labels,
 * starting states, images, tips and menus. Each fixture test gets a newly built and started
 * component tree and reaches its parts by id, either as plain components or through an interface
 * bound to them. Helpers draw a component's widget and compare it with a bundled image, send it
 * pointer events, or flatten a menu into lines of text. They rely on the component's handle being
 * a QWidget. The update bar has a layout of its own, which is built but not started.
 */
#include "WindowsFixture.h"

#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/Menubar.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/xml/Element.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using gui::componentinterface::Tree;

// Grabbing renders the widget without needing it on screen. The fixed format lets its pixels be
// compared directly with those of an image converted the same way.
QImage drawn(gui::Component& component) {
    return static_cast<QWidget*>(component.getHandle())
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// True when every opaque pixel of the bundle's image is drawn unchanged at the widget's corner;
// the transparent ones show whatever lies behind.
bool showsImage(const QImage& widget, const std::string& imageName) {
    const QImage image = QImage(QString(":/marlune/data/core/images/") + imageName.c_str())
                             .convertToFormat(QImage::Format_ARGB32);
    // A null image has no pixels, so without this check the loops would find no difference and
    // report a match. The size check keeps every pixel read below inside the widget's picture.
    if (image.isNull() || widget.width() < image.width() || widget.height() < image.height()) {
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only fully opaque pixels count; a partly transparent one is blended with the
            // background and would differ even when drawn correctly.
            if (qAlpha(image.pixel(x, y)) == 255 && widget.pixel(x, y) != image.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The event is delivered before sendEvent returns, so it can live on the stack and its effect can
// be checked on the next line. It carries no pointer position.
void sendPointer(gui::Component& component, QEvent::Type type) {
    QEvent event(type);
    QCoreApplication::sendEvent(static_cast<QWidget*>(component.getHandle()), &event);
}

// One line per menu element in document order, nested menus indented.
void outline(const util::xml::Element& menu, const std::string& indent, std::vector<std::string>& lines) {
    // The element passed in gets no line itself, only what lies below it.
    for (const auto& child : menu.children) {
        if (child->kind != util::xml::Element::TagKind) {
            continue;
        }
        std::string line = indent + child->value;
        // Attributes appear in this fixed order whatever their order in the layout, and absent
        // ones are left out, as in "item id=128 label=Inputs... grayed=yes" against a bare
        // "separator".
        for (const char* attribute : {"id", "label", "grayed"}) {
            if (child->isAttribute(attribute)) {
                line += std::string(" ") + attribute + "=" + child->getAttribute(attribute);
            }
        }
        // Added before descending, so a menu's line stands above those of its entries, which are
        // indented two spaces more.
        lines.push_back(line);
        outline(*child, indent + "  ", lines);
    }
}

// The main window's layout as the window builds it, started so that its images are loaded.
class MainLayoutTest : public testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can use root
    // without checking it.
    void SetUp() override {
        root = buildCoreLayout("mrl_main.xml");
        ASSERT_NE(root, nullptr);
        root->start();
    }

    // The id must exist in the layout. A missing one is recorded with its number, as a fatal check
    // is not possible in a function that returns a value.
    gui::Component& component(int id) {
        gui::Component* found = root->find(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The argument's type tells bindInterface which interface is wanted, so Interface has to be
    // named by the caller. It must be one that the component with this id offers.
    template <typename Interface> Interface& bound(int id) {
        Interface* part = nullptr;
        component(id).bindInterface(part);
        EXPECT_NE(part, nullptr) << id;
        return *part;
    }

    // Built anew for each test, so toggling a button or setting the factor in one does not show in
    // another.
    ComponentPtr root;
};

TEST_F(MainLayoutTest, TheComponentsCarryTheIdsKindsAndLabelsTheWindowUses) {
    struct Expected {
        int id;
        const char* kind;
        const char* label;
    };
    const std::vector<Expected> expected = {
        {101, "flmbutton", "Vehicles"},
        {102, "flmbutton", "Cameras"},
        {103, "flmbutton", "Accessories"},
        {110, "flmbutton", "Templates"},
        {111, "button", "Create New Group"},
        {106, "button", "Config (selected)"},
        {107, "button", "Input (selected)"},
        {108, "button", "Unplug (selected)"},
        {109, "button", "Clone (selected)"},
        {104, "button", "Delete"},
        {105, "button", "Unplug all"},
        {119, "tree", ""},
        {113, "checkbox", ""},
        {114, "checkbox", ""},
        {112, "checkbox", ""},
        {115, "spinner", ""},
        {116, "button", "Record"},
        {117, "button", "Resimulate"},
        {118, "label", "Status:"},
        {135, "menubar", ""},
    };
    EXPECT_EQ(root->getID(), 100);
    EXPECT_EQ(root->getType(), "dialog");
    for (const Expected& entry : expected) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(component(entry.id).getType(), entry.kind);
        // An empty label in the table means that the label is not checked, not that it has to be
        // empty.
        if (*entry.label != '\0') {
            EXPECT_EQ(component(entry.id).getLabel(), entry.label);
        }
    }
}

TEST_F(MainLayoutTest, TheToolTreeHasThreeFlagColumnsStartingTicked) {
    struct Column {
        const char* falseIcon;
        const char* trueIcon;
        const char* undeterminedIcon;
    };
    // One row per column, in column order. Only the first column has an image of its own for the
    // undetermined state; the other two show the same bullet as when unticked.
    const std::vector<Column> columns = {
        {"[images]/toggle_bullet.png", "[images]/toggle_record.png", "[images]/toggle_semirecord.png"},
        {"[images]/toggle_bullet.png", "[images]/toggle_low-poly.png", "[images]/toggle_bullet.png"},
        {"[images]/toggle_bullet.png", "[images]/toggle_hi-poly.png", "[images]/toggle_bullet.png"},
    };
    Tree& tree = bound<Tree>(119);
    // Fatal because the loop runs to the tree's own count and uses it to index the table.
    ASSERT_EQ(tree.getFlags(), static_cast<int>(columns.size()));
    for (int column = 0; column < tree.getFlags(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(tree.getFlag(column), Tree::Ticked);
        EXPECT_EQ(tree.getDefaultState(column), Tree::Ticked);
        EXPECT_EQ(tree.getCustomFlagPath(column, Tree::Unticked), columns[column].falseIcon);
        EXPECT_EQ(tree.getCustomFlagPath(column, Tree::Ticked), columns[column].trueIcon);
        EXPECT_EQ(tree.getCustomFlagPath(column, Tree::Undetermined), columns[column].undeterminedIcon);
    }
}

TEST_F(MainLayoutTest, TheRecordingOptionsStartAsTheWindowExpects) {
    using gui::componentinterface::CheckBox;
    struct Option {
        int id;
        bool checked;
    };
    // Only 113 starts ticked. All three share paint group 0.
    for (const Option& option : {Option{113, true}, Option{114, false}, Option{112, false}}) {
        SCOPED_TRACE(option.id);
        EXPECT_EQ(bound<CheckBox>(option.id).getValue(), option.checked);
        EXPECT_EQ(bound<CheckBox>(option.id).getPaintGroup(), 0) << "one press can paint all three";
    }
    auto& factor = bound<gui::componentinterface::Spinner>(115);
    EXPECT_EQ(factor.getMin(), 1);
    EXPECT_EQ(factor.getMax(), 10000);
    EXPECT_EQ(factor.getStep(), 1);
    EXPECT_EQ(factor.getDecimals(), 0);
    // With no decimals the value is rounded to the nearest whole number, not cut off: 2.6 becomes
    // 3, where cutting off would give 2.
    factor.setValue(2.6);
    EXPECT_EQ(factor.getValue(), 3);
}

TEST_F(MainLayoutTest, RecordIsAToggleButtonShowingStopWhileToggled) {
    using gui::componentinterface::Button;
    Button& record = bound<Button>(116);
    ASSERT_TRUE(record.isToggable());
    EXPECT_TRUE(showsImage(drawn(component(116)), "button_record.png"));
    // An image missing from the bundle would also count as not shown; the check after toggling
    // proves that this one exists and can match.
    EXPECT_FALSE(showsImage(drawn(component(116)), "button_stop.png"));

    // Toggled through the interface, without a click. The next call to drawn renders the widget
    // again, so it shows the new state.
    record.setToggled(true);
    EXPECT_TRUE(showsImage(drawn(component(116)), "button_stop.png"));

    // The counterpart: a plain button with a single image.
    EXPECT_FALSE(bound<Button>(117).isToggable());
    EXPECT_TRUE(showsImage(drawn(component(117)), "button_resimulate.png"));
}

TEST_F(MainLayoutTest, APointerOverAComponentShowsItsTipInTheStatusLine) {
    struct Tip {
        int id;
        const char* text;
    };
    // Compared character by character, including the space that ends the tip of 104 and the one
    // before a comma in the tip of 115.
    const std::vector<Tip> tips = {
        {101, "Create a vehicle tool (click and hold to open the creation menu)."},
        {110,
         "Create a PRS (click and hold to open the creation menu). A PRS can be a combination of different "
         "tools."},
        {104, "Delete the selected tree/tool. "},
        {113,
         "If this check box is checked the timeline will automatically expand when the end of the timeline "
         "is reached."},
        {115,
         "To increase the accuracy or skill of the user controlling a camera or vehicle a slow-motion factor "
         "can be set in the main interface yielding one half, one 4th , one 8th recording speed."},
        {116, "Record animation for the checked tools."},
        {117, "Recreates the animation for the checked tools using the current configuration values."},
    };
    gui::Component& status = component(118);
    for (const Tip& tip : tips) {
        SCOPED_TRACE(tip.id);
        sendPointer(component(tip.id), QEvent::Enter);
        EXPECT_EQ(status.getLabel(), tip.text);
        sendPointer(component(tip.id), QEvent::Leave);
        // Leaving empties the line; it does not bring back the "Status:" label it has in the
        // layout.
        EXPECT_EQ(status.getLabel(), "");
    }
}

TEST_F(MainLayoutTest, EachPaletteButtonHoldsTheTwoListsTheToolLibraryFills) {
    for (int button : {101, 102, 103, 110}) {
        SCOPED_TRACE(button);
        for (int list : {510, 511}) {
            // Searched from the button and not from the root, because the ids 510 and 511 occur
            // again under each of the four buttons.
            gui::Component* found = component(button).find(list);
            ASSERT_NE(found, nullptr) << list;
            EXPECT_EQ(found->getType(), "list");
            // The layout supplies the lists empty.
            EXPECT_EQ(found->getChildCount(), 0);
        }
    }
}

TEST_F(MainLayoutTest, TheMenuBarHoldsTheThreeMenus) {
    // Ids are not unique here: 99 stands on all three top menus, and 135 on both the bar and the
    // tool help menu inside it. Looking up 135 from the root gives the bar. The four creation
    // menus have no id and no entries.
    const std::vector<std::string> expected = {
        "menu id=99 label=Main",
        "  menu label=Create Vehicle tool",
        "  menu label=Create Camera tool",
        "  menu label=Create Accessory tool",
        "  menu label=Create Template",
        "  item id=136 label=Browse...",
        "  separator",
        "  item id=141 label=Save selected...",
        "  item id=123 label=Unplug All Objects",
        "  separator",
        "  item id=125 label=Preferences...",
        "  separator",
        "  item id=126 label=Close",
        "menu id=99 label=Tool",
        "  item id=127 label=Configure...",
        "  item id=128 label=Inputs... grayed=yes",
        "  separator",
        "  item id=129 label=Delete (selected tool) grayed=yes",
        "  separator",
        "  item id=130 label=Clone (selected tool) grayed=yes",
        "menu id=99 label=Help",
        "  item id=131 label=Help...",
        "  menu id=135 label=Tool Help Documentation",
        "  separator",
        "  item id=132 label=Pondrel Website...",
        "  item id=133 label=Pondrel Forum...",
        "  separator",
        "  item id=137 label=Check for updates",
        "  item id=134 label=About...",
    };
    std::vector<std::string> lines;
    // Reads the menus from the bar's serialized form, so none of them has to be opened.
    outline(component(135).serialize(), "", lines);
    EXPECT_EQ(lines, expected);
}

TEST(MainUpdateBarTest, TheBarIsAFlatButtonAroundItsMessage) {
    const ComponentPtr bar = buildCoreLayout("mrl_main_updatebar.xml");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), "border");
    gui::Component* button = bar->find(201);
    ASSERT_NE(button, nullptr);
    gui::componentinterface::Button* face = nullptr;
    button->bindInterface(face);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->isFlat());
    // Fatal because the next check reads the first child. The message is the label of that child,
    // not of the button.
    ASSERT_EQ(button->getChildCount(), 1);
    EXPECT_EQ(button->getChild(0)->getLabel(),
              "A new version is available! Click here for more information.");
}

} // namespace
} // namespace kiv::mrl::core::test
