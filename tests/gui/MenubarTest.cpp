/*
 * Checks a menu bar built from XML: the QMenuBar it shows, the messages it sends and the menu
 * descriptions it stores. The bar and the stored descriptions are separate. Greying an item by id
 * changes the bar alone, and editing a stored description changes nothing on show until setMenu
 * rebuilds the bar. The helpers therefore fetch menus and actions afresh from the bar, and the
 * tests choose entries with real mouse clicks whose messages the recorder collects.
 */
#include "ContainerFixture.h"

#include "kiv/gui/componentinterface/Menubar.h"
#include "kiv/util/Message.h"
#include "kiv/util/xml/Element.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using componentinterface::Menubar;
using Entry = MessageRecorder::Entry;

// Holds the odd cases the tests rely on: ids that are missing, empty, negative or partly numeric,
// an id used twice, a "Yes" that must not grey, and an element that makes no entry.
constexpr const char* fileAndEdit = R"(
    <menubar id="20">
      <tooltip>Menus</tooltip>
      <menu label="File" id="99">
        <item label="Open" id="5"/>
        <item label="Untitled"/>
        <separator/>
        <menu label="Recent">
          <item label="Negative" id="-3"/>
          <item label="Trailing" id="12abc"/>
        </menu>
        <item label="Letters" id="abc"/>
        <item label="Empty" id=""/>
      </menu>
      <menu label="Edit">
        <item label="Undo" id="7" grayed="yes"/>
        <item label="Redo" id="8" grayed="Yes"/>
        <item label="Copy" id="9"/>
        <item label="Paste" id="9"/>
        <ignored/>
      </menu>
    </menubar>)";

class MenubarTest : public ContainerFixture {
protected:
    // The recorder starts listening after the build, so it holds only what happens during the
    // test. A failed assertion here keeps the test body from running with null pointers.
    void SetUp() override {
        ContainerFixture::SetUp();
        component = build(fileAndEdit);
        ASSERT_NE(component, nullptr);
        menubar = interfaceOf<Menubar>(component.get());
        ASSERT_NE(menubar, nullptr);
        bar = static_cast<QMenuBar*>(widgetOf(component.get()));
        recorder.listenTo(component.get());
    }

    // The top-level menus the bar shows, in order.
    std::vector<QMenu*> menus() const {
        // Read from the bar at each call, since setMenu replaces the menus and pointers kept from
        // before a rebuild no longer belong to what is shown.
        std::vector<QMenu*> shown;
        for (QAction* action : bar->actions()) {
            shown.push_back(action->menu());
        }
        return shown;
    }

    // The entries of a menu that are neither separators nor submenus, in order.
    static std::vector<QAction*> items(const QMenu* menu) {
        std::vector<QAction*> found;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->menu() == nullptr) {
                found.push_back(action);
            }
        }
        return found;
    }

    // Clicks the entry in its opened menu, as the user chooses it.
    static void choose(QAction* action) {
        QMenu* menu = nullptr;
        // An action can belong to several widgets; the first one that is a QMenu is taken.
        for (QWidget* widget : action->associatedWidgets()) {
            menu = menu != nullptr ? menu : qobject_cast<QMenu*>(widget);
        }
        ASSERT_NE(menu, nullptr);
        // Opened before its geometry is asked for, so that the entries are laid out. popup returns
        // at once, so the click can follow.
        menu->popup(QPoint(0, 0));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        menu->hide();
    }

    static QMenu* submenu(const QMenu* menu) {
        // Returns the first submenu, or null if the menu has none.
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) {
                return action->menu();
            }
        }
        return nullptr;
    }

    // The values of the ItemChosen messages sent since the last call.
    std::vector<int> chosen() {
        std::vector<int> values;
        for (const Entry& entry : recorder.only(Menubar::ItemChosen)) {
            values.push_back(entry.second);
        }
        // Drops all recorded messages, not just the chosen ones, so the MenuAboutToShow entries
        // from opening menus do not pile up either.
        recorder.entries.clear();
        return values;
    }

    // The two pointers below refer to parts of this component and are valid only as long as it
    // lives. The recorder, declared last, is destroyed before the component it listens to.
    ComponentPtr component;
    Menubar* menubar = nullptr;
    QMenuBar* bar = nullptr;
    MessageRecorder recorder;
};

TEST_F(MenubarTest, ChoosingAnItemSendsItsId) {
    component->start();
    ASSERT_EQ(menus().size(), 2u);
    EXPECT_EQ(menus()[0]->title(), "File");
    const std::vector<QAction*> file = items(menus()[0]);
    const std::vector<QAction*> recent = items(submenu(menus()[0]));
    // File has six entries, but the separator and the Recent submenu are filtered out.
    ASSERT_EQ(file.size(), 4u);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(submenu(menus()[0])->title(), "Recent");
    // A missing or empty id is sent as -1 and text without a number as 0, while "12abc" is read up
    // to its first letter and gives 12.
    const struct {
        QAction* action;
        int id;
    } cases[] = {
        {file[0], 5}, {file[1], -1}, {recent[0], -3}, {recent[1], 12}, {file[2], 0}, {file[3], -1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.action->text().toStdString());
        choose(testCase.action);
        EXPECT_EQ(chosen(), std::vector<int>{testCase.id});
    }
}

TEST_F(MenubarTest, GreyedItemsSendNothing) {
    const std::vector<QAction*> edit = items(menus()[1]);
    // The unknown element in Edit adds no entry, so the four items keep positions 0 to 3.
    ASSERT_EQ(edit.size(), 4u);
    // Only the exact word greys.
    EXPECT_FALSE(edit[0]->isEnabled());
    EXPECT_TRUE(edit[1]->isEnabled());
    choose(edit[0]);
    EXPECT_EQ(chosen(), std::vector<int>{});

    // Two items share id 9: both send it, but only the one built last is greyed by id.
    menubar->disableItem(9, true);
    EXPECT_TRUE(edit[2]->isEnabled());
    EXPECT_FALSE(edit[3]->isEnabled());
    choose(edit[2]);
    choose(edit[3]);
    // Both entries were clicked, but one 9 arrives: the greyed action does not trigger.
    EXPECT_EQ(chosen(), std::vector<int>{9});
    // Greying by id also works in reverse and lifts the state that the layout set.
    menubar->disableItem(7, false);
    choose(edit[0]);
    EXPECT_EQ(chosen(), std::vector<int>{7});
    // An unknown id changes nothing; the stored descriptions never follow the greying.
    menubar->disableItem(1234, true);
    EXPECT_EQ(menubar->getMenu(1).find("item", 0).getAttribute("grayed"), "yes");
    EXPECT_FALSE(menubar->getMenu(1).find("item", 3).isAttribute("grayed"));
}

TEST_F(MenubarTest, OnlyTopLevelMenusAnnounceThatTheyOpen) {
    // Emitting the signal directly gives exactly one opening each, the submenu's between the other
    // two.
    emit menus()[1]->aboutToShow();
    emit submenu(menus()[0])->aboutToShow();
    emit menus()[0]->aboutToShow();
    // The entries carry 20, the bar's own id, and not the 99 of the File menu, so the message
    // alone does not tell which menu opens.
    EXPECT_EQ(recorder.only(Menubar::MenuAboutToShow),
              (std::vector<Entry>{{Menubar::MenuAboutToShow, 20}, {Menubar::MenuAboutToShow, 20}}));
}

TEST_F(MenubarTest, StoredMenusAreWrittenBackAsRead) {
    const util::xml::Element written = component->serialize();
    ASSERT_EQ(written.findCount("menu"), 2);
    // The stored description keeps ids such as "12abc" as they were written; the conversion to a
    // number affects only what is sent.
    EXPECT_TRUE(written.find("menu", 0).equals(util::xml::Element(fileAndEdit).find("menu", 0)));
    EXPECT_EQ(written.find("tooltip").getText(), "Menus");
    EXPECT_EQ(menubar->getMenu(0).getAttribute("id"), "99");
    EXPECT_GE(bar->minimumHeight(), 23);
}

// Positions outside the stored menus give an empty element that belongs to no menu.
TEST_F(MenubarTest, GetMenuOutsideTheStoredMenusGivesAnEmptyElement) {
    for (const int index : {2, -1, 1000}) {
        SCOPED_TRACE(index);
        util::xml::Element& none = menubar->getMenu(index);
        EXPECT_TRUE(none.value.empty());
        EXPECT_TRUE(none.children.empty());
        // Writes through the returned reference. The next lookup outside the range must be empty
        // again, so the following pass of the loop fails if this content stays behind.
        none = util::xml::Element("<menu label=\"Stray\"/>");
    }
    EXPECT_TRUE(menubar->getMenu(7).children.empty());
    EXPECT_EQ(component->serialize().findCount("menu"), 2);
}

// An owner edits a stored menu, reads the component back and rebuilds the bar from it, here from
// inside the message of an item that the rebuild takes away.
TEST_F(MenubarTest, SetMenuRebuildsTheBarFromAnEditedDescription) {
    struct Rebuilder : util::MessageNode {
        explicit Rebuilder(Component* bar) : util::MessageNode("rebuilder"), bar(bar) {}
        void onMessage(const util::Message& message, bool) override {
            // Choosing an entry opens its menu first, which sends a message of its own; rebuilding
            // then would take the entry away before the click.
            if (message.code != Menubar::ItemChosen) {
                return;
            }
            Menubar* menubar = nullptr;
            bar->bindInterface(menubar);
            // A reference into the stored menus, so the assignment below edits the description in
            // place. The bar follows only through setMenu, and because the whole component is
            // serialized, Edit survives the rebuild.
            util::xml::Element& file = menubar->getMenu(0);
            file = util::xml::Element(R"(<menu label="File"><item label="Close" id="6"/></menu>)");
            menubar->setMenu(bar->serialize());
        }
        Component* bar;
    } rebuilder(component.get());
    rebuilder.listenTo(component.get());
    component->start();
    choose(items(menus()[0])[0]);

    ASSERT_EQ(menus().size(), 2u);
    ASSERT_EQ(items(menus()[0]).size(), 1u);
    EXPECT_EQ(items(menus()[0])[0]->text(), "Close");
    EXPECT_EQ(menubar->getMenu(0).find("item").getAttribute("id"), "6");
    // An id the new menus dropped greys only an action no longer shown.
    menubar->disableItem(5, true);
    EXPECT_TRUE(items(menus()[0])[0]->isEnabled());
    // Without this, choosing Close would set off another rebuild.
    rebuilder.stopListenTo(component.get());
    choose(items(menus()[0])[0]);
    // The recorder has not been emptied since the first choice, so only the last value belongs to
    // this click.
    EXPECT_EQ(chosen().back(), 6);

    // A greyed menu is disabled as a whole, its items keep their own state.
    menubar->setMenu(
        util::xml::Element(R"(<menubar><menu label="Off" grayed="yes"><item id="1"/></menu></menubar>)"));
    // setMenu replaces the whole set: File and Edit are gone from the bar and, as the last check
    // shows, from the stored menus too.
    ASSERT_EQ(menus().size(), 1u);
    EXPECT_FALSE(menus()[0]->isEnabled());
    EXPECT_TRUE(items(menus()[0])[0]->isEnabled());
    EXPECT_EQ(component->serialize().findCount("menu"), 1);
}

TEST_F(MenubarTest, AnEmptyBarKeepsItsMinimumHeight) {
    const ComponentPtr empty = build(R"(<menubar minheight="5"/>)");
    ASSERT_NE(empty, nullptr);
    // The layout asks for 5, but a smaller minimum does not get below 23, even with no menu to
    // show.
    EXPECT_EQ(static_cast<QMenuBar*>(widgetOf(empty.get()))->minimumHeight(), 23);
    EXPECT_TRUE(static_cast<QMenuBar*>(widgetOf(empty.get()))->actions().isEmpty());
}

} // namespace
} // namespace kiv::gui::testkind
